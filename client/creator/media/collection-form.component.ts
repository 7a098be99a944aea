import {
  ChangeDetectionStrategy,
  Component,
  computed,
  input,
  OnInit,
  output,
  signal,
} from '@angular/core';
import { inputValue } from '../../core/forms/input-value';
import { accessProblem } from '../shared/access-choice';
import { AccessPlan, AccessSelectorComponent } from '../shared/access-selector.component';
import { SidePanelComponent } from '../shared/side-panel.component';
import { CollectionDraft, collectionDraft } from './collection-draft';
import { MediaCollection } from './creator-media-records';

const DEFAULT_PRICE = 9.99;

/**
 * The side panel that creates or edits a collection of any media page: name, description,
 * access, one-time purchase, and the page's own fields projected below them. The host sends;
 * `error` shows its failure inside the panel, which stays open with what was typed.
 */
@Component({
  selector: 'app-media-collection-form',
  imports: [SidePanelComponent, AccessSelectorComponent],
  template: `
    <app-side-panel [heading]="heading()" titleId="collection-form-title" (closed)="closed.emit()">
      <form class="form" (submit)="$event.preventDefault(); submit()">
        <label class="field">
          <span>Name</span>
          <input
            class="nw-input"
            name="name"
            maxlength="100"
            [placeholder]="namePlaceholder()"
            [value]="draft().name"
            (input)="patch({ name: value($event) })"
          />
        </label>
        <label class="field">
          <span>Description (optional)</span>
          <textarea
            class="nw-input"
            name="description"
            rows="3"
            [value]="draft().description"
            (input)="patch({ description: value($event) })"
          ></textarea>
        </label>
        <app-access-selector
          [plans]="plans()"
          [isFree]="draft().isFree"
          (isFreeChange)="patch({ isFree: $event })"
          [selectedPlanIds]="draft().planIds"
          (selectedPlanIdsChange)="patch({ planIds: $event })"
          [showValidation]="tried()"
        />
        <div class="purchase">
          <label class="toggle">
            <input
              type="checkbox"
              name="oneTimePurchase"
              [checked]="draft().oneTimePurchasePrice !== null"
              (change)="togglePurchase($event)"
            />
            <span
              ><strong>One-Time Purchase</strong
              ><small>Also offer this content as a one-time purchase in the shop</small></span
            >
          </label>
          @if (draft().oneTimePurchasePrice !== null) {
            <label class="field">
              <span>Purchase Price ($)</span>
              <input
                class="nw-input"
                type="number"
                name="price"
                min="0.50"
                step="0.01"
                [value]="draft().oneTimePurchasePrice"
                (input)="price($event)"
              />
            </label>
          }
        </div>
        <ng-content />
        @if (error()) {
          <p class="error" role="alert">{{ error() }}</p>
        }
      </form>
      <div panel-footer class="footer">
        <button type="button" class="nw-button" (click)="closed.emit()">Cancel</button>
        <button
          type="button"
          class="nw-button primary"
          [disabled]="saving() || !draft().name.trim()"
          (click)="submit()"
        >
          {{ saving() ? ' Saving... ' : saveLabel() }}
        </button>
      </div>
    </app-side-panel>
  `,
  styles: `
    .form {
      display: flex;
      flex-direction: column;
      gap: 16px;
    }
    .field {
      display: flex;
      flex-direction: column;
      gap: 6px;
    }
    .field > span {
      font-size: 12px;
      font-weight: 700;
      color: var(--text-secondary);
    }
    .purchase {
      display: flex;
      flex-direction: column;
      gap: 10px;
    }
    .toggle {
      display: flex;
      gap: 10px;
      align-items: flex-start;
      cursor: pointer;
    }
    .toggle span {
      display: flex;
      flex-direction: column;
    }
    .toggle small {
      color: var(--text-muted);
    }
    .error {
      margin: 0;
      color: var(--error-text);
    }
    .footer {
      display: flex;
      gap: 8px;
      justify-content: flex-end;
      width: 100%;
    }
  `,
  changeDetection: ChangeDetectionStrategy.OnPush,
})
export class CollectionFormComponent implements OnInit {
  readonly heading = input.required<string>();
  readonly namePlaceholder = input('');
  readonly saveLabel = input('Save');
  /** The collection edited; null creates one. */
  readonly collection = input<MediaCollection | null>(null);
  readonly plans = input<readonly AccessPlan[]>([]);
  readonly saving = input(false);
  readonly error = input('');
  /** A complete draft: a name, and access chosen with a plan when paid. */
  readonly save = output<CollectionDraft>();
  readonly closed = output<void>();

  protected readonly draft = signal<CollectionDraft>(collectionDraft(null));
  protected readonly tried = signal(false);
  protected readonly problem = computed(() =>
    accessProblem(this.draft().isFree, this.draft().planIds),
  );

  ngOnInit(): void {
    this.draft.set(collectionDraft(this.collection()));
  }

  protected value(event: Event): string {
    return inputValue(event);
  }

  protected patch(change: Partial<CollectionDraft>): void {
    this.draft.update((draft) => ({ ...draft, ...change }));
  }

  protected togglePurchase(event: Event): void {
    this.patch({
      oneTimePurchasePrice: (event.target as HTMLInputElement).checked ? DEFAULT_PRICE : null,
    });
  }

  protected price(event: Event): void {
    const entered = Number.parseFloat(inputValue(event));
    this.patch({ oneTimePurchasePrice: Number.isFinite(entered) ? entered : 0 });
  }

  protected submit(): void {
    if (this.saving() || !this.draft().name.trim()) return;
    if (this.problem()) {
      this.tried.set(true);
      return;
    }
    this.save.emit(this.draft());
  }
}
