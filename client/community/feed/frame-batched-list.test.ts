import { signal } from '@angular/core';
import { TestBed } from '@angular/core/testing';
import { FrameBatchedList, FrameRequest } from './frame-batched-list';

const range = (from: number, count: number) =>
  Array.from({ length: count }, (_, index) => `item-${from + index}`);

describe('list drawn a few items per frame', () => {
  let frames: (() => void)[];
  const nextFrame: FrameRequest = (callback) => {
    frames.push(callback);
    return () => (frames = frames.filter((queued) => queued !== callback));
  };

  function follow(initial: string[], batch = 4) {
    const source = signal<readonly string[]>(initial);
    const list = TestBed.runInInjectionContext(
      () => new FrameBatchedList(source, { batch, nextFrame }),
    );
    TestBed.tick();
    return { source, list };
  }

  /** Draws one frame: runs what was asked for it, then lets the effects ask for the next. */
  function drawFrame(): void {
    const due = frames;
    frames = [];
    for (const callback of due) callback();
    TestBed.tick();
  }

  beforeEach(() => {
    frames = [];
  });

  it('with a first size, draws a long first fill that many at once and the rest a batch per frame', () => {
    const source = signal<readonly string[]>([]);
    const list = TestBed.runInInjectionContext(
      () => new FrameBatchedList(source, { batch: 5, first: 3, nextFrame }),
    );
    TestBed.tick();
    source.set(range(0, 12));
    TestBed.tick();
    expect(list.shown()).toEqual(range(0, 3));
    drawFrame();
    expect(list.shown()).toEqual(range(0, 8));
    drawFrame();
    expect(list.shown()).toEqual(range(0, 12));
    expect(list.pending()).toBe(false);
  });

  it('shows a first fill at once and lets an appended page through a batch per frame, every item once and in order', () => {
    const { source, list } = follow([]);
    source.set(range(0, 20));
    TestBed.tick();
    expect(list.shown()).toEqual(range(0, 20));
    expect(list.pending()).toBe(false);
    expect(frames).toHaveLength(0);

    source.set(range(0, 40));
    TestBed.tick();
    const seen: (readonly string[])[] = [list.shown()];
    while (list.pending()) {
      expect(frames).toHaveLength(1);
      drawFrame();
      seen.push(list.shown());
    }
    expect(seen.map((shown) => shown.length)).toEqual([24, 28, 32, 36, 40]);
    for (const shown of seen) expect(shown).toEqual(range(0, shown.length));
    expect(list.shown()).toEqual(range(0, 40));
    expect(frames).toHaveLength(0);
  });

  it('shows small growth and a new shorter list at once, and a new list mid-way drops the waiting frame', () => {
    const { source, list } = follow(range(0, 20));
    source.set(['mine', ...range(0, 20)]);
    TestBed.tick();
    expect(list.shown()).toEqual(['mine', ...range(0, 20)]);
    expect(list.pending()).toBe(false);

    source.set(range(0, 60));
    TestBed.tick();
    drawFrame();
    expect(list.shown()).toHaveLength(29);
    expect(list.pending()).toBe(true);

    source.set(range(100, 20));
    TestBed.tick();
    expect(list.shown()).toEqual(range(100, 20));
    expect(list.pending()).toBe(false);
    drawFrame();
    expect(list.shown()).toEqual(range(100, 20));
    expect(frames).toHaveLength(0);
  });

  it('draws changed items in place without holding them back', () => {
    const { source, list } = follow(range(0, 8));
    source.set(range(0, 7).concat('item-7 liked'));
    TestBed.tick();
    expect(list.shown()).toEqual(range(0, 7).concat('item-7 liked'));
    expect(frames).toHaveLength(0);
  });
});
