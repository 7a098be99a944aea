import { afterNextRender, ChangeDetectionStrategy, Component, DestroyRef, effect, ElementRef, inject, input, output, signal, viewChild } from '@angular/core';
/** One tab of the bar; `tab` is what a choice reports. */
export interface TabBarEntry<T extends string = string> {
  tab: T;
  label: string;
  count?: number;
}

const EDGE = 2;
const SCROLL_STEP = 200;
const SETTLE_MS = 350;
const MEASURE_AFTER_LOAD_MS = 100;

/** Whether the bar can scroll further toward its start and toward its end. */
export function scrollButtons(bar: { scrollLeft: number; scrollWidth: number; clientWidth: number }): { left: boolean; right: boolean } {
  return { left: bar.scrollLeft > EDGE, right: bar.scrollWidth - bar.clientWidth - bar.scrollLeft > EDGE };
}

/** The community's tabs in one row that scrolls sideways, with buttons at the ends that have more. */
@Component({
  selector: 'app-community-tab-bar',
  template: `
    <div class="wrap">
      @if (canScroll().left) {
        <button type="button" class="scroll left" aria-label="Scroll tabs left" (click)="scrollBy(-1)">‹</button>
      }
      <div class="bar" #bar role="tablist" aria-label="Community sections" (scroll)="measure()">
        @for (entry of tabs(); track entry.tab) {
          <button
            type="button"
            role="tab"
            class="tab"
            [attr.aria-selected]="entry.tab === active()"
            [class.active]="entry.tab === active()"
            [attr.data-tab]="entry.tab"
            (click)="choose.emit(entry.tab)"
          >
            {{ entry.label }}
            @if (entry.count !== undefined) {
              <span class="count">{{ entry.count }}</span>
            }
          </button>
        }
      </div>
      @if (canScroll().right) {
        <button type="button" class="scroll right" aria-label="Scroll tabs right" (click)="scrollBy(1)">›</button>
      }
    </div>
  `,
  styles: `
    .wrap {
      position: relative;
      display: flex;
      align-items: center;
      border-bottom: 1px solid var(--border-color);
    }
    .bar {
      display: flex;
      gap: 4px;
      overflow-x: auto;
      scrollbar-width: none;
      flex: 1;
    }
    .bar::-webkit-scrollbar {
      display: none;
    }
    .tab {
      flex: 0 0 auto;
      background: none;
      border: none;
      border-bottom: 3px solid transparent;
      padding: 12px 14px 10px;
      color: var(--text-secondary);
      font: inherit;
      font-weight: 600;
      cursor: pointer;
      white-space: nowrap;
    }
    .tab:hover {
      color: var(--text-primary);
    }
    .tab.active {
      color: var(--text-primary);
      border-bottom-color: var(--accent-blue);
    }
    .count {
      margin-left: 6px;
      font-size: 12px;
      padding: 1px 7px;
      border-radius: 999px;
      background: var(--bg-input);
      color: var(--text-secondary);
    }
    .scroll {
      position: absolute;
      top: 0;
      bottom: 0;
      z-index: 1;
      width: 32px;
      border: none;
      background: var(--bg-secondary);
      color: var(--text-primary);
      font-size: 22px;
      cursor: pointer;
    }
    .scroll.left {
      left: 0;
      box-shadow: 6px 0 8px -4px rgba(0, 0, 0, 0.35);
    }
    .scroll.right {
      right: 0;
      box-shadow: -6px 0 8px -4px rgba(0, 0, 0, 0.35);
    }
  `,
  changeDetection: ChangeDetectionStrategy.OnPush,
})
export class CommunityTabBarComponent<T extends string = string> {
  readonly tabs = input.required<readonly TabBarEntry<T>[]>();
  readonly active = input.required<T>();
  readonly choose = output<T>();

  private readonly bar = viewChild.required<ElementRef<HTMLElement>>('bar');
  protected readonly canScroll = signal({ left: false, right: false });
  private timers: ReturnType<typeof setTimeout>[] = [];

  constructor() {
    const destroyRef = inject(DestroyRef);
    effect(() => {
      this.tabs();
      this.later(MEASURE_AFTER_LOAD_MS);
    });
    afterNextRender(() => {
      this.measure();
      if (typeof ResizeObserver === 'undefined') return;
      const observer = new ResizeObserver(() => this.measure());
      observer.observe(this.bar().nativeElement);
      destroyRef.onDestroy(() => observer.disconnect());
    });
    destroyRef.onDestroy(() => this.timers.forEach(clearTimeout));
  }

  protected measure(): void {
    this.canScroll.set(scrollButtons(this.bar().nativeElement));
  }

  protected scrollBy(direction: -1 | 1): void {
    this.bar().nativeElement.scrollBy({ left: direction * SCROLL_STEP, behavior: 'smooth' });
    this.later(SETTLE_MS);
  }

  private later(ms: number): void {
    this.timers.push(setTimeout(() => this.measure(), ms));
  }
}
