import { ChangeDetectionStrategy, Component, computed, inject, signal } from '@angular/core';
import { takeUntilDestroyed } from '@angular/core/rxjs-interop';
import { ActivatedRoute } from '@angular/router';
import { firstValueFrom } from 'rxjs';
import { settle } from '../../core/api/request-state';
import { ShellState } from '../../core/main/shell-state.service';
import { formatMarketPrice } from '../shared/price';
import { SCROLLING_PAGE_STYLES } from '../shared/scrolling-page-styles';
import { assetType } from './asset-types';
import { BadgeColour, ColourBadgeComponent } from './colour-badge.component';
import { GainTone, gainTone, signedPercent, unrealisedPercent } from './market-numbers';
import { ClosedPosition, OpenPosition, PickListView, PickListViewAnswer, PickPrice, WatchListItem, WatchPrice } from './member-tools-records';
import { MemberToolsApi } from './member-tools.api';
import { pickDate } from './pick-dates';
import { PickEntriesComponent } from './pick-entries.component';
import {
  closedEntryLabel,
  closedKey,
  openEntryLabel,
  readPickListView,
  typeChips,
  visibleClosedYears,
  visibleOpenPositions,
  watchKey,
} from './pick-list-rules';

const NOTICE = ' For informational purposes only. Not financial advice. Always do your own research before making investment decisions. ';

function toggled<T>(set: ReadonlySet<T>, value: T): ReadonlySet<T> {
  const next = new Set(set);
  if (!next.delete(value)) next.add(value);
  return next;
}

/**
 * A read-only pick list: open positions with last prices and unrealised gains, the watch list and
 * closed positions by year. Opening it marks it read, here and in the shell's sidebar.
 */
@Component({
  selector: 'app-stock-pick-list',
  imports: [ColourBadgeComponent, PickEntriesComponent],
  template: `
    <div class="page">
      @if (loading()) {
        <p class="state"><span class="spinner" aria-hidden="true"></span> Loading picks...</p>
      } @else if (error()) {
        <div class="nw-banner error" role="alert"><span>{{ error() }}</span></div>
      } @else if (list(); as view) {
        <header class="head">
          <h1>{{ view.name }}</h1>
          @if (view.description) {
            <p class="description">{{ view.description }}</p>
          }
          <p class="notice" role="note">{{ notice }}</p>
        </header>

        @if (chips().length > 0) {
          <div class="chips" role="group" aria-label="Asset types">
            @for (chip of chips(); track chip.type) {
              @let on = !hiddenTypes().has(chip.type);
              <button type="button" class="chip" [class.on]="on" [attr.aria-pressed]="on" (click)="toggleType(chip.type)">
                {{ chip.label }} <span class="chip-count">{{ chip.count }}</span>
              </button>
            }
          </div>
        }

        <section class="section" aria-labelledby="open-heading">
          <h2 id="open-heading">{{ ' Open Positions ' }}<span class="count">{{ visibleOpen().length }}</span></h2>
          @if (visibleOpen().length === 0) {
            <p class="empty">No open positions right now.</p>
          } @else {
            <div class="cards">
              @for (position of visibleOpen(); track position.ticker) {
                @let expanded = openExpanded().has(position.ticker);
                @let pnl = unrealised(position);
                @let updated = date(position.lastUpdated);
                <article class="card">
                  <button type="button" class="summary" [attr.aria-expanded]="expanded" (click)="toggleOpen(position.ticker)">
                    <span class="title-row">
                      <span class="ticker">{{ position.ticker }}</span>
                      @if (position.isShort) {
                        <app-colour-badge colour="red" label="SHORT" />
                      }
                      <app-colour-badge [colour]="badge(position.assetType)" [label]="label(position.assetType)" />
                    </span>
                    <span class="facts">
                      <span class="fact"><span class="fact-label">{{ openLabel(position) }}</span> \${{ price(position.avgEntryPrice) }}</span>
                      <span class="fact"><span class="fact-label">Size</span> {{ position.totalPositionSizePercent }}%</span>
                      @if (pricesLoading()) {
                        <span class="fact"><span class="spinner small" aria-label="Loading price"></span></span>
                      } @else if (lastPrice(position.ticker); as last) {
                        <span class="fact"><span class="fact-label">Last</span> \${{ price(last.lastPrice) }}</span>
                        @if (pnl !== null) {
                          <span class="fact"
                            ><span class="fact-label">P/L</span> <span class="pnl" [class]="tone(pnl)">{{ percent(pnl) }}</span></span
                          >
                        }
                      }
                      @if (view.showStopLoss && position.stopLossPrice != null) {
                        <span class="fact"><span class="fact-label">SL</span> \${{ price(position.stopLossPrice) }}</span>
                      }
                      <span class="fact"><span class="fact-label">Updated</span> <span [class.today]="updated.today">{{ updated.text }}</span></span>
                    </span>
                  </button>
                  @if (expanded) {
                    <app-pick-entries [entries]="position.entries" [showStopLoss]="view.showStopLoss" />
                  }
                </article>
              }
            </div>
          }
        </section>

        @if (watchLoading() || watchItems().length > 0) {
          <section class="section" aria-labelledby="watch-heading">
            <h2 id="watch-heading">
              {{ ' Watch List ' }}
              @if (watchLoading()) {
                <span class="spinner small" aria-label="Loading watch list"></span>
              } @else {
                <span class="count">{{ watchItems().length }}</span>
              }
            </h2>
            <div class="cards">
              @for (item of watchItems(); track item.id) {
                @let expanded = watchExpanded().has(watchKey(item.id));
                @let quote = watchPrice(item.ticker);
                <article class="card">
                  <button
                    type="button"
                    class="summary"
                    [class.static]="!item.notes"
                    [attr.aria-expanded]="item.notes ? expanded : null"
                    (click)="toggleWatch(item)"
                  >
                    <span class="title-row">
                      <span class="ticker">{{ item.ticker }}</span>
                      <app-colour-badge [colour]="badge(item.assetType)" [label]="label(item.assetType)" />
                    </span>
                    <span class="facts">
                      <span class="fact"
                        ><span class="fact-label">Last</span>
                        @if (watchPricesLoading()) {
                          <span class="spinner small" aria-label="Loading price"></span>
                        } @else if (quote) {
                          \${{ price(quote.lastPrice) }}
                        } @else {
                          N/A
                        }
                      </span>
                      @if (quote && !watchPricesLoading()) {
                        <span class="fact"
                          ><span class="fact-label">Change</span>
                          <span class="pnl" [class]="tone(quote.changePercent)">{{ percent(quote.changePercent) }}</span></span
                        >
                      }
                      <span class="fact"><span class="fact-label">Added</span> {{ item.daysAgoLabel }}</span>
                    </span>
                  </button>
                  @if (expanded && item.notes) {
                    <p class="watch-notes">{{ item.notes }}</p>
                  }
                </article>
              }
            </div>
          </section>
        }

        @if (visibleYears().length > 0) {
          <section class="section" aria-labelledby="closed-heading">
            <h2 id="closed-heading">{{ ' Closed Positions ' }}</h2>
            @for (group of visibleYears(); track group.year) {
              @let yearOpen = openYears().has(group.year);
              <div class="year">
                <button type="button" class="year-toggle" [attr.aria-expanded]="yearOpen" (click)="toggleYear(group.year)">
                  <span class="chevron" aria-hidden="true">{{ yearOpen ? '▾' : '▸' }}</span>
                  <span class="year-label">{{ group.year }}</span>
                  <span class="count">{{ group.positions.length }}</span>
                </button>
                @if (yearOpen) {
                  <div class="cards">
                    @for (position of group.positions; track key(position)) {
                      @let expanded = closedExpanded().has(key(position));
                      @let closed = date(position.dateClosed);
                      <article class="card">
                        <button type="button" class="summary" [attr.aria-expanded]="expanded" (click)="toggleClosed(position)">
                          <span class="title-row">
                            <span class="ticker">{{ position.ticker }}</span>
                            @if (position.isShort) {
                              <app-colour-badge colour="red" label="SHORT" />
                            }
                            <app-colour-badge [colour]="badge(position.assetType)" [label]="label(position.assetType)" />
                            <span class="change" [class]="tone(position.priceChangePercent)">{{ percent(position.priceChangePercent) }}</span>
                          </span>
                          <span class="facts">
                            <span class="fact"><span class="fact-label">{{ closedLabel(position) }}</span> \${{ price(position.avgEntryPrice) }}</span>
                            <span class="fact"><span class="fact-label">Exit:</span> \${{ price(position.avgExitPrice) }}</span>
                            <span class="fact"><span class="fact-label">Size:</span> {{ position.exitSizePercent }}%</span>
                            <span class="fact"><span class="fact-label">Closed:</span> <span [class.today]="closed.today">{{ closed.text }}</span></span>
                          </span>
                        </button>
                        @if (expanded) {
                          <app-pick-entries [entries]="position.entries" />
                        }
                      </article>
                    }
                  </div>
                }
              </div>
            }
          </section>
        }
      }
    </div>
  `,
  styles: `
    ${SCROLLING_PAGE_STYLES}
    :host {
      --gain: #22c55e;
      --loss: #ef4444;
    }
    /* The light theme needs darker shades to stay readable. */
    :host-context([data-theme='light']) {
      --gain: #15803d;
      --loss: #b91c1c;
    }
    .gain {
      color: var(--gain);
    }
    .loss {
      color: var(--loss);
    }
    .page {
      max-width: 1000px;
    }
    .state {
      color: var(--text-secondary);
    }
    .head h1 {
      margin: 0;
      font-size: 24px;
    }
    .description {
      margin: 6px 0 0;
      color: var(--text-secondary);
      overflow-wrap: anywhere;
    }
    .notice {
      margin: 12px 0 0;
      padding: 8px 12px;
      border-radius: 8px;
      background: rgba(234, 179, 8, 0.12);
      color: var(--text-secondary);
      font-size: 13px;
    }
    .chips {
      display: flex;
      flex-wrap: wrap;
      gap: 8px;
      margin-top: 16px;
    }
    .chip {
      display: inline-flex;
      align-items: center;
      gap: 6px;
      padding: 5px 12px;
      border-radius: 999px;
      border: 1px solid var(--border-color);
      background: transparent;
      color: var(--text-muted);
      cursor: pointer;
    }
    .chip.on {
      background: var(--bg-hover);
      color: var(--text-primary);
    }
    .chip-count {
      font-size: 12px;
      color: var(--text-secondary);
    }
    .section {
      margin-top: 24px;
    }
    h2 {
      display: flex;
      align-items: center;
      gap: 8px;
      margin: 0 0 12px;
      font-size: 18px;
    }
    .count {
      padding: 1px 8px;
      border-radius: 999px;
      background: var(--bg-hover);
      font-size: 12px;
      font-weight: 600;
      color: var(--text-secondary);
    }
    .empty {
      margin: 0;
      color: var(--text-secondary);
    }
    .cards {
      display: grid;
      grid-template-columns: repeat(auto-fill, minmax(280px, 1fr));
      gap: 12px;
    }
    /* The darker card keeps the loss red readable (about 4.6:1). */
    .card {
      background: var(--bg-secondary);
      border: 1px solid var(--border-color);
      border-radius: 12px;
      padding: 14px 16px;
    }
    .summary {
      display: flex;
      flex-direction: column;
      gap: 10px;
      width: 100%;
      padding: 0;
      border: none;
      background: none;
      color: inherit;
      text-align: left;
      cursor: pointer;
    }
    .summary.static {
      cursor: default;
    }
    .title-row {
      display: flex;
      align-items: center;
      gap: 8px;
      width: 100%;
    }
    .ticker {
      font-size: 17px;
      font-weight: 700;
    }
    .change {
      margin-left: auto;
      font-weight: 700;
    }
    .facts {
      display: flex;
      flex-wrap: wrap;
      gap: 6px 16px;
      font-size: 14px;
    }
    .fact {
      display: inline-flex;
      align-items: baseline;
      gap: 4px;
    }
    .fact-label {
      color: var(--text-secondary);
      font-size: 12px;
    }
    .pnl {
      font-weight: 700;
    }
    .today {
      color: var(--gain);
      font-weight: 700;
    }
    .spinner.small {
      width: 12px;
      height: 12px;
    }
    .watch-notes {
      margin: 10px 0 0;
      padding-top: 10px;
      border-top: 1px solid var(--border-color);
      color: var(--text-secondary);
      font-size: 13px;
      white-space: pre-wrap;
      overflow-wrap: anywhere;
    }
    .year + .year {
      margin-top: 8px;
    }
    .year-toggle {
      display: flex;
      align-items: center;
      gap: 8px;
      width: 100%;
      padding: 10px 12px;
      margin-bottom: 8px;
      border: 1px solid var(--border-color);
      border-radius: 8px;
      background: var(--bg-secondary);
      color: var(--text-primary);
      font-weight: 700;
      cursor: pointer;
    }
  `,
  changeDetection: ChangeDetectionStrategy.OnPush,
})
export class StockPickListPage {
  private readonly api = inject(MemberToolsApi);
  private readonly shell = inject(ShellState, { optional: true });

  protected readonly notice = NOTICE;
  protected readonly list = signal<PickListView | null>(null);
  protected readonly loading = signal(true);
  protected readonly error = signal('');
  protected readonly prices = signal<Readonly<Record<string, PickPrice>>>({});
  protected readonly pricesLoading = signal(false);
  protected readonly watchItems = signal<readonly WatchListItem[]>([]);
  protected readonly watchLoading = signal(false);
  protected readonly watchPrices = signal<Readonly<Record<string, WatchPrice>>>({});
  protected readonly watchPricesLoading = signal(false);
  protected readonly hiddenTypes = signal<ReadonlySet<number>>(new Set());
  protected readonly openYears = signal<ReadonlySet<number>>(new Set());
  protected readonly openExpanded = signal<ReadonlySet<string>>(new Set());
  protected readonly closedExpanded = signal<ReadonlySet<string>>(new Set());
  protected readonly watchExpanded = signal<ReadonlySet<string>>(new Set());

  protected readonly chips = computed(() => {
    const view = this.list();
    return view ? typeChips(view) : [];
  });
  protected readonly visibleOpen = computed(() => {
    const view = this.list();
    return view ? visibleOpenPositions(view, this.hiddenTypes()) : [];
  });
  protected readonly visibleYears = computed(() => {
    const view = this.list();
    return view ? visibleClosedYears(view, this.hiddenTypes()) : [];
  });

  private communityId = '';
  private listId = '';
  /** Every answer belongs to one opening of one list; answers for a list left behind are dropped. */
  private generation = 0;

  constructor() {
    inject(ActivatedRoute)
      .paramMap.pipe(takeUntilDestroyed())
      .subscribe((params) => {
        const id = params.get('id') ?? '';
        const listId = params.get('listId') ?? '';
        if (id === this.communityId && listId === this.listId) return;
        this.communityId = id;
        this.listId = listId;
        this.open();
      });
  }

  private open(): void {
    const generation = ++this.generation;
    const id = this.communityId;
    const listId = this.listId;
    this.list.set(null);
    this.error.set('');
    this.prices.set({});
    this.pricesLoading.set(false);
    this.watchItems.set([]);
    this.watchPrices.set({});
    this.watchPricesLoading.set(false);
    this.hiddenTypes.set(new Set());
    this.openYears.set(new Set());
    this.openExpanded.set(new Set());
    this.closedExpanded.set(new Set());
    this.watchExpanded.set(new Set());
    void this.loadList(id, listId, generation);
    // Reading is recorded whatever the page does with the answer.
    this.api.markStockPickListRead(id, listId).subscribe({ error: () => undefined });
    void this.loadWatchList(id, listId, generation);
  }

  private async loadList(id: string, listId: string, generation: number): Promise<void> {
    this.loading.set(true);
    let answer: PickListViewAnswer;
    try {
      answer = await firstValueFrom(this.api.getStockPickListView(id, listId));
    } catch {
      if (generation !== this.generation) return;
      this.loading.set(false);
      this.error.set('Failed to load stock picks');
      return;
    }
    if (generation !== this.generation) return;
    this.loading.set(false);
    if (answer?.success !== true || !answer.list) {
      this.error.set(answer?.message || 'Could not load stock picks');
      return;
    }
    const view = readPickListView(answer.list);
    this.list.set(view);
    this.shell?.markPickListSeen(listId);
    if (view.openPositions.length > 0) void this.loadPrices(id, listId, generation);
  }

  private async loadPrices(id: string, listId: string, generation: number): Promise<void> {
    this.pricesLoading.set(true);
    const outcome = await settle(this.api.getStockPickPrices(id, listId), (answer) => answer.prices ?? {}, { fallback: '' });
    if (generation !== this.generation) return;
    this.pricesLoading.set(false);
    if (outcome.ok) this.prices.set(outcome.value);
  }

  private async loadWatchList(id: string, listId: string, generation: number): Promise<void> {
    this.watchLoading.set(true);
    const outcome = await settle(this.api.getWatchList(id, listId), (answer) => (Array.isArray(answer.items) ? answer.items : []), { fallback: '' });
    if (generation !== this.generation) return;
    this.watchLoading.set(false);
    if (!outcome.ok) return;
    this.watchItems.set(outcome.value);
    if (outcome.value.length === 0) return;
    this.watchPricesLoading.set(true);
    const quotes = await settle(this.api.getWatchListPrices(id, listId), (answer) => answer.prices ?? {}, { fallback: '' });
    if (generation !== this.generation) return;
    this.watchPricesLoading.set(false);
    if (quotes.ok) this.watchPrices.set(quotes.value);
  }

  protected toggleType(type: number): void {
    this.hiddenTypes.update((hidden) => toggled(hidden, type));
  }

  protected toggleYear(year: number): void {
    this.openYears.update((years) => toggled(years, year));
  }

  protected toggleOpen(ticker: string): void {
    this.openExpanded.update((keys) => toggled(keys, ticker));
  }

  protected toggleClosed(position: ClosedPosition): void {
    this.closedExpanded.update((keys) => toggled(keys, closedKey(position)));
  }

  protected toggleWatch(item: WatchListItem): void {
    if (!item.notes) return;
    this.watchExpanded.update((keys) => toggled(keys, watchKey(item.id)));
  }

  protected lastPrice(ticker: string): PickPrice | null {
    const quote = this.prices()[ticker];
    return quote && Number.isFinite(quote.lastPrice) ? quote : null;
  }

  protected watchPrice(ticker: string): WatchPrice | null {
    const quote = this.watchPrices()[ticker];
    return quote && Number.isFinite(quote.lastPrice) ? quote : null;
  }

  protected unrealised(position: OpenPosition): number | null {
    return unrealisedPercent(position.isShort, position.avgEntryPrice, this.lastPrice(position.ticker)?.lastPrice);
  }

  protected key(position: ClosedPosition): string {
    return closedKey(position);
  }

  protected watchKey(itemId: string): string {
    return watchKey(itemId);
  }

  protected openLabel(position: OpenPosition): string {
    return openEntryLabel(position);
  }

  protected closedLabel(position: ClosedPosition): string {
    return closedEntryLabel(position);
  }

  protected label(type: number): string {
    return assetType(type).label;
  }

  protected badge(type: number): BadgeColour {
    return assetType(type).badge;
  }

  protected price(value: number): string {
    return formatMarketPrice(value);
  }

  protected percent(value: number): string {
    return signedPercent(value);
  }

  protected tone(value: number): GainTone {
    return gainTone(value);
  }

  protected date(iso: string) {
    return pickDate(iso);
  }
}
