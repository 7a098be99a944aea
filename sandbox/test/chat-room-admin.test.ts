import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import { demoCommunities, demoPlans, demoRoomGroups, demoRooms } from '../src/db/demo-ids.js';
import { demoPeople } from './support/demo-people.js';
import { demo, startTestSandbox, type TestSandbox } from './support/test-sandbox.js';

let box: TestSandbox;
before(async () => (box = await startTestSandbox()));
after(() => box.close());

const people = { mia: demo.member, caleb: demo.creator, sam: 'sam@nestwick.test', nora: 'nora@nestwick.test' };
const { as } = demoPeople(() => box, people);
const { marketMinds, trailRunners } = demoCommunities;
const rooms = (community = marketMinds) => `/community/${community}/chatrooms`;
type Room = { id: string; name: string; groupId: string | null; sortOrder: number; isActive: boolean; isFree: boolean; planIds: string[] };
type Group = { id: string; name: string; isActive: boolean; rooms: Room[] };

async function arrangement(): Promise<{ rooms: Room[]; groups: Group[] }> {
  return (await as('caleb', 'GET', rooms())).body as { rooms: Room[]; groups: Group[] };
}

describe('chat room administration', () => {
  test('the admins see every room with its access, groups with their switch; members are refused', async () => {
    const { rooms: list, groups } = await arrangement();
    const byName = new Map(list.map((room) => [room.name, room]));
    assert.ok(byName.get('pro-picks')!.planIds.includes(demoPlans.proInvestor), 'rooms for paying members open to every paid plan');
    assert.equal(byName.get('pro-picks')!.isFree, false);
    assert.equal(byName.get('archive')!.isActive, false);
    assert.deepEqual(groups.map((group) => [group.name, group.isActive]), [['Trading Floor', true], ['Off-topic', false]]);
    assert.equal((await as('mia', 'GET', rooms())).status, 403);
    assert.equal((await box.api('GET', rooms())).status, 401);
  });

  test('inactive rooms and groups leave members\' sidebars; a paid room opens to its plans only; admin-only refuses member posts', async () => {
    const paid = await as('caleb', 'POST', rooms(), { name: ' vip ', isFree: false, planIds: [demoPlans.proInvestor], isActive: true, isAdminOnly: false });
    assert.equal(paid.status, 201, paid.body.message);
    const sidebar = async (person: 'mia' | 'sam' | 'caleb') => {
      const body = (await as(person, 'GET', `${rooms()}/sidebar`)).body;
      return [...body.ungroupedRooms, ...body.groups.flatMap((group: { rooms: unknown[] }) => group.rooms)] as { name: string; isLocked?: boolean }[];
    };
    const mias = await sidebar('mia');
    assert.ok(!mias.some((room) => room.name === 'archive'));
    assert.equal(mias.find((room) => room.name === 'vip')?.isLocked, true);
    assert.equal((await as('mia', 'GET', `${rooms()}/${paid.body.roomId}/messages`)).status, 403);
    assert.equal((await as('sam', 'GET', `${rooms()}/${paid.body.roomId}/messages`)).status, 200);
    assert.ok((await sidebar('caleb')).some((room) => room.name === 'archive'), 'admins see every room');
    assert.equal((await as('mia', 'POST', `${rooms()}/${demoRooms.marketsArchive}/messages`, { content: 'hi' })).status, 403);
    assert.equal((await as('mia', 'POST', `${rooms()}/${demoRooms.marketsAnnouncements}/messages`, { content: 'hi' })).status, 403);

    assert.equal((await as('caleb', 'PUT', `${rooms()}/groups/${demoRoomGroups.tradingFloor}`, { name: 'Trading Floor', isActive: false })).status, 200);
    try {
      assert.ok(!(await sidebar('sam')).some((room) => room.name === 'pro-picks'), 'a switched-off group hides its rooms');
      assert.equal((await as('sam', 'POST', `${rooms()}/${demoRooms.marketsProPicks}/messages`, { content: 'hi' })).status, 403);
    } finally {
      await as('caleb', 'PUT', `${rooms()}/groups/${demoRoomGroups.tradingFloor}`, { name: 'Trading Floor', isActive: true });
    }
  });

  const bad: { name: string; body: Record<string, unknown>; status: number }[] = [
    { name: 'no name', body: { name: '  ', isFree: true }, status: 400 },
    { name: 'no access choice', body: { name: 'x' }, status: 400 },
    { name: 'another community\'s plan', body: { name: 'x', isFree: false, planIds: [demoPlans.clubMember] }, status: 400 },
    { name: 'another community\'s group', body: { name: 'x', isFree: true, groupId: 'd1000000-0000-4000-8000-000000000999' }, status: 400 },
  ];
  for (const c of bad) {
    test(`a room with ${c.name}: ${c.status}`, async () => {
      assert.equal((await as('caleb', 'POST', rooms(), c.body)).status, c.status);
    });
  }

  test('another community\'s room or group is unknown here', async () => {
    assert.equal((await as('caleb', 'PUT', `${rooms()}/${demoRooms.trailsGeneral}`, { name: 'x', isFree: true })).status, 404);
    assert.equal((await as('caleb', 'DELETE', `${rooms()}/groups/${demoRoomGroups.tradingFloor}`.replace(marketMinds, trailRunners))).status, 404);
  });

  test('reorder takes every room of this community once and answers the new arrangement', async () => {
    const { rooms: list } = await arrangement();
    const items = list.map((room, index) => ({ id: room.id, sortOrder: list.length - index, ...(room.name === 'general' ? { groupId: demoRoomGroups.tradingFloor } : {}) }));
    const answer = await as('caleb', 'PUT', `${rooms()}/reorder`, { items });
    assert.equal(answer.status, 200, answer.body.message);
    const general = answer.body.rooms.find((room: Room) => room.name === 'general');
    assert.equal(general.groupId, demoRoomGroups.tradingFloor);
    assert.ok(answer.body.groups[0].rooms.some((room: Room) => room.name === 'general'));
    assert.equal((await as('caleb', 'PUT', `${rooms()}/reorder`, { items: items.slice(1) })).status, 400, 'a room left out');
    assert.equal((await as('caleb', 'PUT', `${rooms()}/reorder`, { items: [...items, items[0]] })).status, 400, 'a room twice');
    assert.equal((await as('caleb', 'PUT', `${rooms()}/reorder`, { items: [...items.slice(1), { id: demoRooms.trailsGeneral, sortOrder: 0 }] })).status, 400, 'another community\'s room');
  });

  test('a deleted group\'s rooms go to the end of the ungrouped list', async () => {
    const group = await as('caleb', 'POST', `${rooms()}/groups`, { name: 'Projects' });
    assert.equal(group.status, 201);
    const first = await as('caleb', 'POST', rooms(), { name: 'alpha', isFree: true, groupId: group.body.groupId });
    const second = await as('caleb', 'POST', rooms(), { name: 'beta', isFree: true, groupId: group.body.groupId });
    assert.equal((await as('caleb', 'DELETE', `${rooms()}/groups/${group.body.groupId}`)).status, 200);
    const ungrouped = (await arrangement()).rooms.filter((room) => room.groupId === null).sort((a, b) => a.sortOrder - b.sortOrder);
    assert.deepEqual(ungrouped.slice(-2).map((room) => room.id), [first.body.roomId, second.body.roomId]);
    assert.equal((await as('caleb', 'DELETE', `${rooms()}/${first.body.roomId}`)).status, 200);
    assert.ok(!(await arrangement()).rooms.some((room) => room.id === first.body.roomId));
  });
});
