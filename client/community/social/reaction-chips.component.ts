import { ChangeDetectionStrategy, Component, input } from '@angular/core';
import { compactCount } from '../../core/display/compact-count';
import { ReactionCount, reactionKind } from './reactions';

/** The reactions an item has, read-only: one chip per kind with its count. */
@Component({
  selector: 'app-reaction-chips',
  template: `
    @for (entry of reactions() ?? []; track entry.emoji) {
      <span class="chip" [title]="label(entry)">
        <span aria-hidden="true">{{ icon(entry) }}</span> {{ count(entry) }}
        <span class="visually-hidden">{{ label(entry) }}</span>
      </span>
    }
  `,
  styles: `
    :host {
      display: inline-flex;
      flex-wrap: wrap;
      gap: 6px;
    }
    .chip {
      display: inline-flex;
      align-items: center;
      gap: 4px;
      padding: 2px 8px;
      border-radius: 12px;
      background: var(--bg-input);
      color: var(--text-secondary);
      font-size: 13px;
    }
  `,
  changeDetection: ChangeDetectionStrategy.OnPush,
})
export class ReactionChipsComponent {
  readonly reactions = input<readonly ReactionCount[] | null | undefined>([]);

  protected icon(entry: ReactionCount): string {
    return reactionKind(entry.emoji).icon;
  }

  protected count(entry: ReactionCount): string {
    return compactCount(entry.count);
  }

  protected label(entry: ReactionCount): string {
    return `${reactionKind(entry.emoji).label}: ${entry.count}`;
  }
}
