import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import { demoCommunities, demoRooms } from '../src/db/demo-ids.js';
import { demoPeople } from './support/demo-people.js';
import { fileForm, htmlPage, onePixelPng, pngOfSize, smallPdf, svgPicture } from './support/sample-files.js';
import { demo, startTestSandbox, type TestSandbox } from './support/test-sandbox.js';

let box: TestSandbox;
before(async () => (box = await startTestSandbox()));
after(() => box.close());

const people = { mia: demo.member, caleb: demo.creator, sam: 'sam@nestwick.test', priya: 'priya@nestwick.test' };
type Person = keyof typeof people;
const { session, as } = demoPeople(() => box, people);

const messagesOf = (roomId: string) => `/community/${demoCommunities.marketMinds}/chatrooms/${roomId}/messages`;
const mebibyte = 1024 * 1024;

async function upload(person: Person, kind: 'image' | 'file', bytes: Uint8Array, name: string, type: string, roomId: string = demoRooms.marketsGeneral) {
  const { token } = await session(person);
  const response = await fetch(`${box.baseUrl}/api${messagesOf(roomId)}/upload-${kind}`, {
    method: 'POST',
    headers: { authorization: `Bearer ${token}` },
    body: fileForm(bytes, name, type),
  });
  return { status: response.status, body: (await response.json()) as Record<string, any> };
}

/** Upload addresses name the configured public origin; the test sandbox listens on a port of its own. */
const served = (url: string) => fetch(`${box.baseUrl}${new URL(url).pathname}`);
const pdfOfSize = (bytes: number) => Buffer.concat([smallPdf, Buffer.alloc(bytes - smallPdf.length)]);

describe('chat pictures', () => {
  test('anyone who may post uploads a picture and sends it; nobody else can send that address', async () => {
    const uploaded = await upload('mia', 'image', onePixelPng, 'dot.png', 'image/png');
    assert.equal(uploaded.status, 200, uploaded.body.message);
    const imageUrl: string = uploaded.body.imageUrl;
    assert.match(imageUrl, /\/uploads\/[0-9a-f]{32}\.png$/);
    const picture = await served(imageUrl);
    assert.deepEqual([picture.status, picture.headers.get('content-type')], [200, 'image/png']);

    const sent = await as('mia', 'POST', messagesOf(demoRooms.marketsGeneral), { content: '\u200b', imageUrls: [imageUrl] });
    assert.equal(sent.status, 201, sent.body.message);
    assert.deepEqual([sent.body.data.content, sent.body.data.imageUrls], ['\u200b', [imageUrl]]);
    const borrowed = await as('sam', 'POST', messagesOf(demoRooms.marketsGeneral), { content: 'mine now', imageUrls: [imageUrl] });
    assert.deepEqual([borrowed.status, borrowed.body.message], [400, 'imageUrls must be images you uploaded to this chat']);
  });

  const cases: [string, Person, Uint8Array, string, string, string, number, RegExp][] = [
    ['exactly 10 MiB', 'sam', pngOfSize(10 * mebibyte), 'big.png', 'image/png', demoRooms.marketsGeneral, 200, /./],
    ['10 MiB and a byte', 'sam', pngOfSize(10 * mebibyte + 1), 'big.png', 'image/png', demoRooms.marketsGeneral, 413, /^File size exceeds 10MB limit\.$/],
    ['a PDF named as a picture', 'sam', smallPdf, 'a.png', 'image/png', demoRooms.marketsGeneral, 400, /Only JPEG, PNG, GIF and WEBP/],
    ['an SVG picture', 'sam', svgPicture, 'a.svg', 'image/svg+xml', demoRooms.marketsGeneral, 400, /Only JPEG, PNG, GIF and WEBP/],
    ['a member in an admin-only room', 'mia', onePixelPng, 'a.png', 'image/png', demoRooms.marketsAnnouncements, 403, /^Only admins and owners can post in this channel$/],
    ['a free member in a paid room', 'mia', onePixelPng, 'a.png', 'image/png', demoRooms.marketsProPicks, 403, /access/],
  ];
  for (const [name, person, bytes, fileName, type, room, status, message] of cases) {
    test(`${name}: ${status}`, async () => {
      const answer = await upload(person, 'image', bytes, fileName, type, room);
      assert.equal(answer.status, status, answer.body.message);
      if (status !== 200) assert.match(answer.body.message, message);
    });
  }
});

describe('chat files', () => {
  test('admins and owners send files; size and type are those found in the upload', async () => {
    const uploaded = await upload('caleb', 'file', smallPdf, '../Q3 notes.pdf', 'application/octet-stream');
    assert.equal(uploaded.status, 200, uploaded.body.message);
    assert.deepEqual(
      [uploaded.body.fileName, uploaded.body.fileSize, uploaded.body.contentType],
      ['Q3 notes.pdf', smallPdf.length, 'application/pdf'],
    );
    const sent = await as('caleb', 'POST', messagesOf(demoRooms.marketsAnnouncements), {
      content: 'Notes attached',
      fileUrl: uploaded.body.fileUrl,
      fileName: 'Q3 notes.pdf',
      fileSize: 1,
      fileContentType: 'text/html',
    });
    assert.equal(sent.status, 201, sent.body.message);
    assert.deepEqual([sent.body.data.fileSize, sent.body.data.fileContentType], [smallPdf.length, 'application/pdf']);
    assert.match((await served(uploaded.body.fileUrl)).headers.get('content-disposition') ?? '', /^attachment/);

    const picture = await upload('caleb', 'image', onePixelPng, 'a.png', 'image/png');
    const asFile = await as('caleb', 'POST', messagesOf(demoRooms.marketsGeneral), { content: 'x', fileUrl: picture.body.imageUrl });
    assert.equal(asFile.status, 400, 'a picture upload is no file upload');
  });

  const cases: [string, Person, () => Uint8Array, string, number, RegExp][] = [
    ['a paying member', 'sam', () => smallPdf, 'a.pdf', 403, /Only admins and owners/],
    ['exactly 50 MiB', 'caleb', () => pdfOfSize(50 * mebibyte), 'a.pdf', 200, /./],
    ['50 MiB and a byte', 'caleb', () => pdfOfSize(50 * mebibyte + 1), 'a.pdf', 413, /^File size exceeds 50MB limit\.$/],
    ['a web page', 'caleb', () => htmlPage, 'a.html', 400, /cannot be sent/],
  ];
  for (const [name, person, bytes, fileName, status, message] of cases) {
    test(`${name}: ${status}`, async () => {
      const answer = await upload(person, 'file', bytes(), fileName, 'application/octet-stream');
      assert.equal(answer.status, status, answer.body.message);
      if (status !== 200) assert.match(answer.body.message, message);
    });
  }
});

describe('reports of messages', () => {
  test('a deleted message cannot be reported', async () => {
    const sent = await as('sam', 'POST', messagesOf(demoRooms.marketsGeneral), { content: 'report me' });
    assert.equal((await as('priya', 'POST', '/reports', { contentType: 'message', contentId: sent.body.data.id, reason: 'spam' })).status, 201);
    assert.equal((await as('sam', 'DELETE', `${messagesOf(demoRooms.marketsGeneral)}/${sent.body.data.id}`)).status, 200);
    assert.equal((await as('mia', 'POST', '/reports', { contentType: 'message', contentId: sent.body.data.id, reason: 'spam' })).status, 404);
  });
});
