import { ClosedPosition, OpenPosition, PickAction, PickEntry, PickListView } from './member-tools-records';
import { closedEntryLabel, openEntryLabel, readPickListView, typeChips, visibleClosedYears, visibleOpenPositions } from './pick-list-rules';

const entry = (action: PickAction, price = 10): PickEntry => ({ action, price, positionSizePercent: 5, createdAt: '2025-01-02T10:00:00Z' });

const open = (ticker: string, assetType: number, entries: PickEntry[] = [entry(0)]): OpenPosition => ({
  ticker,
  isShort: false,
  assetType,
  avgEntryPrice: 10,
  totalPositionSizePercent: 5,
  lastUpdated: '2025-01-02T10:00:00Z',
  entries,
});

const closed = (ticker: string, assetType: number, entries: PickEntry[] = [entry(0), entry(3)]): ClosedPosition => ({
  ticker,
  isShort: false,
  assetType,
  priceChangePercent: 4,
  avgEntryPrice: 10,
  avgExitPrice: 10.4,
  exitSizePercent: 5,
  dateClosed: '2024-05-01T10:00:00Z',
  entries,
});

const LIST: PickListView = {
  name: 'Core Portfolio',
  showStopLoss: true,
  openPositions: [open('NVDA', 0), open('BTC', 3), open('QQQ', 1), open('ETH', 3)],
  closedPositionsByYear: [
    { year: 2025, positions: [closed('AAPL', 0), closed('SOL', 3)] },
    { year: 2024, positions: [closed('DOGE', 3)] },
  ],
};

describe('pick list rules', () => {
  it('one chip per type present, in type order, counting open and closed positions', () => {
    expect(typeChips(LIST).map(({ type, label, count }) => [type, label, count])).toEqual([
      [0, 'Stock', 2],
      [1, 'ETF', 1],
      [3, 'Crypto', 4],
    ]);
  });

  it('turning off "Crypto" hides crypto positions and the year that held only crypto; chip counts stay', () => {
    const hidden = new Set([3]);
    expect(visibleOpenPositions(LIST, hidden).map((position) => position.ticker)).toEqual(['NVDA', 'QQQ']);
    expect(visibleClosedYears(LIST, hidden).map((year) => [year.year, year.positions.map((position) => position.ticker)])).toEqual([[2025, ['AAPL']]]);
    expect(typeChips(LIST).map((chip) => chip.count)).toEqual([2, 1, 4]);
  });

  it('with every type shown all positions and years stay; with every type hidden nothing is left', () => {
    expect(visibleClosedYears(LIST, new Set()).map((year) => year.year)).toEqual([2025, 2024]);
    expect(visibleOpenPositions(LIST, new Set([0, 1, 3]))).toEqual([]);
    expect(visibleClosedYears(LIST, new Set([0, 1, 3]))).toEqual([]);
  });

  it.each([
    ['one Open', [entry(0)], 'Entry', 'Entry'],
    ['one Open and one Trim', [entry(0), entry(2)], 'Avg Entry', 'Entry'],
    ['an Open and an Add', [entry(0), entry(1)], 'Avg Entry', 'Avg Entry'],
    ['an Open, an Add and a Close', [entry(0), entry(1), entry(3)], 'Avg Entry', 'Avg Entry'],
    ['an Open and a Close', [entry(0), entry(3)], 'Avg Entry', 'Entry'],
  ] as const)('entry label with %s: open card %s, closed card %s', (_label, entries, openLabel, closedLabel) => {
    expect(openEntryLabel(open('X', 0, [...entries]))).toBe(openLabel);
    expect(closedEntryLabel(closed('X', 0, [...entries]))).toBe(closedLabel);
  });

  it('an answer without its lists reads as empty lists', () => {
    const read = readPickListView({ name: 'Empty', showStopLoss: false } as PickListView);
    expect([read.openPositions, read.closedPositionsByYear, typeChips(read)]).toEqual([[], [], []]);
  });
});
