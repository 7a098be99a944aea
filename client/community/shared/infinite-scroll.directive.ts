import { afterNextRender, DestroyRef, Directive, effect, ElementRef, inject, input, output } from '@angular/core';

/**
 * Placed on a sentinel under a list: emits `scrolled` whenever the sentinel comes within the margin
 * of the visible area while not disabled. Turning `infiniteScrollDisabled` off again re-observes, so
 * a sentinel still in view after a page loads asks for the next one.
 */
@Directive({ selector: '[appInfiniteScroll]' })
export class InfiniteScrollDirective {
  readonly infiniteScrollMargin = input('200px');
  readonly infiniteScrollDisabled = input(false);
  readonly scrolled = output<void>();

  private readonly element = inject<ElementRef<HTMLElement>>(ElementRef);
  private observer: IntersectionObserver | null = null;

  constructor() {
    afterNextRender(() => {
      if (typeof IntersectionObserver === 'undefined') return;
      this.observer = new IntersectionObserver(
        (entries) => {
          if (this.infiniteScrollDisabled()) return;
          if (entries.some((entry) => entry.isIntersecting)) this.scrolled.emit();
        },
        { rootMargin: this.infiniteScrollMargin() },
      );
      this.observer.observe(this.element.nativeElement);
    });
    effect(() => {
      if (this.infiniteScrollDisabled() || !this.observer) return;
      // Observing anew delivers the sentinel's current state, which the observer would not repeat on its own.
      this.observer.unobserve(this.element.nativeElement);
      this.observer.observe(this.element.nativeElement);
    });
    inject(DestroyRef).onDestroy(() => this.observer?.disconnect());
  }
}
