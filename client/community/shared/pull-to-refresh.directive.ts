import { computed, DestroyRef, Directive, effect, ElementRef, inject, input, output, signal, untracked } from '@angular/core';

/** The pull follows the finger at half its travel, up to this far. */
export const PULL_RESISTANCE = 0.5;
export const PULL_MAX = 110;
/** From here a release refreshes. */
export const PULL_READY = 70;
/** Where the indicator rests while the refresh runs. */
export const PULL_LOCKED = 48;
export const PULL_SETTLE_MS = 300;

export type PullPhase = 'idle' | 'pulling' | 'refreshing' | 'settling';

/**
 * Pull to refresh on a scroll container (the element it is placed on). A one-finger pull starting
 * at the top moves the indicator; letting go past `PULL_READY` locks it at `PULL_LOCKED` and emits
 * `refresh`; letting go earlier, scrolling or moving up puts it back. When `refreshing` turns false
 * the indicator goes back to 0 over 300 ms. The host draws the indicator from `distance`, `ready`
 * and `phase` (exported as `appPullToRefresh`).
 */
@Directive({
  selector: '[appPullToRefresh]',
  exportAs: 'appPullToRefresh',
  host: {
    '(touchstart)': 'touchStarted($event)',
    '(touchmove)': 'touchMoved($event)',
    '(touchend)': 'touchEnded()',
    '(touchcancel)': 'reset()',
    '(scroll)': 'scrolled()',
  },
})
export class PullToRefreshDirective {
  readonly refreshing = input(false);
  readonly disabled = input(false);
  readonly refresh = output<void>();

  readonly distance = signal(0);
  readonly phase = signal<PullPhase>('idle');
  readonly ready = computed(() => this.phase() === 'pulling' && this.distance() >= PULL_READY);

  private readonly element = inject<ElementRef<HTMLElement>>(ElementRef);
  private startY: number | null = null;
  private lastY = 0;
  private settleTimer: ReturnType<typeof setTimeout> | undefined;

  constructor() {
    effect(() => {
      const refreshing = this.refreshing();
      untracked(() => {
        if (!refreshing && this.phase() === 'refreshing') this.settle();
      });
    });
    inject(DestroyRef).onDestroy(() => clearTimeout(this.settleTimer));
  }

  protected touchStarted(event: TouchEvent): void {
    if (this.disabled() || this.phase() === 'refreshing' || event.touches.length !== 1 || this.element.nativeElement.scrollTop > 0) {
      this.startY = null;
      return;
    }
    this.startY = event.touches[0].clientY;
    this.lastY = this.startY;
  }

  protected touchMoved(event: TouchEvent): void {
    if (this.startY === null) return;
    const y = event.touches[0]?.clientY ?? this.lastY;
    if (this.disabled() || event.touches.length !== 1 || y < this.lastY || this.element.nativeElement.scrollTop > 0) {
      this.reset();
      return;
    }
    this.lastY = y;
    const pulled = Math.min(PULL_MAX, (y - this.startY) * PULL_RESISTANCE);
    if (pulled <= 0) return;
    // The page itself must not move (or bounce) under the pull.
    if (event.cancelable) event.preventDefault();
    clearTimeout(this.settleTimer);
    this.phase.set('pulling');
    this.distance.set(pulled);
  }

  protected touchEnded(): void {
    if (this.startY === null) return;
    this.startY = null;
    if (this.phase() !== 'pulling') return;
    if (this.distance() >= PULL_READY) {
      this.phase.set('refreshing');
      this.distance.set(PULL_LOCKED);
      this.refresh.emit();
    } else {
      this.reset();
    }
  }

  protected scrolled(): void {
    if (this.phase() === 'pulling') this.reset();
  }

  /** An unfinished pull goes back at once; a running refresh keeps its indicator. */
  reset(): void {
    this.startY = null;
    if (this.phase() !== 'pulling') return;
    this.phase.set('idle');
    this.distance.set(0);
  }

  private settle(): void {
    this.phase.set('settling');
    this.distance.set(0);
    clearTimeout(this.settleTimer);
    this.settleTimer = setTimeout(() => {
      if (this.phase() === 'settling') this.phase.set('idle');
    }, PULL_SETTLE_MS);
  }
}
