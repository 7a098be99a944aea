import { ChangeDetectionStrategy, Component, inject, OnInit } from '@angular/core';
import { InterestCardsComponent } from '../account/interest-cards.component';
import { MIN_CATEGORIES } from '../account/interest-categories';
import { ProfileInterestsState } from './profile-interests-state';

/** The interests tab: the same cards as the first selection, saved only when the choice changed. */
@Component({
  selector: 'app-profile-interests-tab',
  imports: [InterestCardsComponent],
  template: `
    <section class="nw-card section">
      <h2>Your interests</h2>
      <p class="lead"> Choose at least {{ minimum }} topics you're passionate about. We'll fill your feed with communities and content you'll love. </p>
      @if (state.loading()) {
        <p class="state"><span class="spinner" aria-hidden="true"></span> Loading your interests...</p>
      } @else if (state.loadError()) {
        <p class="form-error" role="alert">{{ state.loadError() }}</p>
      } @else if (state.loaded() && state.categories().length === 0) {
        <p class="state"> No categories are available right now. </p>
      } @else {
        <app-interest-cards [categories]="state.categories()" [selected]="state.selected()" (toggled)="state.toggle($event)" />
      }
      <footer>
        <span class="count-text">
          @if (state.selected().size < minimum) {
            {{ state.selected().size }} of {{ minimum }} selected
          } @else {
            {{ state.selected().size }} topics selected
          }
        </span>
        @if (state.saveError()) {
          <span class="form-error" role="alert">{{ state.saveError() }}</span>
        }
        @if (state.savedNotice()) {
          <span class="form-success" role="status">{{ state.savedNotice() }}</span>
        }
        <span class="actions">
          @if (state.changed()) {
            <button type="button" class="nw-button" [disabled]="state.saving()" (click)="state.discard()"> Discard </button>
          }
          <button type="button" class="nw-button primary save" [disabled]="!state.canSave()" (click)="state.save()">{{ state.saving() ? ' Saving... ' : ' Save Changes ' }}</button>
        </span>
      </footer>
    </section>
  `,
  styles: `
    .section {
      padding: 20px;
      text-align: left;
      display: flex;
      flex-direction: column;
      gap: 14px;
    }
    h2 {
      margin: 0;
      font-size: 18px;
    }
    .lead,
    .state {
      margin: 0;
      color: var(--text-secondary);
    }
    footer {
      display: flex;
      align-items: center;
      gap: 12px;
      flex-wrap: wrap;
      padding-top: 12px;
      border-top: 1px solid var(--border-color);
    }
    .count-text {
      color: var(--text-secondary);
    }
    .actions {
      margin-left: auto;
      display: flex;
      gap: 8px;
    }
  `,
  changeDetection: ChangeDetectionStrategy.OnPush,
})
export class ProfileInterestsTabComponent implements OnInit {
  protected readonly state = inject(ProfileInterestsState);
  protected readonly minimum = MIN_CATEGORIES;

  ngOnInit(): void {
    this.state.loadOnce();
  }
}
