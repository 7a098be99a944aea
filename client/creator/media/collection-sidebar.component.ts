import { ChangeDetectionStrategy, Component, computed, input, output, signal } from '@angular/core';
import { AccessPlan } from '../shared/access-selector.component';
import { MediaCollection } from './creator-media-records';
import { countText } from './media-item-rules';

/** One sidebar entry as the page describes it. */
export interface SidebarEntry {
  collection: MediaCollection;
  count: number | null | undefined;
  /** A podcast's cover; otherwise the page's icon shows. */
  imageUrl?: string | null;
}

/**
 * The collection list of a media page: heading with its create button, each collection with its
 * icon, count, access badge, edit and an in-place delete question (tick or cross).
 */
@Component({
  selector: 'app-media-collection-sidebar',
  template: `
    <aside class="sidebar" [attr.aria-label]="heading()">
      <header>
        <h2>{{ heading() }}</h2>
        <button
          type="button"
          class="add"
          [attr.aria-label]="createLabel()"
          [title]="createLabel()"
          (click)="create.emit()"
        >
          +
        </button>
      </header>
      @if (loading()) {
        <p class="state" role="status">{{ loadingText() }}</p>
      } @else if (entries().length === 0) {
        <div class="empty">
          <p>{{ emptyText() }}</p>
          <button type="button" class="nw-button primary small" (click)="create.emit()">
            {{ createLabel() }}
          </button>
        </div>
      } @else {
        <ul>
          @for (entry of entries(); track entry.collection.id) {
            <li class="entry" [class.selected]="entry.collection.id === selectedId()">
              <button
                type="button"
                class="pick"
                [attr.aria-current]="entry.collection.id === selectedId() ? 'true' : null"
                (click)="select.emit(entry.collection.id)"
              >
                @if (entry.imageUrl) {
                  <img class="cover" [src]="entry.imageUrl" alt="" loading="lazy" />
                } @else {
                  <span class="icon" aria-hidden="true">{{ icon() }}</span>
                }
                <span class="text">
                  <span class="name">{{ entry.collection.name }}</span>
                  <span class="meta">
                    {{ count(entry.count) }} ·
                    @if (entry.collection.isFree) {
                      <span class="nw-tone-badge blue">Free</span>
                    } @else {
                      <span
                        class="nw-tone-badge yellow premium"
                        [title]="planNames(entry.collection)"
                        >Premium</span
                      >
                    }
                  </span>
                </span>
              </button>
              @if (confirming() === entry.collection.id) {
                <button
                  type="button"
                  class="act confirm"
                  [attr.aria-label]="'Confirm delete ' + entry.collection.name"
                  (click)="confirmRemove(entry.collection.id)"
                >
                  ✓
                </button>
                <button
                  type="button"
                  class="act"
                  [attr.aria-label]="'Cancel delete ' + entry.collection.name"
                  (click)="confirming.set(null)"
                >
                  ✕
                </button>
              } @else {
                <button
                  type="button"
                  class="act"
                  [attr.aria-label]="'Edit ' + entry.collection.name"
                  title="Edit"
                  (click)="edit.emit(entry.collection.id)"
                >
                  ✏️
                </button>
                <button
                  type="button"
                  class="act"
                  [attr.aria-label]="'Delete ' + entry.collection.name"
                  title="Delete"
                  (click)="confirming.set(entry.collection.id)"
                >
                  🗑️
                </button>
              }
            </li>
          }
        </ul>
      }
    </aside>
  `,
  styles: `
    .sidebar {
      display: flex;
      flex-direction: column;
      gap: 8px;
      min-width: 0;
      border: 1px solid var(--border-color);
      border-radius: 12px;
      background: var(--bg-elevated);
      padding: 12px;
      align-self: start;
    }
    header {
      display: flex;
      align-items: center;
      justify-content: space-between;
    }
    h2 {
      margin: 0;
      font-size: 14px;
      text-transform: uppercase;
      letter-spacing: 0.04em;
      color: var(--text-secondary);
    }
    .add {
      border: 1px solid var(--border-color);
      background: var(--bg-input);
      color: var(--text-primary);
      border-radius: 8px;
      width: 28px;
      height: 28px;
      font-size: 18px;
      cursor: pointer;
    }
    ul {
      list-style: none;
      margin: 0;
      padding: 0;
      display: flex;
      flex-direction: column;
      gap: 4px;
    }
    .entry {
      display: flex;
      align-items: center;
      gap: 2px;
      border-radius: 8px;
    }
    .entry.selected {
      background: rgba(88, 101, 242, 0.16);
    }
    .pick {
      flex: 1;
      display: flex;
      align-items: center;
      gap: 10px;
      min-width: 0;
      padding: 8px;
      border: none;
      background: none;
      color: inherit;
      font: inherit;
      text-align: left;
      cursor: pointer;
    }
    .icon {
      font-size: 20px;
    }
    .cover {
      width: 32px;
      height: 32px;
      border-radius: 6px;
      object-fit: cover;
    }
    .text {
      display: flex;
      flex-direction: column;
      min-width: 0;
    }
    .name {
      font-weight: 600;
      overflow: hidden;
      text-overflow: ellipsis;
      white-space: nowrap;
    }
    .meta {
      font-size: 12px;
      color: var(--text-muted);
    }
    .act {
      border: none;
      background: none;
      color: var(--text-secondary);
      cursor: pointer;
      padding: 4px;
      font-size: 13px;
    }
    .act.confirm {
      color: var(--success-text, #3ba55d);
    }
    .state,
    .empty p {
      color: var(--text-secondary);
      margin: 8px 0;
    }
  `,
  changeDetection: ChangeDetectionStrategy.OnPush,
})
export class CollectionSidebarComponent {
  readonly heading = input.required<string>();
  readonly createLabel = input.required<string>();
  readonly loadingText = input.required<string>();
  readonly emptyText = input.required<string>();
  readonly icon = input('📁');
  readonly singular = input.required<string>();
  readonly plural = input.required<string>();
  readonly entries = input<readonly SidebarEntry[]>([]);
  readonly plans = input<readonly AccessPlan[]>([]);
  readonly selectedId = input<string | null>(null);
  readonly loading = input(false);
  readonly select = output<string>();
  readonly create = output<void>();
  readonly edit = output<string>();
  readonly remove = output<string>();

  protected readonly confirming = signal<string | null>(null);
  private readonly planNameById = computed(
    () => new Map(this.plans().map((plan) => [plan.id, plan.name])),
  );

  protected count(value: number | null | undefined): string {
    return countText(value, this.singular(), this.plural());
  }

  protected planNames(collection: MediaCollection): string {
    const names = this.planNameById();
    return (collection.planIds ?? [])
      .map((id) => names.get(id))
      .filter((name): name is string => !!name)
      .join(', ');
  }

  protected confirmRemove(collectionId: string): void {
    this.confirming.set(null);
    this.remove.emit(collectionId);
  }
}
