import { ChangeDetectionStrategy, Component, computed, effect, inject, signal, untracked } from '@angular/core';
import { Router } from '@angular/router';
import { settle } from '../../core/api/request-state';
import { ShellDialogs } from '../../core/main/shell-dialogs.service';
import { ShellState } from '../../core/main/shell-state.service';
import { CheckoutApi, ListedBillingPlan } from '../../community/checkout/checkout.api';
import { confirmedDelete } from '../shared/confirmed-delete';
import { emailTiers, sequenceTarget } from './email-display';
import { readCommunityPlans } from './email-plans';
import { TierChoiceComponent } from './tier-choice.component';
import { EmailApi } from './email.api';
import { EmailSequence } from './email-records';

@Component({
  selector: 'app-email-sequences',
  imports: [TierChoiceComponent],
  template: `
    <div class="sequences-page">
      <header class="head">
        <div>
          <h1>Email Sequences</h1>
          <p class="lead">Automated email drip campaigns for your members</p>
        </div>
        <button type="button" class="nw-button primary" (click)="openCreate()"> Create Sequence </button>
      </header>

      @if (loading()) {
        <p class="state" role="status">Loading sequences...</p>
      } @else if (sequences().length === 0) {
        <p class="state empty">No email sequences yet. Create your first sequence to start automating emails.</p>
      } @else {
        <div class="nw-admin-table">
          <table>
            <thead>
              <tr>
                <th scope="col">Name</th>
                <th scope="col">Status</th>
                <th scope="col">Steps</th>
                <th scope="col">Target</th>
                <th scope="col"><span class="visually-hidden">Actions</span></th>
              </tr>
            </thead>
            <tbody>
              @for (sequence of sequences(); track sequence.id) {
                <tr class="sequence-row" (click)="openDetail(sequence)">
                  <td class="name">
                    <a [attr.href]="detailAddress(sequence)" (click)="$event.preventDefault()">{{ sequence.name }}</a>
                  </td>
                  <td>
                    <button
                      type="button"
                      [class]="'status-toggle nw-tone-badge ' + (sequence.isActive ? 'green' : 'grey')"
                      [attr.aria-label]="(sequence.isActive ? 'Active' : 'Paused') + ', click to ' + (sequence.isActive ? 'pause' : 'activate')"
                      (click)="$event.stopPropagation(); toggle(sequence)"
                    >
                      {{ sequence.isActive ? 'Active' : 'Paused' }}
                    </button>
                  </td>
                  <td>{{ sequence.stepCount }}</td>
                  <td class="target">{{ target(sequence) }}</td>
                  <td class="actions">
                    <button type="button" class="nw-button small" (click)="$event.stopPropagation(); openDetail(sequence)">Edit</button>
                    <button type="button" class="nw-button small" (click)="$event.stopPropagation(); remove(sequence)">Delete</button>
                  </td>
                </tr>
              }
            </tbody>
          </table>
        </div>
      }

      @if (creating()) {
        <div class="nw-dialog-backdrop">
          <div class="dialog" role="dialog" aria-modal="true" aria-labelledby="create-title">
            <h2 id="create-title">Create Email Sequence</h2>
            <label class="field">
              <span>Sequence Name</span>
              <input class="nw-input" name="sequenceName" maxlength="200" placeholder="e.g. Welcome Series, Onboarding..." [value]="name()" (input)="name.set($any($event.target).value)" />
            </label>
            <div class="field">
              <span>Target Audience</span>
              <label class="choice">
                <input type="checkbox" [checked]="allPaid()" (change)="allPaid.set($any($event.target).checked)" /> Target all paid members
              </label>
              <small class="hint">When enabled, sends to members on any paid plan</small>
              @if (!allPaid() && tiers().length > 0) {
                <app-email-tier-choice title="Select Plans" [tiers]="tiers()" [(chosen)]="chosen" />
              }
            </div>
            @if (createError()) {
              <p class="form-error" role="alert">{{ createError() }}</p>
            }
            <div class="dialog-actions">
              <button type="button" class="nw-button" (click)="creating.set(false)">Cancel</button>
              <button type="button" class="nw-button primary" [disabled]="name().trim() === '' || saving()" (click)="create()">
                {{ saving() ? 'Creating...' : 'Create Sequence' }}
              </button>
            </div>
          </div>
        </div>
      }
    </div>
  `,
  styleUrls: ['./email-form.css', './email-sequences.page.css'],
  changeDetection: ChangeDetectionStrategy.OnPush,
})
export class EmailSequencesPage {
  private readonly api = inject(EmailApi);
  private readonly checkout = inject(CheckoutApi);
  private readonly shell = inject(ShellState);
  private readonly dialogs = inject(ShellDialogs);
  private readonly router = inject(Router);

  protected readonly sequences = signal<EmailSequence[]>([]);
  protected readonly loading = signal(false);
  private readonly plans = signal<ListedBillingPlan[]>([]);
  protected readonly tiers = computed(() => emailTiers(this.plans()));
  protected readonly creating = signal(false);
  protected readonly name = signal('');
  protected readonly allPaid = signal(true);
  protected readonly chosen = signal<ReadonlySet<string>>(new Set());
  protected readonly saving = signal(false);
  protected readonly createError = signal('');

  private communityId: string | undefined;
  private loadNumber = 0;

  constructor() {
    effect(() => {
      const id = this.shell.selectedAdminCommunity()?.id;
      untracked(() => {
        if (id === this.communityId) return;
        this.communityId = id;
        this.sequences.set([]);
        this.plans.set([]);
        void this.load();
        void this.loadPlans();
      });
    });
  }

  protected target(sequence: EmailSequence): string {
    return sequenceTarget(sequence, this.plans());
  }

  protected detailAddress(sequence: EmailSequence): string {
    return this.router.serializeUrl(this.router.createUrlTree(['/app/admin/email-sequences', sequence.id]));
  }

  protected openDetail(sequence: EmailSequence): void {
    void this.router.navigate(['/app/admin/email-sequences', sequence.id]);
  }

  protected async toggle(sequence: EmailSequence): Promise<void> {
    const communityId = this.communityId;
    if (!communityId) return;
    const outcome = await settle(this.api.updateEmailSequence(communityId, sequence.id, { isActive: !sequence.isActive }), () => true, { fallback: '' });
    if (outcome.ok && communityId === this.communityId) void this.load();
  }

  protected async remove(sequence: EmailSequence): Promise<void> {
    const communityId = this.communityId;
    if (!communityId) return;
    const question = { title: 'Delete Sequence', message: 'Are you sure you want to delete this email sequence? This cannot be undone.' };
    if (await confirmedDelete(this.dialogs, question, () => this.api.deleteEmailSequence(communityId, sequence.id), 'Email sequences')) {
      if (communityId === this.communityId) void this.load();
    }
  }

  protected openCreate(): void {
    this.name.set('');
    this.allPaid.set(true);
    this.chosen.set(new Set());
    this.createError.set('');
    this.creating.set(true);
  }

  protected async create(): Promise<void> {
    const communityId = this.communityId;
    const name = this.name().trim();
    if (!communityId || name === '' || this.saving()) return;
    this.saving.set(true);
    this.createError.set('');
    const allPaid = this.allPaid();
    const outcome = await settle(
      this.api.createEmailSequence(communityId, { name, targetAllPaid: allPaid, ...(allPaid ? {} : { planTargetIds: [...this.chosen()] }) }),
      (answer) => answer.sequence?.id,
      { fallback: 'Failed to create the sequence' },
    );
    this.saving.set(false);
    if (!outcome.ok) {
      // The dialog stays with what was typed; the platform's reason is shown.
      this.createError.set(outcome.message);
      return;
    }
    this.creating.set(false);
    void this.load();
    if (outcome.value) void this.router.navigate(['/app/admin/email-sequences', outcome.value]);
  }

  private async load(): Promise<void> {
    const communityId = this.communityId;
    const number = ++this.loadNumber;
    if (!communityId) {
      this.loading.set(false);
      return;
    }
    this.loading.set(true);
    const outcome = await settle(this.api.getEmailSequences(communityId), (answer) => answer.sequences ?? [], { fallback: '' });
    if (number !== this.loadNumber) return;
    this.loading.set(false);
    if (outcome.ok) this.sequences.set(outcome.value);
  }

  private async loadPlans(): Promise<void> {
    const communityId = this.communityId;
    if (!communityId) return;
    const plans = await readCommunityPlans(this.checkout, communityId);
    if (plans && communityId === this.communityId) this.plans.set(plans);
  }
}
