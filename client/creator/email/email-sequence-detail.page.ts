import { ChangeDetectionStrategy, Component, computed, DestroyRef, effect, inject, signal, untracked } from '@angular/core';
import { NgTemplateOutlet } from '@angular/common';
import { toSignal } from '@angular/core/rxjs-interop';
import { ActivatedRoute, Router } from '@angular/router';
import { map } from 'rxjs';
import { settle } from '../../core/api/request-state';
import { ShellDialogs } from '../../core/main/shell-dialogs.service';
import { ShellState } from '../../core/main/shell-state.service';
import { CheckoutApi, ListedBillingPlan } from '../../community/checkout/checkout.api';
import { confirmedDelete } from '../shared/confirmed-delete';
import { RichEditorComponent } from '../shared/rich-editor.component';
import { emailTiers, nextStepDay, orderedSteps } from './email-display';
import { readCommunityPlans } from './email-plans';
import { TierChoiceComponent } from './tier-choice.component';
import { EmailApi } from './email.api';
import { EmailSequence, EmailSequenceStep, StepBody } from './email-records';

interface StepDraft extends StepBody {
  /** null for a new step */
  id: string | null;
}

const savedNoticeMs = 3000;

@Component({
  selector: 'app-email-sequence-detail',
  imports: [NgTemplateOutlet, RichEditorComponent, TierChoiceComponent],
  template: `
    <div class="detail-page">
      <button type="button" class="nw-button small back" (click)="back()">← Back to sequences</button>
      @if (loading() && !sequence()) {
        <p class="state" role="status">Loading sequence...</p>
      } @else if (!sequence()) {
        <p class="state">Sequence not found.</p>
      } @else {
        <section class="settings" aria-labelledby="settings-title">
          <div class="settings-head">
            <h1 id="settings-title">{{ sequence()!.name }}</h1>
            <label class="switch">
              <input type="checkbox" [checked]="active()" (change)="toggleActive()" />
              <span>{{ active() ? 'Active' : 'Paused' }}</span>
            </label>
          </div>
          <label class="field">
            <span>Name</span>
            <input class="nw-input" name="sequenceName" maxlength="200" placeholder="Sequence name..." [value]="name()" (input)="name.set($any($event.target).value)" />
          </label>
          <div class="field">
            <span>Target Audience</span>
            <label class="switch">
              <input type="checkbox" [checked]="allPaid()" (change)="allPaid.set($any($event.target).checked)" />
              <span>All Paid Members</span>
            </label>
            @if (!allPaid() && tiers().length > 0) {
              <app-email-tier-choice title="Plans" [showTitle]="false" [tiers]="tiers()" [(chosen)]="chosen" />
            }
          </div>
          <div class="settings-actions">
            <button type="button" class="nw-button primary" [disabled]="savingSettings() || name().trim() === ''" (click)="saveSettings()">
              {{ savingSettings() ? 'Saving...' : 'Save Settings' }}
            </button>
            @if (settingsSaved()) {
              <span class="form-success" role="status">Sequence settings saved.</span>
            }
            @if (settingsError()) {
              <span class="form-error" role="alert">{{ settingsError() }}</span>
            }
          </div>
        </section>

        <section class="steps" aria-labelledby="steps-title">
          <div class="steps-head">
            <h2 id="steps-title">Steps</h2>
            <button type="button" class="nw-button" [disabled]="draft() !== null" (click)="addStep()"> Add Step </button>
          </div>
          @if (draft(); as d) {
            @if (d.id === null) {
              <ng-container [ngTemplateOutlet]="editor" />
            }
          }
          @if (steps().length === 0 && draft() === null) {
            <p class="state">No steps yet. Add your first step to get started.</p>
          }
          <ol class="step-list">
            @for (step of steps(); track step.id) {
              <li class="step">
                @if (draft()?.id === step.id) {
                  <ng-container [ngTemplateOutlet]="editor" />
                } @else {
                  <span class="day">Day {{ step.delayDays }}</span>
                  <span class="step-subject">{{ step.subject }}</span>
                  <button
                    type="button"
                    [class]="'step-toggle nw-tone-badge ' + (step.isActive ? 'green' : 'grey')"
                    [disabled]="draft() !== null"
                    (click)="toggleStep(step)"
                  >
                    {{ step.isActive ? 'Active' : 'Inactive' }}
                  </button>
                  @if (step.sentCount > 0) {
                    <span class="sent">{{ step.sentCount }} sent</span>
                  }
                  <span class="step-actions">
                    <button type="button" class="nw-button small" [attr.aria-label]="'Edit step: ' + step.subject" [disabled]="draft() !== null" (click)="editStep(step)">Edit</button>
                    <button type="button" class="nw-button small" [attr.aria-label]="'Delete step: ' + step.subject" [disabled]="draft() !== null" (click)="deleteStep(step)">Delete</button>
                  </span>
                }
              </li>
            }
          </ol>
        </section>
      }

      <ng-template #editor>
        @if (draft(); as d) {
          <div class="step-editor" role="group" [attr.aria-label]="d.id === null ? 'New Step' : 'Edit Step'">
            @if (d.id === null) {
              <h3>New Step</h3>
            }
            <label class="field day-field">
              <span>Day</span>
              <input class="nw-input" type="number" min="0" step="1" name="delayDays" [value]="d.delayDays" (input)="setDraft({ delayDays: dayOf($event) })" />
              <small class="hint">Days after sign-up to send this email</small>
            </label>
            <label class="field">
              <span>Subject</span>
              <input class="nw-input" name="stepSubject" maxlength="200" placeholder="Email subject line..." [value]="d.subject" (input)="setDraft({ subject: $any($event.target).value })" />
            </label>
            <div class="field">
              <span>Body</span>
              <app-rich-editor
                [content]="draftSeed()"
                placeholder="Write your email message here..."
                [enableImages]="false"
                [enableTasks]="false"
                [enableEmbeds]="false"
                (contentChange)="setDraft({ htmlBody: $event })"
              />
            </div>
            <label class="switch">
              <input type="checkbox" [checked]="d.isActive" (change)="setDraft({ isActive: $any($event.target).checked })" />
              <span>{{ d.isActive ? 'Active' : 'Inactive' }}</span>
            </label>
            @if (stepError()) {
              <p class="form-error" role="alert">{{ stepError() }}</p>
            }
            <div class="editor-actions">
              <button type="button" class="nw-button" (click)="cancelStep()">Cancel</button>
              <button type="button" class="nw-button primary" [disabled]="d.subject.trim() === '' || savingStep()" (click)="saveStep()">
                {{ savingStep() ? ' Saving... ' : d.id === null ? ' Create Step ' : ' Save Step ' }}
              </button>
            </div>
          </div>
        }
      </ng-template>
    </div>
  `,
  styleUrls: ['./email-form.css', './email-sequence-detail.page.css'],
  changeDetection: ChangeDetectionStrategy.OnPush,
})
export class EmailSequenceDetailPage {
  private readonly api = inject(EmailApi);
  private readonly checkout = inject(CheckoutApi);
  private readonly shell = inject(ShellState);
  private readonly dialogs = inject(ShellDialogs);
  private readonly router = inject(Router);
  private readonly sequenceId = toSignal(inject(ActivatedRoute).paramMap.pipe(map((params) => params.get('sequenceId') ?? '')), { initialValue: '' });

  protected readonly loading = signal(true);
  protected readonly sequence = signal<EmailSequence | null>(null);
  private readonly rawSteps = signal<EmailSequenceStep[]>([]);
  protected readonly steps = computed(() => orderedSteps(this.rawSteps()));
  private readonly plans = signal<ListedBillingPlan[]>([]);
  protected readonly tiers = computed(() => emailTiers(this.plans()));
  protected readonly active = signal(true);
  protected readonly name = signal('');
  protected readonly allPaid = signal(true);
  protected readonly chosen = signal<ReadonlySet<string>>(new Set());
  protected readonly savingSettings = signal(false);
  protected readonly settingsSaved = signal(false);
  protected readonly settingsError = signal('');
  protected readonly draft = signal<StepDraft | null>(null);
  /** The editor's starting body: set when a step editor opens, never while typing. */
  protected readonly draftSeed = signal('');
  protected readonly savingStep = signal(false);
  protected readonly stepError = signal('');

  private communityId: string | undefined;
  private loadNumber = 0;
  private savedTimer: ReturnType<typeof setTimeout> | undefined;

  constructor() {
    effect(() => {
      const communityId = this.shell.selectedAdminCommunity()?.id;
      const sequenceId = this.sequenceId();
      untracked(() => {
        this.communityId = communityId;
        this.draft.set(null);
        if (communityId && sequenceId) {
          void this.load(true);
          void this.loadPlans(communityId);
        }
      });
    });
    inject(DestroyRef).onDestroy(() => clearTimeout(this.savedTimer));
  }

  protected back(): void {
    void this.router.navigate(['/app/admin/email-sequences']);
  }

  protected async toggleActive(): Promise<void> {
    const communityId = this.communityId;
    const sequence = this.sequence();
    if (!communityId || !sequence) return;
    const isActive = !this.active();
    const outcome = await settle(this.api.updateEmailSequence(communityId, sequence.id, { isActive }), (answer) => answer.sequence, { fallback: '' });
    if (!outcome.ok || communityId !== this.communityId) return;
    this.active.set(isActive);
    this.sequence.update((current) => (current ? { ...current, isActive } : current));
  }

  protected async saveSettings(): Promise<void> {
    const communityId = this.communityId;
    const sequence = this.sequence();
    const name = this.name().trim();
    if (!communityId || !sequence || name === '' || this.savingSettings()) return;
    this.savingSettings.set(true);
    this.settingsError.set('');
    this.settingsSaved.set(false);
    const allPaid = this.allPaid();
    const outcome = await settle(
      this.api.updateEmailSequence(communityId, sequence.id, {
        name,
        isActive: this.active(),
        targetAllPaid: allPaid,
        ...(allPaid ? {} : { planTargetIds: [...this.chosen()] }),
      }),
      (answer) => answer.sequence,
      { fallback: 'Failed to save sequence settings.', errorFallback: 'An error occurred while saving.' },
    );
    this.savingSettings.set(false);
    if (!outcome.ok) {
      this.settingsError.set(outcome.message);
      return;
    }
    if (outcome.value) this.sequence.set(outcome.value);
    this.settingsSaved.set(true);
    clearTimeout(this.savedTimer);
    this.savedTimer = setTimeout(() => this.settingsSaved.set(false), savedNoticeMs);
  }

  protected addStep(): void {
    this.openEditor({ id: null, subject: '', htmlBody: '', delayDays: nextStepDay(this.rawSteps()), isActive: true });
  }

  protected editStep(step: EmailSequenceStep): void {
    this.openEditor({ id: step.id, subject: step.subject, htmlBody: step.htmlBody, delayDays: step.delayDays, isActive: step.isActive });
  }

  protected setDraft(change: Partial<StepBody>): void {
    this.draft.update((draft) => (draft ? { ...draft, ...change } : draft));
  }

  protected dayOf(event: Event): number {
    const value = Number((event.target as HTMLInputElement).value);
    return Number.isFinite(value) ? Math.max(0, Math.trunc(value)) : 0;
  }

  protected cancelStep(): void {
    this.draft.set(null);
  }

  protected async saveStep(): Promise<void> {
    const communityId = this.communityId;
    const sequence = this.sequence();
    const draft = this.draft();
    if (!communityId || !sequence || !draft || draft.subject.trim() === '' || this.savingStep()) return;
    this.savingStep.set(true);
    this.stepError.set('');
    const body: StepBody = { subject: draft.subject.trim(), htmlBody: draft.htmlBody, delayDays: draft.delayDays, isActive: draft.isActive };
    const call =
      draft.id === null
        ? this.api.createEmailSequenceStep(communityId, sequence.id, body)
        : this.api.updateEmailSequenceStep(communityId, sequence.id, draft.id, body);
    const outcome = await settle(call, () => true, { fallback: 'Failed to save the step' });
    this.savingStep.set(false);
    if (!outcome.ok) {
      // The editor stays open with what was typed; the platform's reason is shown.
      this.stepError.set(outcome.message);
      return;
    }
    this.draft.set(null);
    void this.load(false);
  }

  protected async toggleStep(step: EmailSequenceStep): Promise<void> {
    const communityId = this.communityId;
    const sequence = this.sequence();
    if (!communityId || !sequence) return;
    const outcome = await settle(this.api.updateEmailSequenceStep(communityId, sequence.id, step.id, { isActive: !step.isActive }), () => true, { fallback: '' });
    if (outcome.ok) void this.load(false);
  }

  protected async deleteStep(step: EmailSequenceStep): Promise<void> {
    const communityId = this.communityId;
    const sequence = this.sequence();
    if (!communityId || !sequence) return;
    const question = { title: 'Delete Step', message: 'Are you sure you want to delete this step? This cannot be undone.' };
    if (await confirmedDelete(this.dialogs, question, () => this.api.deleteEmailSequenceStep(communityId, sequence.id, step.id), 'Email sequence')) {
      void this.load(false);
    }
  }

  private openEditor(draft: StepDraft): void {
    this.stepError.set('');
    this.draftSeed.set(draft.htmlBody);
    this.draft.set(draft);
  }

  /** `withSettings`: the form takes the stored settings (first load); later reloads keep what is being typed. */
  private async load(withSettings: boolean): Promise<void> {
    const communityId = this.communityId;
    const sequenceId = this.sequenceId();
    if (!communityId || !sequenceId) return;
    const number = ++this.loadNumber;
    this.loading.set(true);
    const outcome = await settle(this.api.getEmailSequence(communityId, sequenceId), (answer) => answer, { fallback: '' });
    if (number !== this.loadNumber) return;
    this.loading.set(false);
    const sequence = outcome.ok ? (outcome.value.sequence ?? null) : null;
    if (!outcome.ok && withSettings) this.sequence.set(null);
    if (!sequence) {
      if (withSettings || outcome.ok) this.sequence.set(null);
      return;
    }
    this.sequence.set(sequence);
    this.rawSteps.set(outcome.ok ? (outcome.value.steps ?? []) : []);
    this.active.set(sequence.isActive);
    if (withSettings) {
      this.name.set(sequence.name);
      this.allPaid.set(sequence.targetAllPaid);
      this.chosen.set(new Set(sequence.planTargetIds ?? []));
    }
  }

  private async loadPlans(communityId: string): Promise<void> {
    const plans = await readCommunityPlans(this.checkout, communityId);
    if (plans && communityId === this.communityId) this.plans.set(plans);
  }
}
