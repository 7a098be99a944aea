import { HttpErrorResponse } from '@angular/common/http';
import { Component } from '@angular/core';
import { TestBed } from '@angular/core/testing';
import { provideRouter } from '@angular/router';
import { RouterTestingHarness } from '@angular/router/testing';
import { Observable, of, Subject, throwError } from 'rxjs';
import { ShellState } from '../../core/main/shell-state.service';
import { ClosedPosition, OpenPosition, PickListView, PickListViewAnswer, PickPricesAnswer, WatchListAnswer, WatchPricesAnswer } from './member-tools-records';
import { MemberToolsApi } from './member-tools.api';
import { StockPickListPage } from './stock-pick-list.page';

@Component({ template: '' })
class BlankPage {}

const settled = () => new Promise((resolve) => setTimeout(resolve));

const openPosition = (ticker: string, fields: Partial<OpenPosition> = {}): OpenPosition => ({
  ticker,
  isShort: false,
  assetType: 0,
  avgEntryPrice: 100,
  totalPositionSizePercent: 5,
  lastUpdated: '2024-02-01T10:00:00Z',
  entries: [{ action: 0, price: 100, positionSizePercent: 5, createdAt: '2024-02-01T10:00:00Z' }],
  ...fields,
});

const closedPosition = (ticker: string, assetType: number): ClosedPosition => ({
  ticker,
  isShort: false,
  assetType,
  priceChangePercent: -4.5,
  avgEntryPrice: 10,
  avgExitPrice: 9.55,
  exitSizePercent: 3,
  dateClosed: '2024-05-01T10:00:00Z',
  entries: [],
});

const LIST: PickListView = {
  name: 'Core Portfolio',
  description: 'Long-term holdings',
  showStopLoss: true,
  openPositions: [
    openPosition('NVDA'),
    openPosition('TSLA', { isShort: true, stopLossPrice: 125.5 }),
    openPosition('BTC', { assetType: 3, avgEntryPrice: 0 }),
  ],
  closedPositionsByYear: [
    { year: 2025, positions: [closedPosition('AAPL', 0)] },
    { year: 2024, positions: [closedPosition('DOGE', 3)] },
  ],
};

const PRICES: PickPricesAnswer = { success: true, prices: { NVDA: { lastPrice: 110 }, TSLA: { lastPrice: 110 }, BTC: { lastPrice: 0.5 } } };

describe('pick list page', () => {
  let harness: RouterTestingHarness;
  let views: Map<string, Subject<PickListViewAnswer>>;
  let api: {
    getStockPickListView: ReturnType<typeof vi.fn>;
    markStockPickListRead: ReturnType<typeof vi.fn>;
    getStockPickPrices: ReturnType<typeof vi.fn<(id: string, listId: string) => Observable<PickPricesAnswer>>>;
    getWatchList: ReturnType<typeof vi.fn<(id: string, listId: string) => Observable<WatchListAnswer>>>;
    getWatchListPrices: ReturnType<typeof vi.fn<(id: string, listId: string) => Observable<WatchPricesAnswer>>>;
  };
  const shell = { markPickListSeen: vi.fn<(listId: string) => void>() };

  beforeEach(async () => {
    views = new Map();
    shell.markPickListSeen.mockReset();
    api = {
      getStockPickListView: vi.fn((_id: string, listId: string) => {
        const answer = new Subject<PickListViewAnswer>();
        views.set(listId, answer);
        return answer;
      }),
      markStockPickListRead: vi.fn(() => of({ success: true })),
      getStockPickPrices: vi.fn(() => of(PRICES)),
      getWatchList: vi.fn(() =>
        of({
          success: true,
          items: [
            { id: 'w1', ticker: 'AMD', assetType: 0, daysAgoLabel: '3 days ago', notes: 'Waiting for earnings' },
            { id: 'w2', ticker: 'ZZZ', assetType: 9, daysAgoLabel: 'Today' },
          ],
        }),
      ),
      getWatchListPrices: vi.fn(() => of({ success: true, prices: { AMD: { lastPrice: 0.123, changePercent: -1.5 } } })),
    };
    TestBed.configureTestingModule({
      providers: [
        provideRouter([{ path: 'app/community/:id/picks/:listId', component: StockPickListPage }, { path: '**', component: BlankPage }]),
        { provide: MemberToolsApi, useValue: api },
        { provide: ShellState, useValue: shell },
      ],
    });
    harness = await RouterTestingHarness.create();
    await harness.navigateByUrl('/app/community/c1/picks/core');
  });

  const page = () => harness.routeNativeElement as HTMLElement;
  const text = (element: Element | null | undefined) => element?.textContent?.replace(/\s+/g, ' ').trim() ?? '';
  /** The label and value pairs of a card. */
  const facts = (element: Element) =>
    Object.fromEntries(
      [...element.querySelectorAll('.fact')].map((fact) => {
        const label = text(fact.querySelector('.fact-label'));
        return [label, text(fact).slice(label.length).trim()];
      }),
    );
  const openCards = () => [...page().querySelectorAll('section[aria-labelledby="open-heading"] article')];
  const card = (ticker: string) => openCards().find((element) => element.querySelector('.ticker')?.textContent === ticker);

  async function answer(listId: string, value: PickListViewAnswer): Promise<void> {
    views.get(listId)!.next(value);
    views.get(listId)!.complete();
    await settled();
    harness.detectChanges();
  }

  it('loads the list, marks it read and loads the watch list at once; the shell forgets its unread count once it shows', async () => {
    expect(api.getStockPickListView).toHaveBeenCalledWith('c1', 'core');
    expect(api.markStockPickListRead).toHaveBeenCalledWith('c1', 'core');
    expect(api.getWatchList).toHaveBeenCalledWith('c1', 'core');
    expect(shell.markPickListSeen).not.toHaveBeenCalled();
    await answer('core', { success: true, list: LIST });
    expect(shell.markPickListSeen).toHaveBeenCalledWith('core');
    expect(api.getStockPickPrices).toHaveBeenCalledTimes(1);
    expect(text(page().querySelector('h1'))).toBe('Core Portfolio');
    expect(page().textContent).toContain('For informational purposes only. Not financial advice.');
  });

  it('P/L by side, no P/L with an average entry of 0, stop loss and prices in their format', async () => {
    await answer('core', { success: true, list: LIST });
    const long = card('NVDA')!;
    expect(text(long)).toContain('Last $110.00');
    expect(text(long.querySelector('.pnl'))).toBe('+10.00%');
    expect(long.querySelector('.pnl')!.classList).toContain('gain');
    const short = card('TSLA')!;
    expect(text(short.querySelector('.pnl'))).toBe('-10.00%');
    expect(short.querySelector('.pnl')!.classList).toContain('loss');
    expect(text(short)).toContain('SHORT');
    expect(text(short)).toContain('SL $125.50');
    const crypto = card('BTC')!;
    expect(text(crypto)).toContain('Last $0.50');
    expect(crypto.querySelector('.pnl')).toBeNull();
    expect(text(crypto)).not.toContain('NaN');
  });

  it('"Crypto" off hides its open positions and the year of only crypto; the chips keep their counts; the watch list stays', async () => {
    await answer('core', { success: true, list: LIST });
    const chips = () => [...page().querySelectorAll<HTMLButtonElement>('.chip')];
    expect(chips().map(text)).toEqual(['Stock 3', 'Crypto 2']);
    chips()[1]!.click();
    harness.detectChanges();
    expect(openCards().map((element) => element.querySelector('.ticker')?.textContent)).toEqual(['NVDA', 'TSLA']);
    expect(text(page().querySelector('#open-heading'))).toBe('Open Positions 2');
    expect([...page().querySelectorAll('.year-label')].map(text)).toEqual(['2025']);
    expect(chips().map(text)).toEqual(['Stock 3', 'Crypto 2']);
    expect(chips()[1]!.getAttribute('aria-pressed')).toBe('false');
    expect([...page().querySelectorAll('section[aria-labelledby="watch-heading"] .ticker')].map(text)).toEqual(['AMD', 'ZZZ']);
  });

  it('the watch list: price or "N/A", change with its sign, notes on click', async () => {
    await answer('core', { success: true, list: LIST });
    const items = [...page().querySelectorAll('section[aria-labelledby="watch-heading"] article')];
    expect(text(items[0])).toContain('Last $0.123');
    expect(facts(items[0]!)['Change']).toBe('-1.50%');
    expect(text(items[1])).toContain('Last N/A');
    expect(text(items[1])).toContain('Stock');
    (items[0]!.querySelector('button') as HTMLButtonElement).click();
    harness.detectChanges();
    expect(page().textContent).toContain('Waiting for earnings');
  });

  it('answers for a list left behind are dropped, and nothing of it is kept', async () => {
    await answer('core', { success: true, list: LIST });
    page().querySelectorAll<HTMLButtonElement>('.chip')[1]!.click();
    const slowPrices = new Subject<PickPricesAnswer>();
    api.getStockPickPrices.mockReturnValueOnce(slowPrices);
    await harness.navigateByUrl('/app/community/c1/picks/swing');
    expect(api.getStockPickListView).toHaveBeenLastCalledWith('c1', 'swing');
    expect(api.markStockPickListRead).toHaveBeenLastCalledWith('c1', 'swing');
    await answer('core', { success: true, list: { ...LIST, name: 'Stale' } });
    expect(page().textContent).not.toContain('Stale');
    await answer('swing', { success: true, list: { ...LIST, name: 'Swing Trades' } });
    expect(text(page().querySelector('h1'))).toBe('Swing Trades');
    expect(shell.markPickListSeen.mock.calls).toEqual([['core'], ['swing']]);
    // The filter of the previous list is gone.
    expect(openCards()).toHaveLength(3);
    await harness.navigateByUrl('/app/community/c1/picks/core');
    api.getStockPickPrices.mockReturnValueOnce(new Subject<PickPricesAnswer>());
    await answer('core', { success: true, list: LIST });
    slowPrices.next({ success: true, prices: { NVDA: { lastPrice: 1 } } });
    slowPrices.complete();
    await settled();
    harness.detectChanges();
    expect(text(card('NVDA'))).not.toContain('Last');
    expect(card('NVDA')!.querySelector('.spinner')).not.toBeNull();
  });

  it.each([
    ['a refusal with its message', () => of({ success: false, message: 'This list is locked' }), 'This list is locked'],
    ['a refusal without message', () => of({ success: false }), 'Could not load stock picks'],
    ['a transport error', () => throwError(() => new HttpErrorResponse({ status: 500 })), 'Failed to load stock picks'],
  ] as const)('%s', async (_label, view, message) => {
    api.getStockPickListView.mockImplementation(view);
    await harness.navigateByUrl('/app/community/c1/picks/other');
    await settled();
    harness.detectChanges();
    expect(text(page().querySelector('[role="alert"]'))).toBe(message);
    expect(shell.markPickListSeen).not.toHaveBeenCalledWith('other');
  });

  it('without open positions no prices are asked for; failed prices leave "Last" and "P/L" out', async () => {
    await answer('core', { success: true, list: { ...LIST, openPositions: [] } });
    expect(api.getStockPickPrices).not.toHaveBeenCalled();
    expect(page().textContent).toContain('No open positions right now.');
    api.getStockPickPrices.mockReturnValue(throwError(() => new HttpErrorResponse({ status: 500 })));
    await harness.navigateByUrl('/app/community/c1/picks/next');
    await answer('next', { success: true, list: LIST });
    expect(text(card('NVDA'))).not.toContain('Last');
    expect(card('NVDA')!.querySelector('.pnl')).toBeNull();
  });

  it('a closed year opens on click and shows its cards with the signed change', async () => {
    await answer('core', { success: true, list: LIST });
    expect(page().querySelector('section[aria-labelledby="closed-heading"] article')).toBeNull();
    (page().querySelector('.year-toggle') as HTMLButtonElement).click();
    harness.detectChanges();
    const closed = page().querySelector('section[aria-labelledby="closed-heading"] article')!;
    expect(text(closed)).toContain('AAPL');
    expect(text(closed.querySelector('.change'))).toBe('-4.50%');
    expect(text(closed)).toContain('Exit: $9.55');
    expect(text(closed)).toContain('Size: 3%');
  });
});
