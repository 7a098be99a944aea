import { ChangeDetectionStrategy, Component, effect, inject, OnDestroy, signal, untracked } from '@angular/core';
import { Router } from '@angular/router';
import { settle } from '../../core/api/request-state';
import { ShellDialogs } from '../../core/main/shell-dialogs.service';
import { ShellState } from '../../core/main/shell-state.service';
import { CheckoutApi } from '../../community/checkout/checkout.api';
import { AdminChatRoom, ChatRoomAdminApi } from '../chat-rooms/chat-room-admin.api';
import { accessProblem } from '../shared/access-choice';
import { readAccessPlans } from '../shared/access-plans';
import { AccessPlan, AccessSelectorComponent } from '../shared/access-selector.component';
import { confirmedDelete } from '../shared/confirmed-delete';
import { CopyIdButtonComponent } from '../shared/copy-id-button.component';
import { PickList } from './stock-alert-records';
import { listBody } from './stock-alert-rules';
import { StockAlertsApi } from './stock-alerts.api';
import { FORM_FIELD_STYLES, READABLE_DANGER_STYLES } from '../shared/creator-tool-styles';

@Component({
  selector: 'app-stock-alerts',
  imports: [AccessSelectorComponent, CopyIdButtonComponent],
  template: `
    <div class="stock-page">
      <header class="head">
        <h1>Stock Alerts</h1>
        <button type="button" class="nw-button primary" (click)="openCreate()">+ New List</button>
      </header>
      @if (notice()) {
        <div class="nw-banner success" role="status">{{ notice() }}</div>
      }
      @if (loading()) {
        <p class="state" role="status">Loading...</p>
      } @else if (lists().length === 0) {
        <p class="state empty">No stock pick lists yet. Create one to start sharing picks with your members.</p>
      } @else {
        <div class="nw-admin-table">
          <table>
            <thead>
              <tr><th scope="col">Name</th><th scope="col">Access</th><th scope="col">Status</th><th scope="col">Open</th><th scope="col">Closed</th><th scope="col">Notifications</th><th scope="col"><span class="visually-hidden">Actions</span></th></tr>
            </thead>
            <tbody>
              @for (list of lists(); track list.id) {
                <tr class="list-row" (click)="open(list)">
                  <td>
                    <span class="name">{{ list.name }}</span>
                    <app-copy-id-button [id]="list.id" [label]="'Copy the id of ' + list.name" (click)="$event.stopPropagation()" />
                    @if (list.description) {
                      <small class="subline">{{ list.description }}</small>
                    }
                  </td>
                  <td>
                    @if (list.isFree === true) {
                      <span class="nw-tone-badge green">Free</span>
                    } @else {
                      <span class="nw-tone-badge orange" [title]="planNames(list)">Premium</span>
                    }
                  </td>
                  <td><span [class]="'nw-tone-badge ' + (list.status === 1 ? 'green' : 'yellow')">{{ list.status === 1 ? 'Published' : 'Draft' }}</span></td>
                  <td>{{ list.openPositionCount }}</td>
                  <td>{{ list.closedPositionCount }}</td>
                  <td class="notify">
                    @if (list.notifyInApp) {
                      <span class="nw-tone-badge blue">In-App</span>
                    }
                    @if (list.notifyChatRoomIds.length > 0) {
                      <span class="nw-tone-badge blue">Chat</span>
                    }
                  </td>
                  <td class="actions">
                    <button type="button" class="nw-button small" (click)="$event.stopPropagation(); openEdit(list)">Edit</button>
                    <button type="button" class="nw-button small danger" (click)="$event.stopPropagation(); remove(list)">Delete</button>
                  </td>
                </tr>
              }
            </tbody>
          </table>
        </div>
      }

      @if (editing()) {
        <div class="nw-dialog-backdrop">
          <div class="dialog" role="dialog" aria-modal="true" aria-labelledby="list-dialog-title">
            <h2 id="list-dialog-title">{{ editingId() ? 'Edit List' : 'New List' }}</h2>
            <label class="field"><span>Name</span><input class="nw-input" name="listName" maxlength="200" [value]="name()" (input)="name.set($any($event.target).value)" /></label>
            <label class="field"><span>Description (optional)</span><textarea class="nw-input" name="listDescription" rows="2" maxlength="2000" [value]="description()" (input)="description.set($any($event.target).value)"></textarea></label>
            <label class="field">
              <span>Status</span>
              <select class="nw-input" name="listStatus" (change)="status.set(+$any($event.target).value)">
                <option value="0" [selected]="status() === 0">Draft</option>
                <option value="1" [selected]="status() === 1">Published</option>
              </select>
            </label>
            <app-access-selector [plans]="plans()" [(isFree)]="isFree" [(selectedPlanIds)]="planIds" [showValidation]="showValidation()" />
            <label class="choice"><input type="checkbox" [checked]="notifyInApp()" (change)="notifyInApp.set($any($event.target).checked)" /> Notify members in-app on new picks</label>
            <label class="choice"><input type="checkbox" [checked]="showStopLoss()" (change)="showStopLoss.set($any($event.target).checked)" /> Show stop loss on member view</label>
            <fieldset class="rooms">
              <legend>Post alerts to chat rooms</legend>
              @for (room of rooms(); track room.id) {
                <label class="choice"><input type="checkbox" [checked]="roomIds().includes(room.id)" (change)="toggleRoom(room.id)" /> #{{ room.name }}</label>
              } @empty {
                <p class="state">No chat rooms available</p>
              }
            </fieldset>
            @if (saveError()) {
              <p class="form-error" role="alert">{{ saveError() }}</p>
            }
            <div class="dialog-actions">
              <button type="button" class="nw-button" (click)="editing.set(false)">Cancel</button>
              <button type="button" class="nw-button primary" [disabled]="saving() || name().trim() === ''" (click)="save()">{{ saving() ? 'Saving...' : 'Save' }}</button>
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
export class StockAlertsPage implements OnDestroy {
  private readonly api = inject(StockAlertsApi);
  private readonly checkout = inject(CheckoutApi);
  private readonly chat = inject(ChatRoomAdminApi);
  private readonly shell = inject(ShellState);
  private readonly dialogs = inject(ShellDialogs);
  private readonly router = inject(Router);

  protected readonly lists = signal<PickList[]>([]);
  protected readonly loading = signal(true);
  protected readonly rooms = signal<AdminChatRoom[]>([]);
  protected readonly plans = signal<AccessPlan[]>([]);
  protected readonly notice = signal('');
  protected readonly editing = signal(false);
  protected readonly editingId = signal<string | null>(null);
  protected readonly name = signal('');
  protected readonly description = signal('');
  protected readonly status = signal(0);
  protected readonly isFree = signal<boolean | null>(null);
  protected readonly planIds = signal<string[]>([]);
  protected readonly notifyInApp = signal(true);
  protected readonly showStopLoss = signal(true);
  protected readonly roomIds = signal<string[]>([]);
  protected readonly showValidation = signal(false);
  protected readonly saving = signal(false);
  protected readonly saveError = signal('');

  private communityId: string | undefined;
  private loadNumber = 0;
  private noticeTimer: ReturnType<typeof setTimeout> | undefined;

  constructor() {
    // The selection may come after opening (a reload reads it first): the page waits for it.
    effect(() => {
      const id = this.shell.selectedAdminCommunity()?.id;
      untracked(() => {
        if (!id || id === this.communityId) return;
        this.communityId = id;
        void this.load();
        void this.loadChoices(id);
      });
    });
  }

  ngOnDestroy(): void {
    clearTimeout(this.noticeTimer);
  }

  protected planNames(list: PickList): string {
    return this.plans()
      .filter((plan) => list.planIds.includes(plan.id))
      .map((plan) => plan.name)
      .join(', ');
  }

  protected open(list: PickList): void {
    void this.router.navigate(['/app/admin/stock-alerts', list.id]);
  }

  protected openCreate(): void {
    this.fill(null);
  }

  protected openEdit(list: PickList): void {
    this.fill(list);
  }

  protected toggleRoom(id: string): void {
    const current = this.roomIds();
    this.roomIds.set(current.includes(id) ? current.filter((room) => room !== id) : [...current, id]);
  }

  protected async save(): Promise<void> {
    const communityId = this.communityId;
    if (!communityId || this.saving() || this.name().trim() === '') return;
    const isFree = this.isFree();
    if (accessProblem(isFree, this.planIds()) !== null) {
      this.showValidation.set(true);
      return;
    }
    const body = listBody({
      name: this.name(),
      description: this.description(),
      isFree: isFree === true,
      planIds: this.planIds(),
      status: this.status(),
      notifyInApp: this.notifyInApp(),
      showStopLoss: this.showStopLoss(),
      notifyChatRoomIds: this.roomIds(),
    });
    const id = this.editingId();
    this.saving.set(true);
    this.saveError.set('');
    const call = id ? this.api.updateStockPickList(communityId, id, body) : this.api.createStockPickList(communityId, body);
    const outcome = await settle(call, () => true, {
      fallback: id ? 'Failed to update list' : 'Failed to create list',
      errorFallback: 'An error occurred while saving. Please try again.',
    });
    this.saving.set(false);
    if (communityId !== this.communityId) return;
    if (!outcome.ok) {
      this.saveError.set(outcome.message);
      return;
    }
    this.editing.set(false);
    this.notice.set('List saved successfully');
    clearTimeout(this.noticeTimer);
    this.noticeTimer = setTimeout(() => this.notice.set(''), 2000);
    void this.load();
  }

  protected async remove(list: PickList): Promise<void> {
    const communityId = this.communityId;
    if (!communityId) return;
    const question = { title: 'Delete List', message: `Are you sure you want to delete ${list.name}? Its positions and entries go with it.` };
    if (await confirmedDelete(this.dialogs, question, () => this.api.deleteStockPickList(communityId, list.id), 'Stock alerts')) {
      if (communityId === this.communityId) void this.load();
    }
  }

  private fill(list: PickList | null): void {
    this.editingId.set(list?.id ?? null);
    this.name.set(list?.name ?? '');
    this.description.set(list?.description ?? '');
    this.status.set(list?.status ?? 0);
    this.isFree.set(list ? list.isFree === true : null);
    this.planIds.set(list ? [...list.planIds] : []);
    this.notifyInApp.set(list?.notifyInApp ?? true);
    this.showStopLoss.set(list?.showStopLoss ?? true);
    this.roomIds.set(list ? [...list.notifyChatRoomIds] : []);
    this.showValidation.set(false);
    this.saveError.set('');
    this.editing.set(true);
  }

  private async load(): Promise<void> {
    const communityId = this.communityId;
    const number = ++this.loadNumber;
    if (!communityId) return;
    this.loading.set(true);
    const outcome = await settle(this.api.getStockPickLists(communityId), (answer) => answer.lists ?? [], { fallback: '' });
    if (number !== this.loadNumber) return;
    this.loading.set(false);
    this.lists.set(outcome.ok ? outcome.value : []);
  }

  private async loadChoices(communityId: string): Promise<void> {
    const [rooms, plans] = await Promise.all([
      settle(this.chat.getChatRooms(communityId), (answer) => answer.rooms ?? [], { fallback: '' }),
      readAccessPlans(this.checkout, communityId),
    ]);
    if (communityId !== this.communityId) return;
    this.rooms.set(rooms.ok ? rooms.value : []);
    this.plans.set(plans ?? []);
  }
}
