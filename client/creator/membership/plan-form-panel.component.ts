import { SidePanelComponent } from '../shared/side-panel.component';
import { ChangeDetectionStrategy, Component, computed, inject, input, OnInit, output, signal } from '@angular/core';
import { settle } from '../../core/api/request-state';
import { AdminBillingPlan, PLAN_BADGE_LABELS } from './membership-records';
import { MembershipApi } from './membership.api';
import { createPlanBody, newPlanForm, PLAN_LIMITS, PlanForm, planFormError, planFormOf, updatePlanBody } from './membership-rules';

/** The side panel that creates a tier or edits one. */
@Component({
  selector: 'app-plan-form-panel',
  imports: [SidePanelComponent],
  template: `
    <app-side-panel [heading]="editing() ? 'Edit Tier' : 'Create Tier'" titleId="plan-form-title" (closed)="closed.emit()">
      <div class="panel-body">
        <label class="field">
          <span>Tier Name</span>
          <input class="nw-input" name="name" placeholder="e.g. Pro, VIP, Premium" [attr.maxlength]="limits.nameLength" [value]="form().name" (input)="set('name', text($event))" />
        </label>
        <label class="field">
          <span>Description (optional)</span>
          <textarea class="nw-input" name="description" rows="3" placeholder="Describe what this tier offers..." [attr.maxlength]="limits.descriptionLength" [value]="form().description" (input)="set('description', text($event))"></textarea>
        </label>
        @if (!editing()) {
          <label class="toggle">
            <input type="checkbox" name="isFree" [checked]="form().isFree" (change)="set('isFree', checked($event))" />
            <span class="toggle-text"><strong>Free tier</strong><small>Free tiers have no pricing</small></span>
          </label>
        }
        @if (!free()) {
          <div class="row">
            <label class="field">
              <span>Monthly Price ($)</span>
              <input class="nw-input" type="number" name="priceMonthly" min="0" step="0.01" placeholder="9.99" [value]="form().priceMonthly" (input)="set('priceMonthly', text($event))" />
            </label>
            <label class="field">
              <span>Yearly Price ($) — Optional</span>
              <input class="nw-input" type="number" name="priceYearly" min="0" step="0.01" placeholder="99.99" [value]="form().priceYearly" (input)="set('priceYearly', text($event))" />
            </label>
          </div>
          <label class="field">
            <span>Free Trial (days)</span>
            <input class="nw-input" type="number" name="trialDays" min="0" [attr.max]="limits.maxTrialDays" step="1" placeholder="0" [value]="form().trialDays" (input)="set('trialDays', text($event))" />
            <small>Set to 0 for no trial. Card is required upfront and auto-charges when the trial ends.</small>
          </label>
        }
        <label class="field">
          <span>Plan Badge</span>
          <select class="nw-input" name="badgeLabel" (change)="set('badgeLabel', text($event))">
            <option value="" [selected]="form().badgeLabel === ''">None</option>
            @for (badge of badges; track badge) {
              <option [value]="badge" [selected]="form().badgeLabel === badge">{{ badge }}</option>
            }
          </select>
          <small>Adds a badge label to this plan on the membership page.</small>
        </label>
        <label class="toggle">
          <input type="checkbox" name="isActive" [checked]="form().isActive" (change)="set('isActive', checked($event))" />
          <span class="toggle-text"><strong>Active</strong><small>Inactive tiers are hidden from new subscribers</small></span>
        </label>
        <div class="field">
          <span id="features-label">Benefits / Features</span>
          @if (form().features.length > 0) {
            <ul class="features" aria-labelledby="features-label">
              @for (feature of form().features; track $index) {
                <li>
                  <span>{{ feature }}</span>
                  <button type="button" class="close small" [attr.aria-label]="'Remove ' + feature" (click)="removeFeature($index)">×</button>
                </li>
              }
            </ul>
          }
          <div class="add-feature">
            <input
              class="nw-input"
              name="newFeature"
              aria-label="New benefit"
              placeholder="Add a benefit..."
              [attr.maxlength]="limits.featureLength"
              [value]="newFeature()"
              (input)="newFeature.set(text($event))"
              (keydown.enter)="addFeature($event)"
            />
            <button type="button" class="nw-button" (click)="addFeature()">Add</button>
          </div>
          @if (featureError()) {
            <p class="form-error" role="alert">{{ featureError() }}</p>
          }
        </div>
        @if (error()) {
          <p class="form-error" role="alert">{{ error() }}</p>
        }
      </div>
      <div class="panel-footer" panel-footer>
        <span></span>
        <div class="actions">
          <button type="button" class="nw-button" (click)="closed.emit()">Cancel</button>
          <button type="button" class="nw-button primary" [disabled]="saving()" (click)="save()">
            {{ saving() ? 'Saving...' : editing() ? 'Save Changes' : 'Create Tier' }}
          </button>
        </div>
      </div>
    </app-side-panel>
  `,
  styleUrl: './membership-panels.css',
  changeDetection: ChangeDetectionStrategy.OnPush,
})
export class PlanFormPanelComponent implements OnInit {
  private readonly api = inject(MembershipApi);

  readonly communityId = input.required<string>();
  /** The plan to edit; none creates one. */
  readonly plan = input<AdminBillingPlan | null>(null);
  /** How many plans exist: a new one goes last. */
  readonly planCount = input(0);
  readonly closed = output<void>();
  readonly saved = output<void>();

  protected readonly badges = PLAN_BADGE_LABELS;
  protected readonly limits = PLAN_LIMITS;
  protected readonly form = signal<PlanForm>(newPlanForm());
  protected readonly newFeature = signal('');
  protected readonly featureError = signal('');
  protected readonly error = signal('');
  protected readonly saving = signal(false);
  protected readonly editing = computed(() => this.plan() !== null);
  /** Editing follows the plan's stored choice; creating the toggle. */
  protected readonly free = computed(() => this.plan()?.isFree ?? this.form().isFree);

  ngOnInit(): void {
    const plan = this.plan();
    if (plan) this.form.set(planFormOf(plan));
  }

  protected text(event: Event): string {
    return (event.target as HTMLInputElement).value;
  }

  protected checked(event: Event): boolean {
    return (event.target as HTMLInputElement).checked;
  }

  protected set<K extends keyof PlanForm>(field: K, value: PlanForm[K]): void {
    this.form.update((form) => ({ ...form, [field]: value }));
  }

  protected addFeature(event?: Event): void {
    event?.preventDefault();
    const text = this.newFeature().trim();
    if (text === '') return;
    if (this.form().features.length >= PLAN_LIMITS.maxFeatures) {
      this.featureError.set(`A plan may list at most ${PLAN_LIMITS.maxFeatures} features`);
      return;
    }
    this.featureError.set('');
    this.form.update((form) => ({ ...form, features: [...form.features, text] }));
    this.newFeature.set('');
  }

  protected removeFeature(index: number): void {
    this.featureError.set('');
    this.form.update((form) => ({ ...form, features: form.features.filter((_, i) => i !== index) }));
  }

  protected async save(): Promise<void> {
    if (this.saving()) return;
    const plan = this.plan();
    const problem = planFormError(this.form(), this.free());
    if (problem) {
      this.error.set(problem);
      return;
    }
    this.error.set('');
    this.saving.set(true);
    const communityId = this.communityId();
    const outcome = plan
      ? await settle(this.api.updateBillingPlan(communityId, plan.id, updatePlanBody(this.form(), plan)), () => true, { fallback: 'Failed to update plan' })
      : await settle(this.api.createBillingPlan(communityId, createPlanBody(this.form(), this.planCount())), () => true, { fallback: 'Failed to create plan' });
    this.saving.set(false);
    if (outcome.ok) {
      this.saved.emit();
      this.closed.emit();
    } else {
      this.error.set(outcome.message);
    }
  }

}
