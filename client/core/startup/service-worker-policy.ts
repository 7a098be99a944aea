import { ApplicationRef } from '@angular/core';
import { filter, first, race, timer } from 'rxjs';
import { environment } from '../environments/environment';
import { currentShell } from '../shell/shell';

const WORKER_SCRIPT = 'ngsw-worker.js';
const FRAMEWORK_CACHE_PREFIX = 'ngsw:';

function serviceWorkers(): ServiceWorkerContainer | undefined {
  return typeof navigator !== 'undefined' && 'serviceWorker' in navigator ? navigator.serviceWorker : undefined;
}

/** Web shell of a production build only: register once the app is stable, at the latest after 30 s. */
export function registerWebServiceWorker(appRef: ApplicationRef): void {
  const container = serviceWorkers();
  if (!container || !environment.production || currentShell() !== 'web') return;
  race(appRef.isStable.pipe(filter(Boolean)), timer(30_000))
    .pipe(first())
    .subscribe(() => container.register(WORKER_SCRIPT).catch((error) => console.warn('[App] Service worker registration failed:', error)));
}

/**
 * Inside the desktop host and the mobile shell no worker may serve the app: every registration
 * left from an earlier run goes. In the web shell a waiting worker takes over and stale
 * framework caches are dropped.
 */
export async function applyServiceWorkerPolicy(): Promise<void> {
  const container = serviceWorkers();
  if (!container) return;
  try {
    const registrations = await container.getRegistrations();
    if (currentShell() !== 'web') {
      for (const registration of registrations) {
        await registration.unregister();
        console.log('[App] Unregistered stale service worker');
      }
      return;
    }
    for (const registration of registrations) {
      registration.waiting?.postMessage({ type: 'SKIP_WAITING' });
      await registration.update();
    }
    if (typeof caches === 'undefined') return;
    for (const name of await caches.keys()) {
      if (!name.startsWith(FRAMEWORK_CACHE_PREFIX)) continue;
      await caches.delete(name);
      console.log('[App] Cleared stale SW cache:', name);
    }
  } catch (error) {
    console.warn('[App] Service worker clean-up failed:', error);
  }
}
