import { Directive, inject } from '@angular/core';
import { PUBLIC_WEB_SITE } from '../platform/platform-hosts';
import { DesktopShellService } from './desktop-shell.service';

/**
 * Inside the desktop host, links that would open a new window open in the system browser
 * instead: web links with target "_blank" or a download attribute, mail links with target
 * "_blank" (the user's mail program), and relative links with target "_blank" (pages of the
 * public web site). The click stops here, so the host's own
 * link rule does not open the same link again.
 */
@Directive({
  selector: '[appExternalLinks]',
  host: { '(click)': 'onClick($event)' },
})
export class ExternalLinksDirective {
  private readonly desktop = inject(DesktopShellService);

  onClick(event: MouseEvent): void {
    if (!this.desktop.isDesktopHost) return;
    const target = event.target instanceof Element ? event.target : null;
    const link = target?.closest('a');
    if (!link) return;
    const address = link.getAttribute('href') || link.href;
    if (!address) return;
    const newWindow = link.getAttribute('target') === '_blank';
    if ((/^https?:\/\//i.test(address) && (newWindow || link.hasAttribute('download'))) || (/^mailto:/i.test(address) && newWindow)) {
      this.stop(event);
      void this.desktop.openExternal(address);
    } else if (address.startsWith('/') && newWindow) {
      this.stop(event);
      void this.desktop.openExternal(PUBLIC_WEB_SITE + address);
    }
  }

  private stop(event: MouseEvent): void {
    event.preventDefault();
    event.stopPropagation();
  }
}
