import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { demoChatMessages, demoCommunities, demoGeneralMessageCount, demoPlaybackIds, demoRooms } from '../src/db/demo-ids.js';
import { demoPeople } from './support/demo-people.js';
import { demo, startTestSandbox, type TestSandbox } from './support/test-sandbox.js';

let box: TestSandbox;
before(async () => (box = await startTestSandbox()));
after(() => box.close());

const { as } = demoPeople(() => box, { mia: demo.member, caleb: demo.creator, sam: 'sam@nestwick.test' });
const room = (roomId: string) => `/community/${demoCommunities.marketMinds}/chatrooms/${roomId}`;

test('#general holds two days of talk; Mia has five new messages after her read mark', async () => {
  const newest = (await as('mia', 'GET', `${room(demoRooms.marketsGeneral)}/messages`)).body;
  const older = (await as('mia', 'GET', `${room(demoRooms.marketsGeneral)}/messages?before=${encodeURIComponent(newest.oldestTimestamp)}`)).body;
  const all = [...older.messages, ...newest.messages];
  assert.deepEqual([newest.messages.length, newest.hasMore, all.length, older.hasMore], [50, true, demoGeneralMessageCount, false]);
  const span = Date.parse(all.at(-1).createdAt) - Date.parse(all[0].createdAt);
  assert.ok(span > 40 * 3_600_000 && span < 48 * 3_600_000, 'about two days');

  const state = (await as('mia', 'GET', `/community/${demoCommunities.marketMinds}/chatrooms/unread-state`)).body.roomStates;
  const general = state.find((s: any) => s.roomId === demoRooms.marketsGeneral);
  const lastRead = all.find((m: any) => m.id === demoChatMessages.miaLastRead);
  assert.deepEqual([general.hasUnread, general.lastReadAt], [true, lastRead.createdAt]);
  assert.equal(all.filter((m: any) => m.createdAt > general.lastReadAt).length, 5);
  assert.equal(state.find((s: any) => s.roomId === demoRooms.marketsAnnouncements).hasUnread, false);

  const byId = new Map<string, any>(all.map((m: any) => [m.id, m]));
  const reply = byId.get(demoChatMessages.reply);
  assert.deepEqual([reply.replyToMessageId, reply.replyToAuthorName], [demoChatMessages.replied, 'Leo Park']);
  assert.deepEqual(byId.get(demoChatMessages.mostReacted).reactions.map((r: any) => [r.emoji, r.count]), [['👍', 3], ['🔥', 1]]);
  assert.equal(byId.get(demoChatMessages.linkPreview).linkPreview.siteName, 'Example Finance');
  assert.match(byId.get(demoChatMessages.botCard).content, /^\[card\]\{.*\}\[\/card\]New alert/);
  assert.equal(byId.get(demoChatMessages.image).imageUrls.length, 1);
  assert.deepEqual([byId.get(demoChatMessages.file).fileName, byId.get(demoChatMessages.file).fileContentType], ['Index Fund Guide.pdf', 'application/pdf']);
  assert.deepEqual([byId.get(demoChatMessages.readyVideo).videoStatus, byId.get(demoChatMessages.readyVideo).muxPlaybackId], [3, demoPlaybackIds.generalChatVideo]);
  assert.equal(byId.get(demoChatMessages.processingVideo).videoStatus, 2);
  assert.deepEqual(byId.get(demoChatMessages.mentionOfMia).mentions.map((m: any) => m.name), ['Mia Fischer']);

  const stream = await fetch(`${box.baseUrl}/stream/${demoPlaybackIds.generalChatVideo}.m3u8`);
  assert.equal(stream.status, 200, 'the ready video plays');
  const file = await fetch(`${box.baseUrl}${new URL(byId.get(demoChatMessages.file).fileUrl).pathname}`);
  assert.equal(file.status, 200, 'the file downloads');
});

test('announcements are Caleb\'s posts; pro-picks has a short thread', async () => {
  const messages = (await as('mia', 'GET', `${room(demoRooms.marketsAnnouncements)}/messages`)).body.messages;
  assert.deepEqual(messages.map((m: any) => m.id), [...demoChatMessages.announcements]);
  assert.ok(messages.every((m: any) => m.author.firstName === 'Caleb' && m.author.role === 3));
  const picks = (await as('sam', 'GET', `${room(demoRooms.marketsProPicks)}/messages`)).body.messages;
  assert.deepEqual(picks.map((m: any) => m.id), [...demoChatMessages.proPicks]);
});
