import { ChangeDetectionStrategy, Component, computed, effect, inject, signal, untracked } from '@angular/core';
import { toSignal } from '@angular/core/rxjs-interop';
import { ActivatedRoute, Router } from '@angular/router';
import { map } from 'rxjs';
import { settle } from '../../core/api/request-state';
import { ShellDialogs } from '../../core/main/shell-dialogs.service';
import { ShellState } from '../../core/main/shell-state.service';
import { assetType } from '../../community/member-tools/asset-types';
import { ColourBadgeComponent } from '../../community/member-tools/colour-badge.component';
import { gainTone, signedPercent, unrealisedPercent } from '../../community/member-tools/market-numbers';
import { MemberToolsApi } from '../../community/member-tools/member-tools.api';
import { WatchListItem } from '../../community/member-tools/member-tools-records';
import { pickDate } from '../../community/member-tools/pick-dates';
import { actionLabel } from '../../community/member-tools/pick-list-rules';
import { formatMarketPrice } from '../../community/shared/price';
import { AdminOpenPosition, AdminPickEntry, PickListDetail } from './stock-alert-records';
import { FORM_ASSET_TYPES, lastPriceText, mediumDate, pickBody, plText, positionCountText, typedNumber, updatedText } from './stock-alert-rules';
import { StockAlertsApi } from './stock-alerts.api';
import { FORM_FIELD_STYLES, READABLE_DANGER_STYLES } from '../shared/creator-tool-styles';

type PickDialog =
  | { kind: 'new'; fromWatch: WatchListItem | null }
  | { kind: 'action'; action: 1 | 2 | 3; position: AdminOpenPosition }
  | { kind: 'edit'; entry: AdminPickEntry; position: { ticker: string; assetType: number; isShort: boolean } };

const ACTION_TITLES: Record<1 | 2 | 3, string> = { 1: 'Add to Position', 2: 'Trim', 3: 'Close Position' };

@Component({
  selector: 'app-stock-alert-detail',
  imports: [ColourBadgeComponent],
  template: `
    <div class="stock-page">
      <button type="button" class="nw-button small back" (click)="back()"> Back </button>
      <h1>{{ detail()?.name ?? '' }}</h1>
      @if (loadError()) {
        <div class="nw-banner error" role="alert">{{ loadError() }}</div>
      }
      @if (loading()) {
        <p class="state" role="status">Loading...</p>
      } @else if (detail(); as list) {
        <section class="section" aria-labelledby="open-title">
          <div class="section-head">
            <h2 id="open-title"> Open Positions <span class="count">{{ list.openPositions.length }}</span></h2>
            <button type="button" class="nw-button primary small" (click)="openNew(null)">+ New Position</button>
          </div>
          @if (list.openPositions.length === 0) {
            <p class="state">No open positions</p>
          } @else {
            <div class="nw-admin-table">
              <table>
                <thead>
                  <tr><th scope="col">Ticker</th><th scope="col">Type</th><th scope="col">Avg Entry</th><th scope="col">Last Price</th><th scope="col">P/L</th><th scope="col">Stop Loss</th><th scope="col">Size %</th><th scope="col">Updated</th><th scope="col">Actions</th></tr>
                </thead>
                <tbody>
                  @for (position of list.openPositions; track position.ticker) {
                    <tr class="position-row" [attr.data-ticker]="position.ticker" (click)="toggleExpanded(position.ticker)">
                      <td><span class="ticker">{{ position.ticker }}</span>@if (position.isShort) {<app-colour-badge class="short" label="SHORT" colour="red" />}</td>
                      <td><app-colour-badge [label]="type(position.assetType).label" [colour]="type(position.assetType).badge" /></td>
                      <td>\${{ price(position.avgEntryPrice) }}</td>
                      <td class="last">{{ last(position.ticker) }}</td>
                      <td [class]="'pl ' + plTone(position)">{{ pl(position) }}</td>
                      <td>{{ position.stopLossPrice != null ? '$' + price(position.stopLossPrice) : '—' }}</td>
                      <td>{{ position.totalPositionSizePercent }}%</td>
                      <td>{{ updated(position.lastUpdated) }}</td>
                      <td class="actions">
                        <div class="action-buttons">
                          <button type="button" class="nw-button small" (click)="$event.stopPropagation(); openAction(1, position)">Add</button>
                          <button type="button" class="nw-button small" (click)="$event.stopPropagation(); openAction(2, position)">Trim</button>
                          <button type="button" class="nw-button small" (click)="$event.stopPropagation(); openAction(3, position)">Close</button>
                        </div>
                      </td>
                    </tr>
                    @if (expanded().has(position.ticker)) {
                      <tr class="entries-row">
                        <td colspan="9">
                          @for (entry of position.entries; track entry.pickId) {
                            <div class="entry">
                              <span class="nw-tone-badge blue">{{ action(entry.action) }}</span>
                              <span>\${{ price(entry.price) }}</span>
                              <span>Size: {{ entry.positionSizePercent }}%</span>
                              <span>{{ entryDate(entry.createdAt) }}</span>
                              <button type="button" class="nw-button small" (click)="openEdit(entry, position)">Edit</button>
                              <button type="button" class="nw-button small danger" (click)="removeEntry(entry)">Delete</button>
                              @if (entry.notes) {
                                <p class="notes">{{ entry.notes }}</p>
                              }
                            </div>
                          }
                        </td>
                      </tr>
                    }
                  }
                </tbody>
              </table>
            </div>
          }
        </section>

        <section class="section" aria-labelledby="watch-title">
          <div class="section-head">
            <h2 id="watch-title"> Watch List <span class="count">{{ watch().length }}</span></h2>
            <button type="button" class="nw-button small" (click)="toggleWatchForm()">{{ watchFormOpen() ? 'Cancel' : '+ Add' }}</button>
          </div>
          @if (watchFormOpen()) {
            <div class="watch-form">
              <input class="nw-input" name="watchTicker" placeholder="Ticker (e.g. AAPL)" maxlength="15" [value]="watchTicker()" (input)="watchTicker.set($any($event.target).value.toUpperCase())" />
              <select class="nw-input" name="watchType" aria-label="Asset type" (change)="watchType.set(+$any($event.target).value)">
                @for (type of assetTypes; track type.value) {
                  <option [value]="type.value" [selected]="type.value === watchType()">{{ type.label }}</option>
                }
              </select>
              <input class="nw-input" name="watchNotes" placeholder="Notes" maxlength="1000" [value]="watchNotes()" (input)="watchNotes.set($any($event.target).value)" />
              <button type="button" class="nw-button primary small" [disabled]="addingWatch()" (click)="addWatch()">Add</button>
            </div>
            @if (watchError()) {
              <p class="form-error" role="alert">{{ watchError() }}</p>
            }
          }
          @if (watch().length === 0) {
            <p class="state">No items on watch list.</p>
          } @else {
            <div class="nw-admin-table">
              <table>
                <thead>
                  <tr><th scope="col">Ticker</th><th scope="col">Type</th><th scope="col">Last Price</th><th scope="col">Change</th><th scope="col">Added</th><th scope="col">Actions</th></tr>
                </thead>
                <tbody>
                  @for (item of watch(); track item.id) {
                    <tr class="watch-row" [attr.data-ticker]="item.ticker">
                      <td>
                        <span class="ticker">{{ item.ticker }}</span>
                        @if (notesEditing() === item.id) {
                          <span class="watch-form">
                            <input class="nw-input" aria-label="Notes" [value]="notesDraft()" (input)="notesDraft.set($any($event.target).value)" />
                            <button type="button" class="nw-button small" (click)="saveNotes(item)">Save</button>
                            <button type="button" class="nw-button small" (click)="notesEditing.set(null)">Cancel</button>
                          </span>
                        } @else {
                          <button type="button" class="subline link" (click)="editNotes(item)">{{ item.notes || 'No notes' }}</button>
                        }
                      </td>
                      <td><app-colour-badge [label]="type(item.assetType).label" [colour]="type(item.assetType).badge" /></td>
                      <td>{{ watchLast(item.ticker) }}</td>
                      <td [class]="watchChangeTone(item.ticker)">{{ watchChange(item.ticker) }}</td>
                      <td>{{ item.daysAgoLabel }}</td>
                      <td class="actions">
                        <button type="button" class="nw-button small" (click)="openNew(item)">Open</button>
                        <button type="button" class="nw-button small danger" [attr.aria-label]="'Remove ' + item.ticker" (click)="removeWatch(item)">✕</button>
                      </td>
                    </tr>
                  }
                </tbody>
              </table>
            </div>
          }
        </section>

        <section class="section" aria-labelledby="closed-title">
          <h2 id="closed-title"> Closed Positions </h2>
          @if (list.closedPositionsByYear.length === 0) {
            <p class="state">No closed positions yet</p>
          }
          @for (year of list.closedPositionsByYear; track year.year) {
            <details class="year">
              <summary>{{ year.year }} <span class="count">{{ count(year.positions.length) }}</span></summary>
              <div class="nw-admin-table">
                <table>
                  <thead>
                    <tr><th scope="col">Ticker</th><th scope="col">Type</th><th scope="col">Entry</th><th scope="col">Exit</th><th scope="col">Size</th><th scope="col">% Change</th><th scope="col">Closed</th></tr>
                  </thead>
                  <tbody>
                    @for (position of year.positions; track $index) {
                      <tr>
                        <td><span class="ticker">{{ position.ticker }}</span>@if (position.isShort) {<app-colour-badge class="short" label="SHORT" colour="red" />}</td>
                        <td><app-colour-badge [label]="type(position.assetType).label" [colour]="type(position.assetType).badge" /></td>
                        <td>\${{ price(position.avgEntryPrice) }}</td>
                        <td>\${{ price(position.avgExitPrice) }}</td>
                        <td>{{ position.exitSizePercent }}%</td>
                        <td [class]="tone(position.priceChangePercent)">{{ percent(position.priceChangePercent) }}</td>
                        <td>{{ closed(position.dateClosed) }}</td>
                      </tr>
                    }
                  </tbody>
                </table>
              </div>
            </details>
          }
        </section>
      }

      @if (dialog(); as open) {
        <div class="nw-dialog-backdrop">
          <div class="dialog" role="dialog" aria-modal="true" aria-labelledby="pick-dialog-title">
            <h2 id="pick-dialog-title">{{ dialogTitle() }}</h2>
            @if (open.kind === 'new') {
              <label class="field"><span>Ticker</span><input class="nw-input" name="ticker" maxlength="15" [value]="ticker()" (input)="ticker.set($any($event.target).value.toUpperCase())" /></label>
            }
            <label class="field"><span>{{ open.kind === 'new' ? 'Entry Price' : 'Price' }}</span><input class="nw-input" name="price" type="number" min="0" step="any" [value]="priceText()" (input)="priceText.set($any($event.target).value)" /></label>
            @if (open.kind === 'new') {
              <label class="field">
                <span>Asset Type</span>
                <select class="nw-input" name="assetType" (change)="formType.set(+$any($event.target).value)">
                  @for (type of assetTypes; track type.value) {
                    <option [value]="type.value" [selected]="type.value === formType()">{{ type.label }}</option>
                  }
                </select>
              </label>
            }
            <label class="field"><span>Position Size %</span><input class="nw-input" name="size" type="number" min="0" max="100" step="any" [value]="sizeText()" (input)="sizeText.set($any($event.target).value)" /></label>
            @if (open.kind === 'new') {
              <label class="choice"><input type="checkbox" name="isShort" [checked]="isShort()" (change)="isShort.set($any($event.target).checked)" /> Short Position</label>
            }
            <label class="field"><span>Stop Loss (optional)</span><input class="nw-input" name="stopLoss" type="number" min="0" step="any" [value]="stopLossText()" (input)="stopLossText.set($any($event.target).value)" /></label>
            <label class="field"><span>Notes (optional)</span><textarea class="nw-input" name="notes" rows="2" maxlength="1000" [value]="notesText()" (input)="notesText.set($any($event.target).value)"></textarea></label>
            @if (dialogError()) {
              <p class="form-error" role="alert">{{ dialogError() }}</p>
            }
            <div class="dialog-actions">
              <button type="button" class="nw-button" (click)="dialog.set(null)">Cancel</button>
              <button type="button" class="nw-button primary" [disabled]="!canSave()" (click)="savePick()">{{ saving() ? 'Saving...' : 'Save' }}</button>
            </div>
          </div>
        </div>
      }
    </div>
  `,
  styleUrls: ['./stock-alerts.css'],
  styles: [FORM_FIELD_STYLES, READABLE_DANGER_STYLES],
  changeDetection: ChangeDetectionStrategy.OnPush,
})
export class StockAlertDetailPage {
  private readonly api = inject(StockAlertsApi);
  private readonly tools = inject(MemberToolsApi);
  private readonly shell = inject(ShellState);
  private readonly dialogs = inject(ShellDialogs);
  private readonly router = inject(Router);
  private readonly listId = toSignal(inject(ActivatedRoute).paramMap.pipe(map((params) => params.get('listId') ?? '')), { initialValue: '' });

  protected readonly detail = signal<PickListDetail | null>(null);
  protected readonly loading = signal(true);
  protected readonly loadError = signal('');
  protected readonly prices = signal<Record<string, { lastPrice: number }>>({});
  protected readonly watch = signal<WatchListItem[]>([]);
  protected readonly watchPrices = signal<Record<string, { lastPrice: number; changePercent: number }>>({});
  protected readonly expanded = signal<ReadonlySet<string>>(new Set());
  protected readonly watchFormOpen = signal(false);
  protected readonly watchTicker = signal('');
  protected readonly watchType = signal(0);
  protected readonly watchNotes = signal('');
  protected readonly watchError = signal('');
  protected readonly addingWatch = signal(false);
  protected readonly notesEditing = signal<string | null>(null);
  protected readonly notesDraft = signal('');
  protected readonly dialog = signal<PickDialog | null>(null);
  protected readonly ticker = signal('');
  protected readonly priceText = signal('');
  protected readonly sizeText = signal('');
  protected readonly stopLossText = signal('');
  protected readonly notesText = signal('');
  protected readonly formType = signal(0);
  protected readonly isShort = signal(false);
  protected readonly saving = signal(false);
  protected readonly dialogError = signal('');
  protected readonly assetTypes = FORM_ASSET_TYPES;
  protected readonly dialogTitle = computed(() => {
    const open = this.dialog();
    if (!open) return '';
    if (open.kind === 'new') return 'New Position';
    if (open.kind === 'action') return ACTION_TITLES[open.action];
    return `Edit ${actionLabel(open.entry.action)} Entry`;
  });
  protected readonly canSave = computed(() => {
    const open = this.dialog();
    if (!open || this.saving() || typedNumber(this.priceText()) === null) return false;
    if (open.kind === 'new') return this.ticker().trim() !== '' && typedNumber(this.sizeText()) !== null;
    return true;
  });
  protected readonly type = assetType;
  protected readonly price = formatMarketPrice;
  protected readonly action = actionLabel;
  protected readonly percent = signedPercent;
  protected readonly tone = gainTone;
  protected readonly updated = (value: string) => updatedText(value);
  protected readonly closed = mediumDate;
  protected readonly count = positionCountText;
  protected readonly entryDate = (value: string) => pickDate(value).text;

  private communityId: string | undefined;
  private loadNumber = 0;

  constructor() {
    // Waits for the selection, which a reload reads only after opening; a new list id reloads.
    effect(() => {
      const communityId = this.shell.selectedAdminCommunity()?.id;
      const listId = this.listId();
      untracked(() => {
        if (!communityId || !listId) return;
        this.communityId = communityId;
        void this.load();
      });
    });
  }

  protected back(): void {
    void this.router.navigate(['/app/admin/stock-alerts']);
  }

  protected last(ticker: string): string {
    return lastPriceText(this.prices()[ticker]?.lastPrice);
  }

  protected pl(position: AdminOpenPosition): string {
    return plText(position.isShort, position.avgEntryPrice, this.prices()[position.ticker]?.lastPrice);
  }

  protected plTone(position: AdminOpenPosition): string {
    const value = unrealisedPercent(position.isShort, position.avgEntryPrice, this.prices()[position.ticker]?.lastPrice);
    return value === null ? '' : gainTone(value);
  }

  protected watchLast(ticker: string): string {
    return lastPriceText(this.watchPrices()[ticker]?.lastPrice);
  }

  protected watchChange(ticker: string): string {
    const change = this.watchPrices()[ticker]?.changePercent;
    return change == null ? '—' : signedPercent(change);
  }

  protected watchChangeTone(ticker: string): string {
    const change = this.watchPrices()[ticker]?.changePercent;
    return change == null ? '' : gainTone(change);
  }

  protected toggleExpanded(ticker: string): void {
    const next = new Set(this.expanded());
    if (next.has(ticker)) next.delete(ticker);
    else next.add(ticker);
    this.expanded.set(next);
  }

  protected openNew(fromWatch: WatchListItem | null): void {
    this.fillForm({ ticker: fromWatch?.ticker ?? '', type: fromWatch?.assetType ?? 0, size: '', stopLoss: '', notes: fromWatch?.notes ?? '' });
    this.dialog.set({ kind: 'new', fromWatch });
  }

  protected openAction(action: 1 | 2 | 3, position: AdminOpenPosition): void {
    // A close takes the whole position by default; the stop loss starts as the position's.
    this.fillForm({
      ticker: position.ticker,
      type: position.assetType,
      size: action === 3 ? String(position.totalPositionSizePercent) : '',
      stopLoss: position.stopLossPrice != null ? String(position.stopLossPrice) : '',
      notes: '',
    });
    this.dialog.set({ kind: 'action', action, position });
  }

  protected openEdit(entry: AdminPickEntry, position: AdminOpenPosition): void {
    this.fillForm({
      ticker: position.ticker,
      type: position.assetType,
      size: String(entry.positionSizePercent),
      stopLoss: entry.stopLossPrice != null ? String(entry.stopLossPrice) : '',
      notes: entry.notes ?? '',
    });
    this.priceText.set(String(entry.price));
    this.dialog.set({ kind: 'edit', entry, position: { ticker: position.ticker, assetType: position.assetType, isShort: position.isShort } });
  }

  protected async savePick(): Promise<void> {
    const communityId = this.communityId;
    const listId = this.listId();
    const open = this.dialog();
    const price = typedNumber(this.priceText());
    if (!communityId || !open || price === null || !this.canSave()) return;
    const common = { price, size: this.sizeText(), notes: this.notesText(), stopLoss: this.stopLossText() };
    const body =
      open.kind === 'new'
        ? pickBody({ ...common, ticker: this.ticker(), assetType: this.formType(), action: 0, isShort: this.isShort() })
        : open.kind === 'action'
          ? pickBody({ ...common, ticker: open.position.ticker, assetType: open.position.assetType, action: open.action, isShort: open.position.isShort })
          : pickBody({ ...common, ticker: open.position.ticker, assetType: open.position.assetType, action: open.entry.action, isShort: open.position.isShort });
    this.saving.set(true);
    this.dialogError.set('');
    const call = open.kind === 'edit' ? this.api.updateStockPick(communityId, open.entry.pickId, body) : this.api.createStockPick(communityId, listId, body);
    const outcome = await settle(call, () => true, { fallback: 'Failed to save the pick' });
    this.saving.set(false);
    if (communityId !== this.communityId || listId !== this.listId()) return;
    if (!outcome.ok) {
      this.dialogError.set(outcome.message);
      return;
    }
    this.dialog.set(null);
    // The watch item goes only once its position exists.
    if (open.kind === 'new' && open.fromWatch) {
      const removed = await settle(this.tools.removeWatchListItem(communityId, listId, open.fromWatch.id), () => true, { fallback: '' });
      if (removed.ok) this.watch.set(this.watch().filter((item) => item.id !== open.fromWatch!.id));
    }
    void this.load();
  }

  protected async removeEntry(entry: AdminPickEntry): Promise<void> {
    const communityId = this.communityId;
    if (!communityId) return;
    const choice = await this.dialogs.openConfirm('Delete Entry', 'Are you sure you want to delete this pick entry?');
    if (choice !== 'delete') return;
    const outcome = await settle(this.api.deleteStockPick(communityId, entry.pickId), () => true, { fallback: 'Failed to delete the entry' });
    if (communityId !== this.communityId) return;
    if (!outcome.ok) {
      this.loadError.set(outcome.message);
      return;
    }
    void this.load();
  }

  protected toggleWatchForm(): void {
    this.watchFormOpen.set(!this.watchFormOpen());
    this.watchTicker.set('');
    this.watchNotes.set('');
    this.watchType.set(0);
    this.watchError.set('');
  }

  protected async addWatch(): Promise<void> {
    const communityId = this.communityId;
    const listId = this.listId();
    const ticker = this.watchTicker().trim().toUpperCase();
    if (!communityId || this.addingWatch()) return;
    if (ticker === '') {
      this.watchError.set('Enter a ticker symbol');
      return;
    }
    const notes = this.watchNotes().trim();
    this.addingWatch.set(true);
    this.watchError.set('');
    const outcome = await settle(
      this.tools.addWatchListItem(communityId, listId, { ticker, assetType: this.watchType(), ...(notes ? { notes } : {}) }),
      (answer) => answer.item,
      { fallback: 'Failed to add', errorFallback: 'Failed to add item' },
    );
    this.addingWatch.set(false);
    if (communityId !== this.communityId || listId !== this.listId()) return;
    if (!outcome.ok || !outcome.value) {
      this.watchError.set(outcome.ok ? 'Failed to add' : outcome.message);
      return;
    }
    this.watch.set([outcome.value, ...this.watch()]);
    this.watchFormOpen.set(false);
    void this.loadWatchPrices(communityId, listId, this.loadNumber);
  }

  protected editNotes(item: WatchListItem): void {
    this.notesDraft.set(item.notes ?? '');
    this.notesEditing.set(item.id);
  }

  protected async saveNotes(item: WatchListItem): Promise<void> {
    const communityId = this.communityId;
    const listId = this.listId();
    if (!communityId) return;
    const outcome = await settle(this.tools.updateWatchListItem(communityId, listId, item.id, this.notesDraft().trim()), (answer) => answer.item, { fallback: '' });
    if (communityId !== this.communityId || listId !== this.listId()) return;
    this.notesEditing.set(null);
    if (outcome.ok && outcome.value) this.watch.set(this.watch().map((entry) => (entry.id === item.id ? outcome.value! : entry)));
  }

  protected async removeWatch(item: WatchListItem): Promise<void> {
    const communityId = this.communityId;
    const listId = this.listId();
    if (!communityId) return;
    const outcome = await settle(this.tools.removeWatchListItem(communityId, listId, item.id), () => true, { fallback: '' });
    if (outcome.ok && communityId === this.communityId && listId === this.listId()) this.watch.set(this.watch().filter((entry) => entry.id !== item.id));
  }

  private fillForm(fields: { ticker: string; type: number; size: string; stopLoss: string; notes: string }): void {
    this.ticker.set(fields.ticker);
    this.formType.set(fields.type);
    this.priceText.set('');
    this.sizeText.set(fields.size);
    this.stopLossText.set(fields.stopLoss);
    this.notesText.set(fields.notes);
    this.isShort.set(false);
    this.dialogError.set('');
  }

  private async load(): Promise<void> {
    const communityId = this.communityId;
    const listId = this.listId();
    const number = ++this.loadNumber;
    if (!communityId || !listId) return;
    const first = this.detail() === null;
    this.loading.set(first);
    this.loadError.set('');
    const [detail, watch] = await Promise.all([
      settle(this.api.getStockPickListDetail(communityId, listId), (answer) => answer.list, { fallback: 'Failed to load the list' }),
      settle(this.tools.getWatchList(communityId, listId), (answer) => answer.items ?? [], { fallback: '' }),
    ]);
    // An answer for a list left meanwhile is dropped.
    if (number !== this.loadNumber) return;
    this.loading.set(false);
    if (!detail.ok || !detail.value) {
      this.loadError.set(detail.ok ? 'Failed to load the list' : detail.message);
      return;
    }
    this.detail.set(detail.value);
    if (watch.ok) this.watch.set(watch.value);
    if (detail.value.openPositions.length > 0) {
      const prices = await settle(this.tools.getStockPickPrices(communityId, listId), (answer) => answer.prices ?? {}, { fallback: '' });
      if (number === this.loadNumber && prices.ok) this.prices.set(prices.value);
    }
    if (this.watch().length > 0) void this.loadWatchPrices(communityId, listId, number);
  }

  private async loadWatchPrices(communityId: string, listId: string, number: number): Promise<void> {
    const prices = await settle(this.tools.getWatchListPrices(communityId, listId), (answer) => answer.prices ?? {}, { fallback: '' });
    if (number === this.loadNumber && prices.ok) this.watchPrices.set(prices.value);
  }
}
