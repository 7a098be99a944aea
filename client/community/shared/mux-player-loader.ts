import { InjectionToken } from '@angular/core';

let loading: Promise<void> | null = null;

/**
 * Defines the `mux-player` element. The player and its streaming engine are a large chunk, so
 * they are fetched the first time a video is on screen, never with the page that holds it.
 */
export function loadMuxPlayer(): Promise<void> {
  loading ??= import('@mux/mux-player').then(
    () => undefined,
    (error: unknown) => {
      // A failed fetch (offline, a new release replacing the chunk) may be tried again.
      loading = null;
      throw error;
    },
  );
  return loading;
}

/** How the player component gets the element defined; tests give a stand-in. */
export const MUX_PLAYER_LOADER = new InjectionToken<() => Promise<void>>('MUX_PLAYER_LOADER', {
  providedIn: 'root',
  factory: () => loadMuxPlayer,
});
