import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { after, before, test } from 'node:test';
import { fileURLToPath } from 'node:url';
import type { HubConnection } from '@microsoft/signalr';
import { demoCommunities, demoRooms } from '../src/db/demo-ids.js';
import { buildHubConnection } from './support/hub-client.js';
import { demoPeople } from './support/demo-people.js';
import { smallPdf } from './support/sample-files.js';
import { demo, startTestSandbox, type TestSandbox } from './support/test-sandbox.js';

const video = readFileSync(fileURLToPath(new URL('../../demo-media/demo-video.mp4', import.meta.url)));

let box: TestSandbox;
const open: HubConnection[] = [];
before(async () => (box = await startTestSandbox({ SANDBOX_VIDEO_PROCESSING_MS: '50', SANDBOX_VIDEO_MAX_BYTES: String(200 * 1024) })));
after(async () => {
  await Promise.all(open.map((connection) => connection.stop()));
  await box.close();
});

const { session, as } = demoPeople(() => box, { mia: demo.member, caleb: demo.creator, sam: 'sam@nestwick.test' });
const messages = `/community/${demoCommunities.marketMinds}/chatrooms/${demoRooms.marketsGeneral}/messages`;

/** The address names the configured public origin; the test sandbox listens on a port of its own. Never with a token. */
const put = (uploadUrl: string, body: Uint8Array, type = 'video/mp4') =>
  fetch(`${box.baseUrl}${new URL(uploadUrl).pathname}`, { method: 'PUT', headers: { 'content-type': type }, body: new Blob([new Uint8Array(body)]) });

async function until(check: () => boolean): Promise<void> {
  while (!check()) await new Promise((resolve) => setTimeout(resolve, 10));
}

test('a video message stays hidden until its upload, then arrives processing and is announced ready', async () => {
  const { token } = await session('mia');
  const connection = buildHubConnection(box.baseUrl, () => token);
  open.push(connection);
  const heard: Record<string, any>[] = [];
  connection.on('ReceiveMessage', (message: Record<string, any>) => heard.push(message));
  await connection.start();
  await connection.invoke('JoinRoom', demoRooms.marketsGeneral);

  const started = await as('caleb', 'POST', `${messages}/upload-video`, {});
  assert.equal(started.status, 200, started.body.message);
  const { uploadUrl, messageId } = started.body;
  assert.match(uploadUrl, /\/video-service\/uploads\/[A-Za-z0-9_-]+$/);
  const listed = async () => (await as('mia', 'GET', `${messages}?pageSize=5`)).body.messages.map((m: any) => m.id);
  assert.ok(!(await listed()).includes(messageId), 'hidden before the upload');
  assert.equal((await as('mia', 'GET', `${messages}/${messageId}/video-status`)).status, 404);
  assert.equal((await as('caleb', 'GET', `${messages}/${messageId}/video-status`)).body.videoStatus, 1);

  assert.equal((await put(uploadUrl, video)).status, 200);
  assert.equal((await put(uploadUrl, video)).status, 410, 'one upload per address');
  const log = (await box.api('GET', '/test-control/video-service/uploads')).body.uploads.filter((u: any) => u.recordId === messageId);
  assert.deepEqual(log.map((u: any) => [u.status, u.hadAuthorization, u.contentType]), [[200, false, 'video/mp4'], [410, false, 'video/mp4']]);
  await until(() => heard.some((m) => m.id === messageId && m.videoStatus === 3));
  const states = heard.filter((m) => m.id === messageId).map((m) => [m.videoStatus, typeof m.muxPlaybackId]);
  assert.deepEqual(states, [[2, 'object'], [3, 'string']]);
  assert.equal((await listed()).at(-1), messageId, 'shown at the end of the room');

  const status = (await as('mia', 'GET', `${messages}/${messageId}/video-status`)).body;
  assert.equal(status.videoStatus, 3);
  assert.equal((await fetch(`${box.baseUrl}/stream/${status.muxPlaybackId}.m3u8`)).status, 200, 'the ready video plays');
});

test('a file that is no video fails; a forced status is announced too', async () => {
  const { uploadUrl, messageId } = (await as('caleb', 'POST', `${messages}/upload-video`, {})).body;
  assert.equal((await put(uploadUrl, smallPdf, 'application/pdf')).status, 200);
  const state = async () => (await as('caleb', 'GET', `${messages}/${messageId}/video-status`)).body.videoStatus;
  while ((await state()) === 2) await new Promise((resolve) => setTimeout(resolve, 20));
  assert.equal(await state(), 4);
  assert.equal((await box.api('POST', '/test-control/video-service/status', { body: { kind: 'chat-message', recordId: messageId, status: 3 } })).status, 200);
  assert.equal(await state(), 3);
  const unknown = await box.api('POST', '/test-control/video-service/status', { body: { kind: 'chat-message', recordId: 'd2000000-0000-4000-8000-000000099999', status: 3 } });
  assert.equal(unknown.status, 404);
});

test('refusals: who may start a video, unknown and oversized uploads', async () => {
  const member = await as('sam', 'POST', `${messages}/upload-video`, {});
  assert.deepEqual([member.status, member.body.message], [403, 'Only admins and owners can send videos in this channel']);
  const { uploadUrl, messageId } = (await as('caleb', 'POST', `${messages}/upload-video`, {})).body;
  assert.equal((await put(`${uploadUrl}x`, video)).status, 404);
  assert.equal((await put(uploadUrl, Buffer.alloc(200 * 1024 + 1))).status, 413);
  assert.equal((await as('caleb', 'GET', `${messages}/${messageId}/video-status`)).body.videoStatus, 1, 'still waiting');
  const get = await fetch(`${box.baseUrl}${new URL(uploadUrl).pathname}`);
  assert.equal(get.status, 405);
  assert.equal((await put(uploadUrl, video)).status, 200, 'a refused upload may be sent again');
  const report = await as('mia', 'POST', '/reports', { contentType: 'message', contentId: (await as('caleb', 'POST', `${messages}/upload-video`, {})).body.messageId, reason: 'spam' });
  assert.equal(report.status, 404, 'a video message waiting for its file cannot be reported');
});
