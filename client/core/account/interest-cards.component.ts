import { ChangeDetectionStrategy, Component, input, output } from '@angular/core';
import { CommunityCategory } from '../records/community-category';
import { communityCountText } from './interest-categories';
import { categoryEmoji } from './interest-emoji';

/** The interest categories as toggle cards: emoji, name, community count and a check when chosen. */
@Component({
  selector: 'app-interest-cards',
  template: `
    <div class="grid">
      @for (category of categories(); track category.name) {
        <button type="button" class="topic" [class.selected]="selected().has(category.name)" [attr.aria-pressed]="selected().has(category.name)" (click)="toggled.emit(category.name)">
          <span class="emoji" aria-hidden="true">{{ emoji(category.name) }}</span>
          <span class="name">{{ category.name }}</span>
          <span class="count">{{ countText(category.communityCount) }}</span>
          @if (selected().has(category.name)) {
            <span class="check" aria-hidden="true">✓</span>
          }
        </button>
      }
    </div>
  `,
  styles: `
    .grid {
      display: grid;
      grid-template-columns: repeat(auto-fill, minmax(170px, 1fr));
      gap: 12px;
      max-width: 900px;
      margin: 0 auto;
    }
    .topic {
      position: relative;
      display: flex;
      flex-direction: column;
      align-items: center;
      gap: 6px;
      padding: 18px 12px;
      border-radius: 12px;
      border: 2px solid var(--border-color);
      background: var(--bg-elevated);
      color: var(--text-primary);
      cursor: pointer;
    }
    .topic.selected {
      border-color: var(--accent-blue);
      background: rgba(88, 101, 242, 0.15);
    }
    .emoji {
      font-size: 30px;
    }
    .name {
      font-weight: 600;
    }
    .count {
      font-size: 13px;
      color: var(--text-muted);
    }
    .check {
      position: absolute;
      top: 8px;
      right: 10px;
      color: var(--accent-blue);
      font-weight: 700;
    }
  `,
  changeDetection: ChangeDetectionStrategy.OnPush,
})
export class InterestCardsComponent {
  readonly categories = input.required<readonly CommunityCategory[]>();
  readonly selected = input.required<ReadonlySet<string>>();
  readonly toggled = output<string>();

  protected readonly emoji = categoryEmoji;
  protected readonly countText = communityCountText;
}
