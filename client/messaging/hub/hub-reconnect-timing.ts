import { InjectionToken } from '@angular/core';
import { environment } from '../../core/environments/environment';

/** Waits before the protocol client's ten automatic attempts (213 seconds in all); the first is immediate. */
export const AUTOMATIC_RECONNECT_DELAYS_MS: readonly number[] = [0, 1000, 2000, 5000, 10000, 15000, 30000, 30000, 60000, 60000];

/** Waits before the manual attempts once the automatic ones are exhausted; the last one repeats. */
export const MANUAL_RECONNECT_DELAYS_S: readonly number[] = [5, 10, 30, 60, 120];

export function manualReconnectDelaySeconds(attempt: number): number {
  return MANUAL_RECONNECT_DELAYS_S[Math.min(attempt, MANUAL_RECONNECT_DELAYS_S.length - 1)]!;
}

/** The global a browser test sets before the client loads to shorten every reconnection wait. */
export const TEST_DELAY_SCALE_GLOBAL = '__NESTWICK_TEST_HUB_DELAY_SCALE__';

/** A factor between 0 and 1 from a browser test; anything else counts as none. */
export function testDelayScale(value: unknown): number {
  return typeof value === 'number' && value > 0 && value <= 1 ? value : 1;
}

/**
 * Factor applied to every reconnection wait. Always 1 in production builds; other builds honour
 * the browser tests' global so that a reconnection test need not wait minutes.
 */
export const HUB_DELAY_SCALE = new InjectionToken<number>('HUB_DELAY_SCALE', {
  providedIn: 'root',
  factory: () =>
    environment.production || typeof window === 'undefined' ? 1 : testDelayScale(Reflect.get(window, TEST_DELAY_SCALE_GLOBAL)),
});
