import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { Observable, Subject, interval } from 'rxjs';
import { registerDiagnosticSource } from './diagnostic-sources';
import { installLeakCounters, LEAK_COUNTS_GLOBAL } from './leak-counters';

describe('leak counters', () => {
  const originalSubscribe = Observable.prototype.subscribe;
  let target: Pick<Window, 'setTimeout' | 'clearTimeout' | 'setInterval' | 'clearInterval'> & { document: Document };

  beforeEach(() => {
    vi.useFakeTimers();
    target = {
      setTimeout: globalThis.setTimeout.bind(globalThis) as unknown as Window['setTimeout'],
      clearTimeout: globalThis.clearTimeout.bind(globalThis) as unknown as Window['clearTimeout'],
      setInterval: globalThis.setInterval.bind(globalThis) as unknown as Window['setInterval'],
      clearInterval: globalThis.clearInterval.bind(globalThis) as unknown as Window['clearInterval'],
      document,
    };
  });
  afterEach(() => {
    Observable.prototype.subscribe = originalSubscribe;
    vi.useRealTimers();
  });

  it('counts open subscriptions until they are unsubscribed, completed or errored', () => {
    const read = installLeakCounters(target);
    const base = read().subscriptions;
    const subject = new Subject<number>();
    const kept = subject.subscribe();
    const completed = new Subject<number>();
    completed.subscribe();
    expect(read().subscriptions - base).toBeGreaterThanOrEqual(2);
    completed.complete();
    const afterComplete = read().subscriptions;
    kept.unsubscribe();
    expect(read().subscriptions).toBeLessThan(afterComplete);
    expect(read().subscriptions).toBe(base);
    // An observable that finishes inside subscribe leaves nothing behind.
    new Observable<number>((observer) => observer.complete()).subscribe();
    expect(read().subscriptions).toBe(base);
  });

  it('counts timeouts until they run or are cleared, and intervals until cleared', () => {
    const read = installLeakCounters(target);
    const ran = vi.fn();
    target.setTimeout(ran, 100);
    const cleared = target.setTimeout(() => undefined, 100);
    const ticking = target.setInterval(() => undefined, 10);
    expect(read()).toMatchObject({ timeouts: 2, intervals: 1 });
    target.clearTimeout(cleared);
    vi.advanceTimersByTime(100);
    expect(ran).toHaveBeenCalledOnce();
    expect(read()).toMatchObject({ timeouts: 0, intervals: 1 });
    target.clearInterval(ticking);
    expect(read()).toMatchObject({ timeouts: 0, intervals: 0 });
  });

  it('adds what services report and publishes the reader on the window', () => {
    registerDiagnosticSource('hub', () => ({ streamSubscribers: 3, joinedGroups: 2 }));
    const read = installLeakCounters(target);
    expect(read()).toMatchObject({ 'hub.streamSubscribers': 3, 'hub.joinedGroups': 2 });
    expect(Reflect.get(target, LEAK_COUNTS_GLOBAL)).toBe(read);
    const sub = interval(10).subscribe();
    expect(read().subscriptions).toBeGreaterThan(0);
    sub.unsubscribe();
  });
});
