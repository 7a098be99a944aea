import { afterNextRender, ChangeDetectionStrategy, Component, ElementRef, inject, input, output, signal } from '@angular/core';
import { EMOJI_CATEGORIES } from './emoji-categories';
import { EMOJI_GRID_COLUMNS, EmojiGridSpot, emojiGridStep } from './emoji-grid-step';
import { EMOJI_PICKER_HEIGHT, EMOJI_PICKER_WIDTH, EmojiPickerPosition } from './emoji-picker-placement';

const CATEGORY_SIZES = EMOJI_CATEGORIES.map((category) => category.emojis.length);

/**
 * The emoji choice for a reaction. It takes the focus when it opens; arrows, Home and End move
 * through the emojis, Enter or a click chooses, Escape or a click beside it closes. The host
 * removes it on `picked` and `closed`.
 */
@Component({
  selector: 'app-emoji-picker',
  host: { '(document:keydown.escape)': 'closed.emit()' },
  template: `
    <div class="backdrop" (click)="closed.emit()"></div>
    <div
      class="picker"
      role="dialog"
      [attr.aria-label]="label()"
      [class.placed]="position() !== null"
      [style.top.px]="position()?.top"
      [style.left.px]="position()?.left"
      [style.width.px]="width"
      [style.height.px]="height"
    >
      <div class="tabs" role="group" aria-label="Categories">
        @for (category of categories; track category.name; let c = $index) {
          <button type="button" class="tab" [class.current]="active().category === c" [title]="category.name" [attr.aria-label]="category.name" (click)="jumpTo(c)">{{ category.emojis[0] }}</button>
        }
      </div>
      <div class="body">
        @for (category of categories; track category.name; let c = $index) {
          <section [attr.aria-labelledby]="'emoji-category-' + c">
            <h3 class="category" [id]="'emoji-category-' + c">{{ category.name }}</h3>
            <div class="grid" role="group" [attr.aria-labelledby]="'emoji-category-' + c" [style.grid-template-columns]="'repeat(' + columns + ', 1fr)'">
              @for (emoji of category.emojis; track $index; let i = $index) {
                <button
                  type="button"
                  class="emoji"
                  [attr.data-spot]="c + '-' + i"
                  [tabindex]="active().category === c && active().index === i ? 0 : -1"
                  (click)="picked.emit(emoji)"
                  (focus)="active.set({ category: c, index: i })"
                  (keydown)="move($event)"
                >{{ emoji }}</button>
              }
            </div>
          </section>
        }
      </div>
    </div>
  `,
  styles: `
    .backdrop {
      position: fixed;
      inset: 0;
      z-index: 1100;
    }
    .picker {
      position: relative;
      z-index: 1101;
      display: flex;
      flex-direction: column;
      max-width: calc(100vw - 16px);
      max-height: calc(100vh - 16px);
      box-sizing: border-box;
      border: 1px solid var(--border-color);
      border-radius: 10px;
      background: var(--bg-elevated);
      box-shadow: 0 8px 28px rgba(0, 0, 0, 0.4);
      overflow: hidden;
    }
    .picker.placed {
      position: fixed;
    }
    .tabs {
      display: flex;
      gap: 2px;
      padding: 6px 8px;
      border-bottom: 1px solid var(--border-color);
    }
    .tab {
      width: 36px;
      height: 32px;
      border: none;
      border-radius: 6px;
      background: transparent;
      font-size: 18px;
      cursor: pointer;
    }
    .tab.current,
    .tab:hover {
      background: var(--bg-hover);
    }
    .body {
      flex: 1;
      overflow-y: auto;
      padding: 0 8px 8px;
    }
    .category {
      position: sticky;
      top: 0;
      margin: 0;
      padding: 8px 2px 4px;
      background: var(--bg-elevated);
      font-size: 12px;
      font-weight: 700;
      color: var(--text-secondary);
    }
    .grid {
      display: grid;
      gap: 2px;
    }
    .emoji {
      height: 38px;
      border: none;
      border-radius: 6px;
      background: transparent;
      font-size: 22px;
      line-height: 1;
      cursor: pointer;
    }
    .emoji:hover,
    .emoji:focus-visible {
      background: var(--bg-hover);
    }
  `,
  changeDetection: ChangeDetectionStrategy.OnPush,
})
export class EmojiPickerComponent {
  private readonly host = inject<ElementRef<HTMLElement>>(ElementRef);

  /** Where the picker's top left corner goes in the window; null leaves its place to the host. */
  readonly position = input<EmojiPickerPosition | null>(null);
  readonly label = input('Add Reaction');
  readonly picked = output<string>();
  readonly closed = output<void>();

  protected readonly categories = EMOJI_CATEGORIES;
  protected readonly columns = EMOJI_GRID_COLUMNS;
  protected readonly width = EMOJI_PICKER_WIDTH;
  protected readonly height = EMOJI_PICKER_HEIGHT;
  protected readonly active = signal<EmojiGridSpot>({ category: 0, index: 0 });

  constructor() {
    afterNextRender(() => this.focus(this.active()));
  }

  protected move(event: KeyboardEvent): void {
    const next = emojiGridStep(CATEGORY_SIZES, this.active(), event.key);
    if (!next) return;
    event.preventDefault();
    this.active.set(next);
    this.focus(next);
  }

  protected jumpTo(category: number): void {
    const spot = { category, index: 0 };
    this.active.set(spot);
    const button = this.button(spot);
    button?.closest('section')?.scrollIntoView?.({ block: 'start' });
    button?.focus({ preventScroll: true });
  }

  private focus(spot: EmojiGridSpot): void {
    this.button(spot)?.focus();
  }

  private button(spot: EmojiGridSpot): HTMLButtonElement | null {
    return this.host.nativeElement.querySelector<HTMLButtonElement>(`[data-spot="${spot.category}-${spot.index}"]`);
  }
}
