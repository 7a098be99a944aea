import { ChangeDetectionStrategy, Component, computed, input, model } from '@angular/core';
import { accessProblem, togglePlanId } from './access-choice';

/** A plan as the access choice lists it. */
export interface AccessPlan {
  id: string;
  name: string;
  priceMonthly: number;
  isFree: boolean;
}

/** Who may open a piece of content: every member, or the members of chosen paid plans. */
@Component({
  selector: 'app-access-selector',
  template: `
    <fieldset class="access">
      <legend>Content Access</legend>
      <div class="options" role="radiogroup" aria-label="Content Access">
        <button type="button" role="radio" class="option" [class.chosen]="isFree() === true" [attr.aria-checked]="isFree() === true" (click)="chooseFree()">
          <span class="icon" aria-hidden="true">🌐</span>
          <span class="text"><strong>Free</strong><small>Available to all members</small></span>
        </button>
        <button type="button" role="radio" class="option" [class.chosen]="isFree() === false" [attr.aria-checked]="isFree() === false" (click)="choosePaid()">
          <span class="icon" aria-hidden="true">🔒</span>
          <span class="text"><strong>Paid Plans Only</strong><small>Restricted to selected plans</small></span>
        </button>
      </div>
      @if (isFree() === false) {
        @if (paidPlans().length === 0) {
          <p class="muted">No paid plans configured. Create a billing plan first.</p>
        } @else {
          <p class="muted">Select which plans can access this content:</p>
          <ul class="plans">
            @for (plan of paidPlans(); track plan.id) {
              <li>
                <label>
                  <input type="checkbox" [checked]="selectedPlanIds().includes(plan.id)" (change)="toggle(plan.id)" />
                  <span class="name">{{ plan.name }}</span>
                  <span class="price">\${{ plan.priceMonthly.toFixed(2) }}/mo</span>
                </label>
              </li>
            }
          </ul>
        }
      }
      @if (showValidation() && problem(); as kind) {
        <p class="warning" role="alert">{{ kind === 'no-access' ? '⚠️ Please select an access level' : '⚠️ Please select at least one plan' }}</p>
      }
    </fieldset>
  `,
  styles: `
    .access {
      border: none;
      margin: 0;
      padding: 0;
      min-width: 0;
    }
    legend {
      font-size: 12px;
      font-weight: 700;
      letter-spacing: 0.02em;
      color: var(--text-secondary);
      margin-bottom: 8px;
      padding: 0;
    }
    .options {
      display: grid;
      grid-template-columns: repeat(2, minmax(0, 1fr));
      gap: 8px;
    }
    .option {
      display: flex;
      align-items: center;
      gap: 10px;
      text-align: left;
      padding: 10px 12px;
      border-radius: 10px;
      border: 1px solid var(--border-color);
      background: var(--bg-input);
      color: var(--text-primary);
      cursor: pointer;
      font: inherit;
    }
    .option.chosen {
      border-color: var(--accent-blue);
      background: rgba(88, 101, 242, 0.14);
    }
    .icon {
      font-size: 20px;
    }
    .text {
      display: flex;
      flex-direction: column;
      min-width: 0;
    }
    .text small {
      color: var(--text-muted);
      font-size: 12px;
    }
    .muted {
      color: var(--text-secondary);
      font-size: 13px;
      margin: 10px 0 6px;
    }
    .plans {
      list-style: none;
      margin: 0;
      padding: 0;
      display: flex;
      flex-direction: column;
      gap: 6px;
    }
    .plans label {
      display: flex;
      align-items: center;
      gap: 8px;
      cursor: pointer;
    }
    .price {
      margin-left: auto;
      color: var(--text-muted);
      font-size: 13px;
    }
    .warning {
      margin: 8px 0 0;
      color: var(--warning-text);
      font-size: 13px;
    }
  `,
  changeDetection: ChangeDetectionStrategy.OnPush,
})
export class AccessSelectorComponent {
  readonly plans = input<readonly AccessPlan[]>([]);
  /** null: not chosen yet. */
  readonly isFree = model<boolean | null>(null);
  readonly selectedPlanIds = model<string[]>([]);
  readonly showValidation = input(false);

  protected readonly paidPlans = computed(() => this.plans().filter((plan) => !plan.isFree));
  protected readonly problem = computed(() => accessProblem(this.isFree(), this.selectedPlanIds()));

  protected chooseFree(): void {
    this.isFree.set(true);
    this.selectedPlanIds.set([]);
  }

  protected choosePaid(): void {
    this.isFree.set(false);
  }

  protected toggle(planId: string): void {
    this.selectedPlanIds.set(togglePlanId(this.selectedPlanIds(), planId));
  }
}
