import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import { demoCommunities, demoPickLists, demoWatchItemId } from '../src/db/demo-ids.js';
import { PickAction } from '../src/stock-picks/pick-action.js';
import { pickPositions, type PickEntryRow } from '../src/stock-picks/pick-positions.js';
import { dailyPricesOf, lastPricesOf } from '../src/stock-picks/sandbox-prices.js';
import { demoPeople } from './support/demo-people.js';
import { startTestSandbox, type TestSandbox } from './support/test-sandbox.js';

let box: TestSandbox;
before(async () => (box = await startTestSandbox()));
after(() => box.close());

const { as, session } = demoPeople(() => box, {
  mia: 'member@nestwick.test',
  sam: 'sam@nestwick.test',
  caleb: 'creator@nestwick.test',
  nora: 'nora@nestwick.test',
});
const { marketMinds, pixelForge } = demoCommunities;
const picks = (listId: string, rest = '', communityId: string = marketMinds) => `/community/${communityId}/stock-picks/${listId}${rest}`;
const core = demoPickLists.corePortfolio;
const lastYear = new Date().getUTCFullYear() - 1;

let entryNumber = 0;
function entry(ticker: string, action: PickAction, price: number | null, size: number, createdAt: string, extra: Partial<PickEntryRow> = {}): PickEntryRow {
  return {
    id: `e${++entryNumber}`,
    symbol: ticker,
    action,
    price,
    position_size_percent: size,
    asset_type: 0,
    is_short: 0,
    notes: null,
    stop_loss_price: null,
    created_at: createdAt,
    ...extra,
  };
}

describe('positions from entries', () => {
  test('Open and Add average by size; a Trim lowers the size but not the entry price', () => {
    const { openPositions } = pickPositions([
      entry('AAPL', PickAction.Open, 100, 3, '2025-01-01T00:00:00Z'),
      entry('AAPL', PickAction.Add, 120, 1, '2025-02-01T00:00:00Z'),
      entry('AAPL', PickAction.Trim, 150, 2, '2025-03-01T00:00:00Z', { stop_loss_price: 110 }),
    ]);
    assert.equal(openPositions.length, 1);
    const position = openPositions[0]!;
    assert.deepEqual([position.avgEntryPrice, position.totalPositionSizePercent, position.stopLossPrice, position.lastUpdated], [105, 2, 110, '2025-03-01T00:00:00Z']);
    assert.equal((position.entries as unknown[]).length, 3);
  });

  test('a Close ends the position; a later Open starts a new one; closed ones group by year, the latest first', () => {
    const { openPositions, closedPositionsByYear } = pickPositions([
      entry('ETH', PickAction.Open, 2000, 2, '2023-03-01T00:00:00Z', { asset_type: 3 }),
      entry('ETH', PickAction.Close, 3000, 2, '2023-09-01T00:00:00Z', { asset_type: 3 }),
      entry('ETH', PickAction.Open, 3100, 1, '2024-01-05T00:00:00Z', { asset_type: 3 }),
      entry('MSFT', PickAction.Open, 400, 4, '2024-02-01T00:00:00Z'),
      entry('MSFT', PickAction.Trim, 430, 2, '2024-03-01T00:00:00Z'),
      entry('MSFT', PickAction.Close, 450, 2, '2024-04-01T00:00:00Z'),
    ]);
    assert.deepEqual(openPositions.map((p) => [p.ticker, p.avgEntryPrice]), [['ETH', 3100]]);
    assert.deepEqual(closedPositionsByYear.map((y) => [y.year, y.positions.map((p) => p.ticker)]), [[2024, ['MSFT']], [2023, ['ETH']]]);
    const msft = closedPositionsByYear[0]!.positions[0]!;
    assert.deepEqual([msft.avgEntryPrice, msft.avgExitPrice, msft.exitSizePercent, msft.priceChangePercent, msft.dateClosed], [400, 440, 4, 10, '2024-04-01T00:00:00Z']);
    assert.equal(closedPositionsByYear[1]!.positions[0]!.priceChangePercent, 50);
  });

  test('a short gains when the price falls', () => {
    const { closedPositionsByYear } = pickPositions([
      entry('TSLA', PickAction.Open, 200, 1, '2024-01-01T00:00:00Z', { is_short: 1 }),
      entry('TSLA', PickAction.Close, 150, 1, '2024-02-01T00:00:00Z', { is_short: 1 }),
    ]);
    assert.deepEqual([closedPositionsByYear[0]!.positions[0]!.isShort, closedPositionsByYear[0]!.positions[0]!.priceChangePercent], [true, 25]);
  });

  test('no price or no sizes never divide by zero', () => {
    const { openPositions, closedPositionsByYear } = pickPositions([
      entry('OLD', PickAction.Open, null, 0, '2024-01-01T00:00:00Z'),
      entry('OLD', PickAction.Close, 10, 0, '2024-02-01T00:00:00Z'),
      entry('EQ', PickAction.Open, 10, 0, '2024-01-01T00:00:00Z'),
      entry('EQ', PickAction.Add, 20, 0, '2024-01-02T00:00:00Z'),
    ]);
    assert.equal(openPositions[0]!.avgEntryPrice, 15, 'equal weights without sizes');
    const old = closedPositionsByYear[0]!.positions[0]!;
    assert.deepEqual([old.avgEntryPrice, old.priceChangePercent], [0, 0]);
    assert.ok(!JSON.stringify([openPositions, closedPositionsByYear]).includes('null'));
  });

  test('prices come from the fixed table; unknown tickers are absent', () => {
    assert.deepEqual(lastPricesOf(['AAPL', 'ZZZZ', '__proto__', 'constructor']), { AAPL: { lastPrice: 198.4 } });
    assert.deepEqual(Object.keys(dailyPricesOf(['SOL', 'NOPE'])), ['SOL']);
    assert.equal(typeof dailyPricesOf(['SOL']).SOL!.changePercent, 'number');
  });
});

describe('the Core Portfolio as Mia reads it', () => {
  test('open positions of every kind with their averages, sizes and stop losses', async () => {
    const answer = await as('mia', 'GET', picks(core, '/view'));
    assert.equal(answer.status, 200, answer.body.message);
    const list = answer.body.list;
    assert.deepEqual([list.name, list.showStopLoss, typeof list.description], ['Core Portfolio', true, 'string']);
    const open = Object.fromEntries(list.openPositions.map((p: any) => [p.ticker, p]));
    assert.deepEqual(Object.keys(open).sort(), ['AAPL', 'BTC', 'NVDA', 'TSLA', 'VTI']);
    assert.deepEqual([open.AAPL.avgEntryPrice, open.AAPL.totalPositionSizePercent, open.AAPL.entries.length], [180.125, 8, 2]);
    assert.deepEqual([open.NVDA.avgEntryPrice, open.NVDA.totalPositionSizePercent, open.NVDA.entries.length], [96.4, 2, 2]);
    assert.deepEqual([open.BTC.avgEntryPrice, open.BTC.assetType], [49600, 3]);
    assert.deepEqual([open.TSLA.isShort, open.TSLA.stopLossPrice], [true, 285]);
    assert.equal(open.VTI.assetType, 1);
    assert.equal(list.openPositions[0].ticker, 'BTC', 'the newest activity first');
  });

  test('closed positions last year (stocks, an ETF, a short) and the year before (crypto only)', async () => {
    const list = (await as('mia', 'GET', picks(core, '/view'))).body.list;
    assert.deepEqual(
      list.closedPositionsByYear.map((y: any) => [y.year, y.positions.map((p: any) => p.ticker)]),
      [[lastYear, ['QQQ', 'MSFT', 'META']], [lastYear - 1, ['ETH', 'SOL']]],
    );
    const [qqq, msft, meta] = list.closedPositionsByYear[0].positions;
    assert.deepEqual([qqq.avgEntryPrice, qqq.avgExitPrice, qqq.priceChangePercent, qqq.exitSizePercent], [404, 500, 23.76, 5]);
    assert.deepEqual([msft.avgEntryPrice, msft.avgExitPrice, msft.priceChangePercent, msft.exitSizePercent], [400, 437.5, 9.38, 4]);
    assert.deepEqual([meta.isShort, meta.priceChangePercent], [true, 6]);
    assert.ok(list.closedPositionsByYear[1].positions.every((p: any) => p.assetType === 3));
  });

  test('prices of the open positions, and the watch list with its prices', async () => {
    const prices = (await as('mia', 'GET', picks(core, '/prices'))).body.prices;
    assert.deepEqual(Object.keys(prices).sort(), ['AAPL', 'BTC', 'NVDA', 'TSLA', 'VTI']);
    assert.equal(prices.AAPL.lastPrice, 198.4);
    const items = (await as('mia', 'GET', picks(core, '/watchlist'))).body.items;
    assert.deepEqual(
      items.map((i: any) => [i.ticker, i.assetType, i.daysAgoLabel]),
      [['AMD', 0, 'Today'], ['XLE', 1, '4 days ago'], ['SOL', 3, '12 days ago']],
    );
    assert.equal(items[0].id, demoWatchItemId(1));
    const watchPrices = (await as('mia', 'GET', picks(core, '/watchlist/prices'))).body.prices;
    assert.deepEqual(Object.keys(watchPrices).sort(), ['AMD', 'SOL', 'XLE']);
    assert.equal(typeof watchPrices.AMD.changePercent, 'number');
  });

  test('reading the list clears its unseen count', async () => {
    const sidebar = async () => (await as('mia', 'GET', `/community/${marketMinds}/stock-picks/sidebar`)).body.lists;
    assert.deepEqual((await sidebar()).map((l: any) => [l.name, l.unseenCount, l.isLocked]), [['Core Portfolio', 1, false], ['Pro Picks', 0, true]]);
    assert.equal((await as('mia', 'POST', picks(core, '/mark-read'), {})).status, 200);
    assert.equal((await sidebar())[0].unseenCount, 0);
    const view = box.sandbox.services.db.prepare('SELECT seen_at FROM stock_pick_list_views WHERE list_id = ? AND user_id = ?').get(core, (await session('mia')).userId) as { seen_at: string };
    assert.ok(Date.now() - Date.parse(view.seen_at) < 60_000);
  });
});

describe('who may read and write', () => {
  test("a list the member's plan does not open is 403 on every read; a paying member reads it", async () => {
    for (const rest of ['/view', '/prices', '/watchlist', '/watchlist/prices']) {
      assert.equal((await as('mia', 'GET', picks(demoPickLists.proPicks, rest))).status, 403, rest);
    }
    assert.equal((await as('mia', 'POST', picks(demoPickLists.proPicks, '/mark-read'), {})).status, 403);
    const sam = await as('sam', 'GET', picks(demoPickLists.proPicks, '/view'));
    assert.deepEqual(sam.body.list.openPositions.map((p: any) => p.ticker), ['ASML', 'NVDA']);
  });

  test('non-members 403; unknown lists, or a list asked for under another community, 404', async () => {
    assert.equal((await as('nora', 'GET', picks(core, '/view'))).status, 403);
    assert.equal((await as('nora', 'GET', `/community/${marketMinds}/stock-picks/sidebar`)).status, 403);
    assert.equal((await as('sam', 'GET', picks(core, '/view', pixelForge))).status, 404);
    assert.equal((await as('mia', 'GET', picks('e3000000-0000-4000-8000-00000000dead', '/view'))).status, 404);
    assert.equal((await as('mia', 'GET', picks('not-a-list', '/view'))).status, 404);
  });

  test('the watch list is written by admins only: add, refuse doubles and bad input, edit notes, remove', async () => {
    const path = picks(core, '/watchlist');
    assert.equal((await as('mia', 'POST', path, { ticker: 'PLTR', assetType: 0 })).status, 403);
    const added = await as('caleb', 'POST', path, { ticker: ' pltr ', assetType: 0 });
    assert.equal(added.status, 201, added.body.message);
    assert.deepEqual([added.body.success, added.body.item.ticker, added.body.item.notes, added.body.item.daysAgoLabel], [true, 'PLTR', undefined, 'Today']);
    assert.equal((await as('caleb', 'POST', path, { ticker: 'PLTR', assetType: 0 })).status, 409);
    for (const body of [{ ticker: '', assetType: 0 }, { ticker: 'PL TR', assetType: 0 }, { ticker: 'X', assetType: 9 }, { ticker: 'X', assetType: 1.5 }, { ticker: 'X', notes: 'n'.repeat(1001) }]) {
      assert.equal((await as('caleb', 'POST', path, body)).status, 400, JSON.stringify(body));
    }
    const itemPath = `${path}/${added.body.item.id}`;
    assert.equal((await as('mia', 'PUT', itemPath, { notes: 'mine now' })).status, 403);
    assert.equal((await as('caleb', 'PUT', itemPath, { notes: ' Watching earnings ' })).body.item.notes, 'Watching earnings');
    assert.equal((await as('caleb', 'PUT', itemPath, {})).body.item.notes, undefined, 'notes left out clear them');
    assert.equal((await as('mia', 'DELETE', itemPath)).status, 403);
    assert.equal((await as('caleb', 'DELETE', itemPath)).status, 200);
    assert.equal((await as('caleb', 'DELETE', itemPath)).status, 404);
    assert.equal((await as('caleb', 'DELETE', `${picks(demoPickLists.proPicks, '/watchlist')}/${demoWatchItemId(1)}`)).status, 404, 'an item of another list');
    assert.equal((await as('mia', 'GET', path)).body.items.length, 3);
  });
});
