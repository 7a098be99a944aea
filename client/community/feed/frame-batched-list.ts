import { computed, effect, linkedSignal, Signal, WritableSignal } from '@angular/core';

/** Asks for `callback` before the next frame is drawn; the returned function takes the request back. */
export type FrameRequest = (callback: () => void) => () => void;

export const nextAnimationFrame: FrameRequest = (callback) => {
  if (typeof requestAnimationFrame === 'undefined') {
    const timer = setTimeout(callback, 16);
    return () => clearTimeout(timer);
  }
  const frame = requestAnimationFrame(callback);
  return () => cancelAnimationFrame(frame);
};

export interface FrameBatchOptions {
  /** Items drawn at once when the list grows by more than this. */
  batch: number;
  /** When set, a first fill from empty draws this many at once and the rest a batch per frame. */
  first?: number;
  nextFrame?: FrameRequest;
}

/**
 * A list that follows its source, except that a long run of items added at the end is let through
 * `batch` items per frame. Creating a whole page of cards in one task blocks scrolling for longer
 * than a frame on slow machines; a few per frame keeps each task short. A first fill (from empty),
 * a shrink (a new list) and small growth (a post the member just wrote) are shown at once.
 *
 * Create it in an injection context: it schedules its frames from an effect.
 */
export class FrameBatchedList<T> {
  private readonly batch: number;
  private readonly limit: WritableSignal<number>;

  /** The items to draw: a leading part of the source, in its order. */
  readonly shown: Signal<readonly T[]>;
  /** Items of the source are still waiting for their frame. */
  readonly pending: Signal<boolean>;

  constructor(
    private readonly source: Signal<readonly T[]>,
    options: FrameBatchOptions,
  ) {
    this.batch = Math.max(1, Math.floor(options.batch));
    const nextFrame = options.nextFrame ?? nextAnimationFrame;
    const first = options.first === undefined ? Infinity : Math.max(1, Math.floor(options.first));
    this.limit = linkedSignal<number, number>({
      source: () => this.source().length,
      computation: (length, previous) => {
        const drawn = previous ? Math.min(previous.value, previous.source) : 0;
        if (drawn === 0) return Math.min(length, first);
        if (length <= drawn + this.batch) return length;
        return drawn + this.batch;
      },
    });
    this.shown = computed(() => {
      const items = this.source();
      const limit = this.limit();
      return limit >= items.length ? items : items.slice(0, limit);
    });
    this.pending = computed(() => this.limit() < this.source().length);

    effect((onCleanup) => {
      const limit = this.limit();
      if (limit >= this.source().length) return;
      onCleanup(
        nextFrame(() => this.limit.set(Math.min(this.source().length, limit + this.batch))),
      );
    });
  }
}
