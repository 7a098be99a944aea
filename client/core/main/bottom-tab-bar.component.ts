import { ChangeDetectionStrategy, Component, inject } from '@angular/core';
import { RouterLink, RouterLinkActive } from '@angular/router';
import { CustomDomainService } from '../platform/custom-domain.service';
import { AuthService } from '../session/auth.service';
import { ShellIconComponent } from './shell-icon.component';

/** The tab bar of narrow windows (768 px or less), for signed-in users off custom domains. */
@Component({
  selector: 'app-bottom-tab-bar',
  imports: [RouterLink, RouterLinkActive, ShellIconComponent],
  template: `
    @if (auth.isAuthenticated() && !onCustomDomain()) {
      <nav class="tabs" aria-label="Sections">
        <a routerLink="/app/explore" routerLinkActive="active"><app-shell-icon name="compass" />Discover</a>
        <a routerLink="/app" routerLinkActive="active" [routerLinkActiveOptions]="{ exact: true }"><app-shell-icon name="home" />What's New</a>
        <a routerLink="/app/my-communities" routerLinkActive="active"><app-shell-icon name="people" />Communities</a>
      </nav>
    }
  `,
  styles: `
    :host {
      display: none;
    }
    @media (max-width: 768px) {
      :host {
        display: block;
        position: fixed;
        left: 0;
        right: 0;
        bottom: 0;
        z-index: 100;
      }
    }
    .tabs {
      height: 60px;
      display: flex;
      background: var(--bg-secondary);
      border-top: 1px solid var(--border-color);
    }
    a {
      flex: 1 1 0;
      display: flex;
      flex-direction: column;
      align-items: center;
      justify-content: center;
      gap: 2px;
      font-size: 12px;
      color: var(--text-muted);
    }
    a span {
      font-size: 20px;
    }
    a.active {
      color: var(--text-primary);
    }
    a:hover {
      text-decoration: none;
    }
  `,
  changeDetection: ChangeDetectionStrategy.OnPush,
})
export class BottomTabBarComponent {
  protected readonly auth = inject(AuthService);
  protected readonly onCustomDomain = inject(CustomDomainService).isCustomDomain;
}
