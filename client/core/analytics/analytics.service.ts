import { DestroyRef, inject, Injectable } from '@angular/core';
import { NavigationEnd, Router } from '@angular/router';
import { filter } from 'rxjs';
import { environment } from '../environments/environment';
import { isBrowserContext, isDesktopHost, isMobileShell } from '../shell/shell';

type TagFunction = (...args: unknown[]) => void;
interface AnalyticsGlobals {
  dataLayer?: unknown[];
  gtag?: TagFunction;
}

/** Web analytics, web shell only: inert inside the desktop host and the mobile shell. */
@Injectable({ providedIn: 'root' })
export class AnalyticsService {
  private readonly router = inject(Router);
  private readonly destroyRef = inject(DestroyRef);
  private tag: TagFunction | undefined;

  /** Measurement id as a parameter so the shell rules can be exercised with one set. */
  init(measurementId: string = environment.googleAnalyticsId): void {
    const id = measurementId.trim();
    if (this.tag || !isBrowserContext() || !id || isMobileShell() || isDesktopHost()) return;

    const globals = window as unknown as AnalyticsGlobals;
    globals.dataLayer = globals.dataLayer ?? [];
    const dataLayer = globals.dataLayer;
    // The tag library reads the arguments object itself, as its loader snippet does.
    globals.gtag = function gtag() {
      // eslint-disable-next-line prefer-rest-params
      dataLayer.push(arguments);
    };
    const script = document.createElement('script');
    script.async = true;
    script.src = `https://www.googletagmanager.com/gtag/js?id=${encodeURIComponent(id)}`;
    document.head.appendChild(script);

    this.tag = globals.gtag;
    this.tag('js', new Date());
    this.tag('config', id, { send_page_view: false });
    // Initialisers run before the first navigation, while the router still reports "/".
    this.trackPageView(window.location.pathname + window.location.search);
    const subscription = this.router.events
      .pipe(filter((event): event is NavigationEnd => event instanceof NavigationEnd))
      .subscribe((event) => this.trackPageView(event.urlAfterRedirects));
    this.destroyRef.onDestroy(() => subscription.unsubscribe());
  }

  trackPageView(path: string): void {
    this.tag?.('event', 'page_view', { page_path: path, page_location: window.location.href, page_title: document.title });
  }

  event(name: string, parameters: Record<string, unknown> = {}): void {
    this.tag?.('event', name, parameters);
  }
}
