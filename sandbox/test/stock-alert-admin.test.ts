import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import { demoCommunities, demoPickLists, demoPlans, demoRooms } from '../src/db/demo-ids.js';
import { tickerHistoryProblem } from '../src/stock-picks/pick-history-check.js';
import { demoPeople } from './support/demo-people.js';
import { startTestSandbox, type TestSandbox } from './support/test-sandbox.js';

let box: TestSandbox;
before(async () => (box = await startTestSandbox()));
after(() => box.close());

const { as, session } = demoPeople(() => box, { caleb: 'creator@nestwick.test', mia: 'member@nestwick.test', nora: 'nora@nestwick.test', sam: 'sam@nestwick.test' });
const { marketMinds, pixelForge, trailRunners } = demoCommunities;
const lists = (rest = '', communityId: string = marketMinds) => `/community/${communityId}/stock-picks${rest}`;
const listBody = (extra: Record<string, unknown> = {}) => ({ name: 'Swing Trades', isFree: true, planIds: [], status: 1, notifyInApp: false, showStopLoss: true, notifyChatRoomIds: [], ...extra });

describe('trade histories', () => {
  test('Open only without a position, Add, Trim and Close only with one, a Trim within the size', () => {
    const e = (action: number, size: number) => ({ symbol: 'AAPL', action, position_size_percent: size });
    const cases: [ReturnType<typeof e>[], string | null][] = [
      [[e(0, 3), e(1, 1), e(2, 4), e(3, 0)], null],
      [[e(0, 3), e(0, 1)], 'AAPL already has an open position'],
      [[e(1, 1)], 'AAPL has no open position to add'],
      [[e(0, 3), e(3, 0), e(2, 1)], 'AAPL has no open position to trim'],
      [[e(0, 3), e(2, 3.5)], 'A trim of 3.5% is more than the 3% AAPL position'],
      [[e(0, 3), e(3, 0), e(0, 2)], null],
    ];
    for (const [entries, message] of cases) assert.equal(tickerHistoryProblem(entries)?.message ?? null, message, JSON.stringify(entries));
  });
});

describe('creator pick lists', () => {
  test('Finance & Investing only; members, others and signed-out callers refused', async () => {
    assert.equal((await as('caleb', 'GET', lists('', pixelForge))).status, 403, 'Pixel Forge is no finance community');
    assert.equal((await as('mia', 'GET', lists())).status, 403);
    assert.equal((await box.api('GET', lists())).status, 401);
    assert.equal((await as('nora', 'GET', lists(`/${demoPickLists.corePortfolio}`, trailRunners))).status, 403);
    const listed = (await as('caleb', 'GET', lists())).body.lists;
    const pro = listed.find((list: { id: string }) => list.id === demoPickLists.proPicks);
    assert.deepEqual([pro.isFree, pro.planIds, pro.notifyInApp, pro.notifyChatRoomIds], [false, [demoPlans.proInvestor], true, [demoRooms.marketsProPicks]]);
  });

  test('lists are checked: a name, an access choice, plans for a paid list, own rooms only', async () => {
    for (const [body, message] of [
      [listBody({ name: ' ' }), 'name is required'],
      [listBody({ isFree: false, planIds: [] }), 'Choose at least one plan for a paid list'],
      [listBody({ notifyChatRoomIds: [demoRooms.trailsGeneral] }), 'notifyChatRoomIds must name chat rooms of this community'],
    ] as const) {
      const answer = await as('caleb', 'POST', lists(), body);
      assert.deepEqual([answer.status, answer.body.message], [400, message]);
    }
    assert.equal((await as('caleb', 'POST', lists(), listBody())).status, 201);
  });

  test('entries: upper-cased tickers, prices above 0, sizes 0–100, trades that make sense; the side follows the Open', async () => {
    const created = await as('caleb', 'POST', lists(), listBody({ name: 'Trades Test' }));
    const listId = created.body.list.id as string;
    const pick = (body: Record<string, unknown>) => as('caleb', 'POST', lists(`/${listId}/picks`), { assetType: 0, positionSizePercent: 3, ...body });
    for (const [body, status, message] of [
      [{ ticker: 'BRK B', action: 0, price: 400 }, 400, 'A ticker is letters and digits with . - / ^ = (no spaces)'],
      [{ ticker: 'aapl', action: 0, price: 0 }, 400, 'Price must be more than 0'],
      [{ ticker: 'aapl', action: 0, price: 100, positionSizePercent: 101 }, 400, 'Position size must be from 0 to 100 %'],
      [{ ticker: 'aapl', action: 1, price: 100 }, 409, 'AAPL has no open position to add'],
    ] as const) {
      const answer = await pick(body);
      assert.deepEqual([answer.status, answer.body.message], [status, message], JSON.stringify(body));
    }
    assert.equal((await pick({ ticker: ' aapl ', action: 0, price: 100, isShort: true, stopLossPrice: 110 })).status, 201);
    assert.equal((await pick({ ticker: 'AAPL', action: 0, price: 100 })).status, 409);
    assert.equal((await pick({ ticker: 'AAPL', action: 1, price: 90, positionSizePercent: 1, isShort: false })).status, 201);
    const trimTooMuch = await pick({ ticker: 'AAPL', action: 2, price: 95, positionSizePercent: 5 });
    assert.deepEqual([trimTooMuch.status, trimTooMuch.body.message], [400, 'A trim of 5% is more than the 4% AAPL position']);
    const detail = (await as('caleb', 'GET', lists(`/${listId}`))).body.list;
    const position = detail.openPositions[0];
    assert.deepEqual([position.ticker, position.isShort, position.avgEntryPrice, position.totalPositionSizePercent, position.stopLossPrice], ['AAPL', true, 97.5, 4, 110]);
    assert.ok(position.entries.every((entry: { id: string; pickId: string }) => entry.pickId === entry.id));

    const trim = position.entries[1].pickId as string;
    const tooLarge = await as('caleb', 'PUT', lists(`/picks/${position.entries[0].pickId}`), { price: 100, positionSizePercent: 0.5 });
    assert.equal(tooLarge.status, 200, 'an Open made smaller still holds with the Add after it');
    assert.equal((await as('caleb', 'PUT', lists(`/picks/${trim}`), { price: 90, positionSizePercent: 1, notes: 'Averaged down' })).status, 200);
    assert.equal((await pick({ ticker: 'AAPL', action: 3, price: 80, positionSizePercent: 1.5 })).status, 201);
    const closed = (await as('caleb', 'GET', lists(`/${listId}`))).body.list;
    assert.equal(closed.openPositions.length, 0);
    assert.equal(closed.closedPositionsByYear[0].positions[0].ticker, 'AAPL');
    assert.equal((await as('nora', 'DELETE', lists(`/picks/${trim}`, trailRunners))).status, 403);
  });

  test('a new entry of a published list is posted live to its rooms and tells members with access; a draft tells no one', async () => {
    const before = (await as('sam', 'GET', `/community/${marketMinds}/chatrooms/${demoRooms.marketsProPicks}/messages`)).body.messages.length;
    const answer = await as('caleb', 'POST', lists(`/${demoPickLists.proPicks}/picks`), { ticker: 'tsla', action: 0, assetType: 0, price: 250, positionSizePercent: 2, isShort: false, notes: 'Breakout' });
    assert.equal(answer.status, 201);
    const messages = (await as('sam', 'GET', `/community/${marketMinds}/chatrooms/${demoRooms.marketsProPicks}/messages`)).body.messages;
    assert.equal(messages.length, before + 1);
    assert.match(messages.at(-1).content, /^\[card\]\{"color":"#16a34a","title":"Pro Picks: TSLA".*\[\/card\]Opened TSLA at \$250\.00 \(2% of portfolio\)\nBreakout$/);
    const stored = box.sandbox.services.db.prepare("SELECT user_id FROM notifications WHERE type = 'stock-alert' AND message_id = ?").all(answer.body.pickId) as { user_id: string }[];
    assert.ok(stored.length > 0, 'paid members are told');
    const miaId = (await session('mia')).userId;
    assert.ok(!stored.some((row) => row.user_id === miaId), 'a free member is not told of a paid list');

    const draft = await as('caleb', 'POST', lists(), listBody({ name: 'Quiet Draft', status: 0, notifyInApp: true, notifyChatRoomIds: [demoRooms.marketsGeneral] }));
    const general = async () => (await as('caleb', 'GET', `/community/${marketMinds}/chatrooms/${demoRooms.marketsGeneral}/messages`)).body.messages.length;
    const count = await general();
    assert.equal((await as('caleb', 'POST', lists(`/${draft.body.list.id}/picks`), { ticker: 'SPY', action: 0, price: 500, positionSizePercent: 1 })).status, 201);
    assert.equal(await general(), count);
  });

  test('a quote set by the test control is what the list prices read', async () => {
    assert.equal((await box.api('POST', '/test-control/stock-prices', { body: { ticker: 'aapl', lastPrice: 90 } })).status, 200);
    const prices = (await as('mia', 'GET', lists(`/${demoPickLists.corePortfolio}/prices`))).body.prices;
    assert.equal(prices.AAPL.lastPrice, 90);
  });
});
