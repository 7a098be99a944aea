import { PickAction } from '../stock-picks/pick-action.js';
import { StockPickStore } from '../stock-picks/stock-pick-store.js';
import { demoCommunities, demoPickId, demoPickLists, demoWatchItemId } from './demo-ids.js';
import type { DemoSocialContext } from './demo-social-seed.js';

interface DemoEntry {
  ticker: string;
  action: PickAction;
  price: number;
  size: number;
  /** Hours before seeding, or a fixed ISO date in UTC. */
  at: number | string;
  assetType?: number;
  isShort?: boolean;
  notes?: string;
  stopLoss?: number;
}

const Stock = 0;
const Etf = 1;
const Crypto = 3;

/** Market Minds' two pick lists: the free Core Portfolio with positions of every kind, and Pro Picks. */
export function seedDemoPickLists({ db, personId, hoursFromNow }: DemoSocialContext): void {
  const lastYear = new Date().getUTCFullYear() - 1;
  const yearBefore = lastYear - 1;
  const day = (year: number, month: number, date: number) => new Date(Date.UTC(year, month - 1, date, 15)).toISOString();
  const daysAgo = (days: number) => days * 24;

  const insertList = db.prepare(
    'INSERT INTO stock_pick_lists (id, community_id, name, description, is_free, show_stop_loss, sort_order) VALUES (?, ?, ?, ?, ?, ?, ?)',
  );
  insertList.run(
    demoPickLists.corePortfolio,
    demoCommunities.marketMinds,
    'Core Portfolio',
    'The long-term positions Caleb holds himself, with every buy, trim and sale as it happens.',
    1,
    1,
    0,
  );
  insertList.run(demoPickLists.proPicks, demoCommunities.marketMinds, 'Pro Picks', 'Higher-conviction trade ideas for Pro members.', 0, 0, 1);

  const core: DemoEntry[] = [
    { ticker: 'VTI', action: PickAction.Open, price: 230.5, size: 10, at: daysAgo(200), assetType: Etf, notes: 'The core: the whole US market in one fund.' },
    { ticker: 'NVDA', action: PickAction.Open, price: 96.4, size: 4, at: daysAgo(150) },
    { ticker: 'AAPL', action: PickAction.Open, price: 185, size: 5, at: daysAgo(120), notes: 'Services keep growing faster than hardware.' },
    { ticker: 'BTC', action: PickAction.Open, price: 42000, size: 3, at: daysAgo(90), assetType: Crypto },
    { ticker: 'NVDA', action: PickAction.Trim, price: 128.9, size: 2, at: daysAgo(60), notes: 'Taking half off after the run.' },
    { ticker: 'AAPL', action: PickAction.Add, price: 172, size: 3, at: daysAgo(40), notes: 'Adding on the pullback.' },
    { ticker: 'TSLA', action: PickAction.Open, price: 260, size: 2, at: daysAgo(30), isShort: true, stopLoss: 285, notes: 'Short into the delivery numbers.' },
    { ticker: 'BTC', action: PickAction.Add, price: 61000, size: 2, at: 6, assetType: Crypto, notes: 'Adding after the breakout held.' },
    // Closed last year: stocks, an ETF and a short.
    { ticker: 'QQQ', action: PickAction.Open, price: 410, size: 3, at: day(lastYear, 1, 15), assetType: Etf },
    { ticker: 'MSFT', action: PickAction.Open, price: 400, size: 4, at: day(lastYear, 2, 3) },
    { ticker: 'QQQ', action: PickAction.Add, price: 395, size: 2, at: day(lastYear, 3, 1), assetType: Etf },
    { ticker: 'META', action: PickAction.Open, price: 500, size: 2, at: day(lastYear, 4, 2), isShort: true, stopLoss: 540 },
    { ticker: 'META', action: PickAction.Close, price: 470, size: 2, at: day(lastYear, 5, 20), isShort: true },
    { ticker: 'MSFT', action: PickAction.Trim, price: 430, size: 2, at: day(lastYear, 6, 10) },
    { ticker: 'MSFT', action: PickAction.Close, price: 445, size: 2, at: day(lastYear, 9, 15), notes: 'Target reached.' },
    { ticker: 'QQQ', action: PickAction.Close, price: 500, size: 5, at: day(lastYear, 11, 20), assetType: Etf },
    // Closed the year before: crypto only.
    { ticker: 'ETH', action: PickAction.Open, price: 1600, size: 3, at: day(yearBefore, 3, 10), assetType: Crypto },
    { ticker: 'SOL', action: PickAction.Open, price: 20, size: 2, at: day(yearBefore, 5, 1), assetType: Crypto },
    { ticker: 'SOL', action: PickAction.Close, price: 30, size: 2, at: day(yearBefore, 10, 15), assetType: Crypto },
    { ticker: 'ETH', action: PickAction.Close, price: 2300, size: 3, at: day(yearBefore, 12, 1), assetType: Crypto },
  ];
  const pro: DemoEntry[] = [
    { ticker: 'NVDA', action: PickAction.Open, price: 118.5, size: 5, at: 24 },
    { ticker: 'ASML', action: PickAction.Open, price: 985, size: 4, at: 0 },
  ];

  const insertPick = db.prepare(
    `INSERT INTO stock_picks (id, list_id, symbol, created_at, action, price, position_size_percent, asset_type, is_short, notes, stop_loss_price)
     VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)`,
  );
  let pickNumber = 0;
  for (const [listId, entries] of [[demoPickLists.corePortfolio, core], [demoPickLists.proPicks, pro]] as const) {
    for (const entry of entries) {
      insertPick.run(
        demoPickId(++pickNumber),
        listId,
        entry.ticker,
        typeof entry.at === 'number' ? hoursFromNow(-entry.at) : entry.at,
        entry.action,
        entry.price,
        entry.size,
        entry.assetType ?? Stock,
        entry.isShort ? 1 : 0,
        entry.notes ?? null,
        entry.stopLoss ?? null,
      );
    }
  }
  // Mia read the Core Portfolio before the newest entry arrived.
  db.prepare('INSERT INTO stock_pick_list_views (list_id, user_id, seen_at) VALUES (?, ?, ?)').run(demoPickLists.corePortfolio, personId('member'), hoursFromNow(-12));

  const store = new StockPickStore(db);
  const watch = [
    { ticker: 'AMD', assetType: Stock, notes: 'Waiting for a pullback to the 200-day average.', hoursAgo: 0.5 },
    { ticker: 'XLE', assetType: Etf, notes: null, hoursAgo: 24 * 4 },
    { ticker: 'SOL', assetType: Crypto, notes: 'Back on the radar after last year’s exit.', hoursAgo: 24 * 12 },
  ];
  watch.forEach((item, index) =>
    store.addWatchItem({ id: demoWatchItemId(index + 1), listId: demoPickLists.corePortfolio, ticker: item.ticker, assetType: item.assetType, notes: item.notes, createdAt: hoursFromNow(-item.hoursAgo) }),
  );
}
