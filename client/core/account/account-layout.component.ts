import { ChangeDetectionStrategy, Component, input } from '@angular/core';
import { RouterLink } from '@angular/router';
import { isDesktopHost, isMobileShell } from '../shell/shell';

/**
 * The two-column frame of the account pages: a promotional panel (hidden below 900 px) and
 * a card with the logo, a title, a subtitle and the page's form.
 */
@Component({
  selector: 'app-account-layout',
  imports: [RouterLink],
  template: `
    <div class="frame">
      @if (showBackLink) {
        <nav class="back" aria-label="Site">
          <a routerLink="/">&larr; Back to Nestwick</a>
        </nav>
      }
      <!-- The card's title is the page's heading: the panel is hidden in narrow windows. -->
      <aside class="panel" aria-label="About Nestwick">
        <div class="panel-text">
          <p class="panel-heading">{{ headingStart() }}<span class="gradient">{{ headingHighlight() }}</span>{{ headingEnd() }}</p>
          <p>{{ panelText() }}</p>
        </div>
      </aside>
      <main class="column">
        <section class="card nw-card">
          <img class="logo" src="icons/nestwick.svg" alt="Nestwick" width="56" height="56" />
          <h1>{{ title() }}</h1>
          <p class="subtitle">{{ subtitle() }}</p>
          <ng-content />
          @if (showLegalLinks()) {
            <nav class="legal" aria-label="Legal">
              <a routerLink="/privacy">Privacy Policy</a>
              <span aria-hidden="true">·</span>
              <a routerLink="/terms">Terms of Service</a>
            </nav>
          }
        </section>
        <ng-content select="[below-card]" />
      </main>
    </div>
  `,
  styles: `
    /* The window never scrolls: the page does, so a short window still reaches every control. */
    :host {
      display: block;
      height: 100vh;
      overflow-y: auto;
      background: var(--bg-primary);
    }
    .frame {
      display: flex;
      min-height: 100%;
      position: relative;
    }
    .back {
      position: absolute;
      top: 20px;
      left: 24px;
      color: var(--text-secondary);
      z-index: 1;
    }
    /* The panel stays put while a long form scrolls past it. */
    .panel {
      flex: 1 1 50%;
      position: sticky;
      top: 0;
      height: 100vh;
      display: flex;
      align-items: center;
      justify-content: center;
      padding: 48px;
      background: radial-gradient(circle at 30% 30%, rgba(88, 101, 242, 0.35), transparent 60%), var(--bg-secondary);
    }
    .panel-text {
      max-width: 440px;
    }
    .panel .panel-heading {
      font-size: 44px;
      font-weight: 800;
      line-height: 1.1;
      margin: 0 0 16px;
      color: var(--text-primary);
    }
    .gradient {
      background: linear-gradient(135deg, #667eea 0%, #764ba2 100%);
      -webkit-background-clip: text;
      background-clip: text;
      color: transparent;
    }
    .panel p {
      color: var(--text-secondary);
      font-size: 17px;
    }
    .column {
      flex: 1 1 50%;
      display: flex;
      flex-direction: column;
      align-items: center;
      justify-content: center;
      padding: 32px 16px;
    }
    .card {
      width: 100%;
      max-width: 440px;
    }
    .logo {
      display: block;
      margin: 0 auto 16px;
    }
    h1 {
      margin: 0 0 6px;
      font-size: 24px;
    }
    .subtitle {
      margin: 0 0 20px;
      color: var(--text-secondary);
    }
    .legal {
      margin-top: 24px;
      display: flex;
      gap: 8px;
      justify-content: center;
      font-size: 13px;
      color: var(--text-muted);
    }
    @media (max-width: 899px) {
      .panel {
        display: none;
      }
    }
  `,
  changeDetection: ChangeDetectionStrategy.OnPush,
})
export class AccountLayoutComponent {
  readonly headingStart = input.required<string>();
  readonly headingHighlight = input.required<string>();
  readonly headingEnd = input('');
  readonly panelText = input.required<string>();
  readonly title = input.required<string>();
  readonly subtitle = input.required<string>();
  readonly showLegalLinks = input(false);

  /** A way back to the public site exists only in a plain browser. */
  protected readonly showBackLink = !isDesktopHost() && !isMobileShell();
}
