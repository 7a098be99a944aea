import { ChangeDetectionStrategy, Component } from '@angular/core';
import { CUSTOM_DOMAIN_TARGET_HOST, PUBLIC_WEB_SITE } from '../platform/platform-hosts';
import { isBrowserContext } from '../shell/shell';

/** Shown on a custom domain that no community has claimed. */
@Component({
  selector: 'app-domain-not-found',
  template: `
    <section class="card nw-card">
      <h1>Site Not Found</h1>
      <p> The domain <strong>{{ host }}</strong> is not connected to any community. </p>
      <p class="hint">
        If you own this domain, connect it in your community's settings and point a DNS CNAME record to
        <code>{{ targetHost }}</code>.
      </p>
      <nav>
        <a [href]="site + '/communities'"> Browse Communities </a>
        <a class="primary" [href]="site"> Visit Nestwick </a>
      </nav>
    </section>
  `,
  styles: `
    :host {
      display: flex;
      min-height: 100vh;
      align-items: center;
      justify-content: center;
      padding: 24px;
    }
    .card {
      max-width: 520px;
      padding: 40px 32px;
    }
    .hint {
      color: var(--text-secondary);
      font-size: 14px;
    }
    nav {
      display: flex;
      gap: 12px;
      justify-content: center;
      margin-top: 24px;
    }
    nav a {
      padding: 10px 16px;
      border-radius: 6px;
      border: 1px solid var(--border-color);
    }
    nav a.primary {
      background: var(--accent-blue);
      border-color: var(--accent-blue);
      color: #fff;
    }
  `,
  changeDetection: ChangeDetectionStrategy.OnPush,
})
export class DomainNotFoundPage {
  protected readonly host = isBrowserContext() ? window.location.hostname : '';
  protected readonly targetHost = CUSTOM_DOMAIN_TARGET_HOST;
  protected readonly site = PUBLIC_WEB_SITE;
}
