import { Observable } from 'rxjs';
import { readDiagnosticSources } from './diagnostic-sources';

/** Where the counts are read: `window.__nestwickLeakCounts()`. */
export const LEAK_COUNTS_GLOBAL = '__nestwickLeakCounts';

export interface LeakCounts {
  /** Open RxJS subscriptions of every kind: a page that forgets one leaves this higher after it closed. */
  subscriptions: number;
  /** Timeouts set and neither run nor cleared. */
  timeouts: number;
  /** Intervals set and not cleared. */
  intervals: number;
  /** Elements in the document. */
  elements: number;
  /** What services hold for pages (hub stream subscribers and joined groups). */
  [source: string]: number;
}

type TimerWindow = Pick<Window, 'setTimeout' | 'clearTimeout' | 'setInterval' | 'clearInterval'> & { document: Document };

/**
 * Counts what a page can leave behind when it closes — subscriptions, timers, hub handlers and
 * elements — so a scripted long session can compare the counts each time it comes back to the
 * same view. Patches `Observable.prototype.subscribe` and the window's timer functions; debug
 * builds only. Returns the reader, also published on the window.
 */
export function installLeakCounters(target: TimerWindow): () => LeakCounts {
  let subscriptions = 0;
  const originalSubscribe = Observable.prototype.subscribe;
  Observable.prototype.subscribe = function (this: Observable<unknown>, ...args: Parameters<typeof originalSubscribe>) {
    const subscription = originalSubscribe.apply(this, args);
    if (!subscription.closed) {
      subscriptions += 1;
      subscription.add(() => (subscriptions -= 1));
    }
    return subscription;
  } as typeof originalSubscribe;

  const timeouts = new Set<unknown>();
  const intervals = new Set<unknown>();
  const { setTimeout: setTimeoutOriginal, clearTimeout: clearTimeoutOriginal, setInterval: setIntervalOriginal, clearInterval: clearIntervalOriginal } = target;
  target.setTimeout = ((handler: TimerHandler, delay?: number, ...rest: unknown[]) => {
    const id: number = setTimeoutOriginal.call(
      target,
      (...callArgs: unknown[]) => {
        timeouts.delete(id);
        if (typeof handler === 'function') (handler as (...values: unknown[]) => void)(...callArgs);
      },
      delay,
      ...rest,
    );
    timeouts.add(id);
    return id;
  }) as typeof target.setTimeout;
  target.clearTimeout = ((id?: number) => {
    timeouts.delete(id);
    clearTimeoutOriginal.call(target, id);
  }) as typeof target.clearTimeout;
  target.setInterval = ((handler: TimerHandler, delay?: number, ...rest: unknown[]) => {
    const id: number = setIntervalOriginal.call(target, handler, delay, ...rest);
    intervals.add(id);
    return id;
  }) as typeof target.setInterval;
  target.clearInterval = ((id?: number) => {
    intervals.delete(id);
    clearIntervalOriginal.call(target, id);
  }) as typeof target.clearInterval;

  const read = (): LeakCounts => ({
    subscriptions,
    timeouts: timeouts.size,
    intervals: intervals.size,
    elements: target.document.getElementsByTagName('*').length,
    ...readDiagnosticSources(),
  });
  Reflect.set(target, LEAK_COUNTS_GLOBAL, read);
  return read;
}
