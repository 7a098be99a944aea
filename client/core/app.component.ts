import { ChangeDetectionStrategy, Component, DestroyRef, inject } from '@angular/core';
import { NavigationEnd, Router, RouterOutlet } from '@angular/router';
import { filter, first } from 'rxjs';
import { DesktopUpdateCheckService } from './desktop/desktop-update-check.service';
import { ExternalLinksDirective } from './desktop/external-links.directive';
import { WindowControlsComponent } from './desktop/window-controls.component';
import { PlatformConfigService } from './platform/platform-config.service';
import { isBrowserContext } from './shell/shell';
import { applyServiceWorkerPolicy } from './startup/service-worker-policy';
import { ThemeService } from './theme/theme.service';

@Component({
  selector: 'app-root',
  imports: [RouterOutlet, WindowControlsComponent, ExternalLinksDirective],
  template: `
    <app-window-controls />
    <div class="routed" appExternalLinks><router-outlet /></div>
  `,
  styles: `
    :host {
      display: block;
      height: 100vh;
      overflow: hidden;
    }
    .routed {
      display: contents;
    }
  `,
  changeDetection: ChangeDetectionStrategy.OnPush,
})
export class AppComponent {
  constructor() {
    void inject(PlatformConfigService).load();
    inject(ThemeService).init();
    void applyServiceWorkerPolicy();
    inject(DesktopUpdateCheckService).start();

    // The custom-domain veil (set by the entry document) lifts once the first page is routed.
    const subscription = inject(Router)
      .events.pipe(
        filter((event) => event instanceof NavigationEnd),
        first(),
      )
      .subscribe(() => {
        if (isBrowserContext()) document.documentElement.classList.remove('cd-loading');
      });
    inject(DestroyRef).onDestroy(() => subscription.unsubscribe());
  }
}
