import { CdkTrapFocus } from '@angular/cdk/a11y';
import { ChangeDetectionStrategy, Component, computed, inject, input, OnInit, output, signal } from '@angular/core';
import { Observable } from 'rxjs';
import { settle } from '../../core/api/request-state';
import { subscriptionStatusTone } from '../../core/display/subscription-status';
import { hexColourOr } from '../../core/display/safe-colour';
import { inputValue } from '../../core/forms/input-value';
import { ResultEnvelope } from '../../core/records/result-envelope';
import { formatPrice } from '../../community/shared/price';
import { memberDate, memberDisplayName, memberInitial } from './member-display';
import { CommunityMember, MemberSubscription } from './member-records';
import { MembersApi } from './members.api';

type DangerAction = 'block' | 'remove' | 'unblock';

const DANGER: Record<DangerAction, { title: string; message: (name: string) => string; button: string; running: string }> = {
  block: {
    title: 'Block Member',
    message: (name) => `Are you sure you want to block ${name}? This will immediately cancel any active subscriptions and prevent them from rejoining the community.`,
    button: 'Block Member',
    running: 'Blocking...',
  },
  remove: {
    title: 'Remove Member',
    message: (name) => `Are you sure you want to remove ${name}? This will immediately cancel any active subscriptions and remove them from the community. They can rejoin later.`,
    button: 'Remove Member',
    running: 'Removing...',
  },
  unblock: {
    title: 'Unblock Member',
    message: (name) => `Are you sure you want to unblock ${name}? They will be restored as a free member with no billing plan.`,
    button: 'Unblock Member',
    running: 'Unblocking...',
  },
};

/**
 * One member's role, subscription and standing. It works on the community it was opened for,
 * whatever the shell selects meanwhile, so no action ever reaches another community's member.
 */
@Component({
  selector: 'app-member-manage-dialog',
  imports: [CdkTrapFocus],
  host: { '(document:keydown.escape)': 'escape()' },
  template: `
    <div class="nw-dialog-backdrop" (click)="backdrop($event)">
      <div class="dialog nw-card" role="dialog" aria-modal="true" aria-labelledby="manage-title" cdkTrapFocus [cdkTrapFocusAutoCapture]="true">
        <header>
          @if (member().profileImageUrl) {
            <img class="avatar" [src]="member().profileImageUrl" alt="" />
          } @else {
            <span class="avatar" [style.background]="avatarColour()" aria-hidden="true">{{ initial() }}</span>
          }
          <div class="who">
            <h2 id="manage-title">{{ name() }}</h2>
            <span class="muted">{{ member().email }}</span>
          </div>
          <button type="button" class="close" aria-label="Close" (click)="closed.emit()">×</button>
        </header>

        @if (error()) {
          <p class="form-error" role="alert">{{ error() }}</p>
        }

        <section>
          <h3>Role</h3>
          @if (member().role === 3) {
            <p class="muted">The owner role cannot be changed.</p>
          } @else if (member().role === 1) {
            <p class="muted">Paid membership is managed through billing. Members upgrade and pay through Stripe.</p>
          } @else if (!member().isBlocked) {
            <select class="nw-input" name="role" aria-label="Role" (change)="role.set(+value($event))">
              <option value="0" [selected]="role() === 0">Member</option>
              <option value="2" [selected]="role() === 2">Admin</option>
            </select>
          }
        </section>

        @if (member().role !== 3 && !member().isBlocked) {
          <section>
            <h3>Membership</h3>
            <dl>
              <div><dt>Tier</dt><dd>{{ member().billingPlanName || 'Free' }}</dd></div>
              @if (loadingSubscription()) {
                <p class="muted">Loading subscription...</p>
              } @else if (subscription(); as s) {
                <div><dt>Amount</dt><dd>{{ price(s.amount) }}/{{ s.billingInterval }}</dd></div>
                <div><dt>Status</dt><dd><span [class]="'nw-tone-badge ' + tone(s.status)">{{ s.status }}</span></dd></div>
                <div><dt>{{ s.cancelAtPeriodEnd ? 'Access Until' : 'Renews' }}</dt><dd>{{ date(s.currentPeriodEnd) }}</dd></div>
              }
            </dl>
            @if (subscription(); as s) {
              @if (s.cancelAtPeriodEnd) {
                <p class="muted">Cancels at end of period ({{ date(s.currentPeriodEnd) }})</p>
              } @else if (confirmingCancel()) {
                <div class="inline-confirm" role="group" aria-label="Cancel subscription">
                  <p>Cancel this subscription? The member will retain access until {{ date(s.currentPeriodEnd) }}.</p>
                  <button type="button" class="nw-button" [disabled]="cancelling()" (click)="confirmingCancel.set(false)">Keep</button>
                  <button type="button" class="nw-button danger" [disabled]="cancelling()" (click)="cancelSubscription()">{{ cancelling() ? 'Cancelling...' : 'Yes, Cancel' }}</button>
                </div>
              } @else {
                <button type="button" class="nw-button" (click)="confirmingCancel.set(true)">Cancel Subscription</button>
              }
            }
          </section>
        }

        @if (member().role !== 3) {
          <section class="danger">
            <h3>Danger Zone</h3>
            @if (member().isBlocked) {
              <div class="danger-row">
                <div><strong>Unblock Member</strong><p class="muted">Restore access to the community as a free member</p></div>
                <button type="button" class="nw-button" (click)="ask('unblock')">Unblock</button>
              </div>
            } @else {
              <div class="danger-row">
                <div><strong>Block Member</strong><p class="muted">Block from community and cancel active subscriptions</p></div>
                <button type="button" class="nw-button danger" (click)="ask('block')">Block</button>
              </div>
              <div class="danger-row">
                <div><strong>Remove Member</strong><p class="muted">Remove from community and cancel active subscriptions — they can rejoin later</p></div>
                <button type="button" class="nw-button danger" (click)="ask('remove')">Remove</button>
              </div>
            }
          </section>
        }

        @if (canSave()) {
          <footer>
            <button type="button" class="nw-button" (click)="closed.emit()">Cancel</button>
            <button type="button" class="nw-button primary" [disabled]="saving()" (click)="save()">{{ saving() ? ' Saving... ' : ' Save Changes ' }}</button>
          </footer>
        }
      </div>
    </div>

    @if (asking(); as action) {
      <div class="nw-dialog-backdrop confirm-layer" (click)="confirmBackdrop($event)">
        <div class="dialog nw-card small" role="alertdialog" aria-modal="true" aria-labelledby="danger-title" aria-describedby="danger-message" cdkTrapFocus [cdkTrapFocusAutoCapture]="true">
          <h2 id="danger-title">{{ danger[action].title }}</h2>
          <p id="danger-message">{{ danger[action].message(name()) }}</p>
          <footer>
            <button type="button" class="nw-button" [disabled]="running()" (click)="asking.set(null)">Cancel</button>
            <button type="button" class="nw-button danger" [disabled]="running()" (click)="carryOut(action)">{{ running() ? danger[action].running : danger[action].button }}</button>
          </footer>
        </div>
      </div>
    }
  `,
  styles: `
    .dialog {
      width: min(520px, calc(100vw - 32px));
      max-height: calc(100vh - 48px);
      overflow-y: auto;
      padding: 20px 24px;
      text-align: left;
    }
    .dialog.small {
      width: min(420px, calc(100vw - 32px));
    }
    .confirm-layer {
      z-index: 1100;
    }
    header {
      display: flex;
      align-items: center;
      gap: 12px;
    }
    .avatar {
      width: 44px;
      height: 44px;
      border-radius: 50%;
      display: grid;
      place-items: center;
      color: #fff;
      font-weight: 700;
      object-fit: cover;
      flex: none;
    }
    .who {
      flex: 1;
      min-width: 0;
    }
    .who h2 {
      margin: 0;
      font-size: 18px;
      overflow-wrap: anywhere;
    }
    .close {
      border: none;
      background: none;
      color: inherit;
      font-size: 22px;
      cursor: pointer;
    }
    section {
      margin-top: 16px;
    }
    h3 {
      margin: 0 0 8px;
      font-size: 13px;
      font-weight: 700;
      color: var(--text-secondary);
    }
    .muted {
      color: var(--text-muted);
      font-size: 13px;
      margin: 0;
    }
    dl {
      margin: 0 0 10px;
      display: grid;
      gap: 6px;
    }
    dl div {
      display: flex;
      justify-content: space-between;
      gap: 12px;
    }
    dt {
      color: var(--text-secondary);
    }
    dd {
      margin: 0;
    }
    .inline-confirm {
      display: flex;
      flex-wrap: wrap;
      align-items: center;
      gap: 8px;
    }
    .inline-confirm p {
      flex-basis: 100%;
      margin: 0;
    }
    .danger {
      border: 1px solid rgba(237, 66, 69, 0.4);
      border-radius: 10px;
      padding: 12px;
    }
    .danger-row {
      display: flex;
      align-items: center;
      justify-content: space-between;
      gap: 12px;
      padding: 6px 0;
    }
    footer {
      display: flex;
      justify-content: flex-end;
      gap: 8px;
      margin-top: 18px;
    }
  `,
  changeDetection: ChangeDetectionStrategy.OnPush,
})
export class MemberManageDialogComponent implements OnInit {
  private readonly api = inject(MembersApi);

  readonly communityId = input.required<string>();
  readonly member = input.required<CommunityMember>();
  readonly closed = output<void>();
  /** Something changed on the server: the list should be read again. */
  readonly changed = output<void>();

  protected readonly danger = DANGER;
  protected readonly value = inputValue;
  protected readonly price = formatPrice;
  protected readonly date = memberDate;
  protected readonly tone = subscriptionStatusTone;

  protected readonly role = signal(0);
  protected readonly error = signal('');
  protected readonly subscription = signal<MemberSubscription | null>(null);
  protected readonly loadingSubscription = signal(false);
  protected readonly confirmingCancel = signal(false);
  protected readonly cancelling = signal(false);
  protected readonly saving = signal(false);
  protected readonly asking = signal<DangerAction | null>(null);
  protected readonly running = signal(false);

  protected readonly name = computed(() => memberDisplayName(this.member()));
  protected readonly initial = computed(() => memberInitial(this.member()));
  protected readonly avatarColour = computed(() => hexColourOr(this.member().profileColor, 'var(--accent-blue)'));
  protected readonly canSave = computed(() => !this.member().isBlocked && this.member().role !== 3 && this.member().role !== 1);

  ngOnInit(): void {
    this.role.set(this.member().role === 2 ? 2 : 0);
    if (!this.member().isBlocked && this.member().role !== 3) void this.loadSubscription();
  }

  private async loadSubscription(): Promise<void> {
    this.loadingSubscription.set(true);
    const outcome = await settle(this.api.getMemberSubscription(this.communityId(), this.member().id), (answer) => answer.subscription ?? null, {
      fallback: '',
    });
    this.loadingSubscription.set(false);
    if (outcome.ok) this.subscription.set(outcome.value);
  }

  protected async cancelSubscription(): Promise<void> {
    if (this.cancelling()) return;
    this.cancelling.set(true);
    const outcome = await settle(this.api.cancelMemberSubscription(this.communityId(), this.member().id), (answer) => answer.subscription ?? null, {
      fallback: 'Failed to cancel subscription',
    });
    this.cancelling.set(false);
    if (!outcome.ok || !outcome.value) {
      this.error.set(outcome.ok ? 'Failed to cancel subscription' : outcome.message);
      return;
    }
    this.subscription.set(outcome.value);
    this.confirmingCancel.set(false);
  }

  protected async save(): Promise<void> {
    if (this.saving()) return;
    this.saving.set(true);
    this.error.set('');
    const outcome = await settle(this.api.updateMember(this.communityId(), this.member().id, this.role()), () => true, { fallback: 'Failed to update member' });
    this.saving.set(false);
    if (!outcome.ok) {
      this.error.set(outcome.message);
      return;
    }
    this.changed.emit();
    this.closed.emit();
  }

  protected ask(action: DangerAction): void {
    this.asking.set(action);
  }

  protected async carryOut(action: DangerAction): Promise<void> {
    if (this.running()) return;
    const call: Observable<ResultEnvelope> =
      action === 'block'
        ? this.api.blockMember(this.communityId(), this.member().id)
        : action === 'remove'
          ? this.api.removeMember(this.communityId(), this.member().id)
          : this.api.unblockMember(this.communityId(), this.member().id);
    this.running.set(true);
    const outcome = await settle(call, () => true, { fallback: `Failed to ${action} member` });
    this.running.set(false);
    this.asking.set(null);
    if (!outcome.ok) {
      this.error.set(outcome.message);
      return;
    }
    this.changed.emit();
    this.closed.emit();
  }

  protected escape(): void {
    if (this.asking()) {
      if (!this.running()) this.asking.set(null);
      return;
    }
    this.closed.emit();
  }

  protected backdrop(event: MouseEvent): void {
    if (event.target === event.currentTarget) this.closed.emit();
  }

  protected confirmBackdrop(event: MouseEvent): void {
    if (event.target === event.currentTarget && !this.running()) this.asking.set(null);
  }
}
