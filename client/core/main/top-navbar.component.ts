import { ChangeDetectionStrategy, Component, computed, ElementRef, inject, input, output, signal } from '@angular/core';
import { RouterLink, RouterLinkActive } from '@angular/router';
import { CustomDomainService } from '../platform/custom-domain.service';
import { userDisplayName } from '../records/current-user';
import { AuthService } from '../session/auth.service';
import { SignOutService } from '../session/sign-out.service';
import { isDesktopHost, isMobileShell } from '../shell/shell';
import { ThemeService } from '../theme/theme.service';
import { ShellIconComponent } from './shell-icon.component';

/** Which of the top bar's drop-down panels is open; opening one closes the other. */
export type TopBarPanel = 'user' | 'notifications' | null;

/**
 * The fixed top bar (60 px): logo, history buttons inside the desktop host, the centre links,
 * the notification bell, the operator-console link and the user menu; "Log In" / "Sign Up"
 * when signed out. The window buttons of the desktop host close its right end.
 */
@Component({
  selector: 'app-top-navbar',
  imports: [RouterLink, RouterLinkActive, ShellIconComponent],
  host: { '(document:click)': 'closeOnOutsideClick($event)', '(document:keydown.escape)': 'closeOnEscape()' },
  template: `
    <nav class="bar" aria-label="Main" data-drag-region>
      <div class="left">
        @if (showMenuButton()) {
          <button type="button" class="icon-button menu" title="Menu" aria-label="Menu" (click)="menuToggle.emit()"><app-shell-icon name="menu" /></button>
        }
        @if (!onCustomDomain()) {
          <a class="logo" [routerLink]="auth.isAuthenticated() ? '/app' : '/'" aria-label="Nestwick" (click)="logoClicked()">
            <img src="icons/nestwick.svg" alt="Nestwick" width="30" height="30" />
            <span class="wordmark">Nestwick</span>
          </a>
        }
        @if (desktopHost && auth.isAuthenticated()) {
          <span class="history">
            <button type="button" class="icon-button" title="Back" aria-label="Back" (click)="goBack()">‹</button>
            <button type="button" class="icon-button" title="Forward" aria-label="Forward" (click)="goForward()">›</button>
          </span>
        }
      </div>
      @if (auth.isAuthenticated()) {
        <div class="centre">
          <a routerLink="/app/explore" routerLinkActive="active" title="Discover" (click)="linkClicked('/app/explore')"><app-shell-icon name="compass" [size]="22" /><span class="visually-hidden">Discover</span></a>
          <a routerLink="/app" routerLinkActive="active" [routerLinkActiveOptions]="{ exact: true }" title="What's New" (click)="linkClicked('/app')"><app-shell-icon name="home" [size]="22" /><span class="visually-hidden">What's New</span></a>
          <a routerLink="/app/my-communities" routerLinkActive="active" title="My Communities" (click)="linkClicked('/app/my-communities')"><app-shell-icon name="people" [size]="22" /><span class="visually-hidden">My Communities</span></a>
        </div>
        <div class="right">
          <!-- The notification bell (app-notification-bell) sits here, first on the right; it shares openPanel with the user menu. -->
          <span class="notification-slot"><ng-content select="[topBarNotifications]" /></span>
          @if (auth.isMasterAdmin()) {
            <a class="icon-button shield" routerLink="/master-admin" title="Master Admin" aria-label="Master Admin">🛡️</a>
          }
          @if (auth.user(); as user) {
            <div class="user-menu-anchor">
              <button type="button" class="user-button" aria-controls="user-menu" [attr.aria-expanded]="openPanel() === 'user'" (click)="togglePanel('user')">
                <span class="avatar-wrap">
                  @if (user.profileImageUrl) {
                    <img class="avatar" [src]="user.profileImageUrl" alt="" width="32" height="32" />
                  } @else {
                    <span class="avatar" [style.background]="auth.userProfileColor()" [style.color]="auth.userInitialsColour()">{{ auth.userInitials() }}</span>
                  }
                  <span class="online-dot" aria-hidden="true"></span>
                </span>
                <span class="name">{{ displayName() }}</span>
              </button>
              @if (openPanel() === 'user') {
                <div class="user-menu" id="user-menu" data-window-no-drag>
                  <div class="menu-head">
                    @if (user.profileImageUrl) {
                      <img class="avatar large" [src]="user.profileImageUrl" alt="" width="44" height="44" />
                    } @else {
                      <span class="avatar large" [style.background]="auth.userProfileColor()" [style.color]="auth.userInitialsColour()">{{ auth.userInitials() }}</span>
                    }
                    <div>
                      <div class="full-name">{{ user.firstName }} {{ user.lastName }}</div>
                      <div class="email">{{ user.email }}</div>
                      <div class="status"><span class="online-dot inline"></span>Online</div>
                    </div>
                  </div>
                  <a [routerLink]="profileAddress()" (click)="closePanels()"> My Profile </a>
                  <a routerLink="/app/profile" (click)="closePanels()"> Edit Profile </a>
                  @if (!mobileShell) {
                    <a routerLink="/app/memberships" (click)="closePanels()"> Subscriptions &amp; Purchases </a>
                  }
                  <a routerLink="/app/certificates" (click)="closePanels()"> Certificates </a>
                  <button type="button" class="theme-toggle" (click)="toggleTheme()">{{ theme.isLight() ? ' Dark Mode ' : ' Light Mode ' }}</button>
                  <button type="button" class="sign-out" [disabled]="signingOut()" (click)="signOut()"> Sign Out </button>
                </div>
              }
            </div>
          }
          <!-- The desktop host's window buttons close the bar's right end. -->
          <span class="window-buttons-slot"><ng-content select="[topBarWindowButtons]" /></span>
        </div>
      } @else {
        <div class="right">
          <a class="nw-button small" routerLink="/login">Log In</a>
          <a class="nw-button small primary" routerLink="/register">Sign Up</a>
          <span class="window-buttons-slot"><ng-content select="[topBarWindowButtons]" /></span>
        </div>
      }
    </nav>
  `,
  styles: `
    :host {
      display: block;
      position: fixed;
      top: 0;
      left: 0;
      right: 0;
      height: 60px;
      z-index: 100;
    }
    .bar {
      height: 100%;
      display: flex;
      align-items: center;
      justify-content: space-between;
      gap: 12px;
      padding: 0 16px;
      background: var(--bg-secondary);
      border-bottom: 1px solid var(--border-color);
    }
    .left,
    .right {
      display: flex;
      align-items: center;
      gap: 10px;
      min-width: 0;
    }
    .logo {
      display: flex;
      align-items: center;
      gap: 8px;
      color: var(--text-primary);
      font-weight: 800;
      font-size: 18px;
    }
    .logo:hover {
      text-decoration: none;
    }
    .centre {
      position: absolute;
      left: 50%;
      transform: translateX(-50%);
      display: flex;
      gap: 8px;
    }
    .centre a {
      color: var(--text-secondary);
      width: 64px;
      height: 44px;
      display: flex;
      align-items: center;
      justify-content: center;
      border-radius: 8px;
      font-size: 20px;
      border-bottom: 3px solid transparent;
    }
    .centre a:hover {
      background: var(--bg-hover);
      text-decoration: none;
    }
    .centre a.active {
      color: var(--text-primary);
      border-bottom-color: var(--accent-blue);
    }
    .icon-button {
      width: 34px;
      height: 34px;
      border-radius: 8px;
      border: none;
      background: transparent;
      color: var(--text-primary);
      font-size: 20px;
      cursor: pointer;
      display: inline-flex;
      align-items: center;
      justify-content: center;
    }
    .icon-button:hover {
      background: var(--bg-hover);
      text-decoration: none;
    }
    .history {
      display: flex;
    }
    .user-menu-anchor {
      position: relative;
    }
    .user-button {
      display: flex;
      align-items: center;
      gap: 8px;
      border: none;
      background: transparent;
      color: var(--text-secondary);
      cursor: pointer;
      padding: 4px 8px;
      border-radius: 8px;
    }
    .user-button:hover {
      background: var(--bg-hover);
    }
    .name {
      max-width: 160px;
      overflow: hidden;
      text-overflow: ellipsis;
      white-space: nowrap;
    }
    .avatar-wrap {
      position: relative;
      display: inline-flex;
    }
    .avatar {
      width: 32px;
      height: 32px;
      border-radius: 50%;
      display: inline-flex;
      align-items: center;
      justify-content: center;
      font-size: 13px;
      font-weight: 700;
      color: #fff;
      object-fit: cover;
    }
    .avatar.large {
      width: 44px;
      height: 44px;
      font-size: 16px;
      flex: 0 0 auto;
    }
    .online-dot {
      position: absolute;
      right: -1px;
      bottom: -1px;
      width: 10px;
      height: 10px;
      border-radius: 50%;
      background: var(--success-green);
      border: 2px solid var(--bg-secondary);
    }
    .online-dot.inline {
      position: static;
      display: inline-block;
      margin-right: 6px;
      border: none;
      width: 8px;
      height: 8px;
    }
    .user-menu {
      position: absolute;
      right: 0;
      top: calc(100% + 8px);
      width: 260px;
      background: var(--bg-elevated);
      border: 1px solid var(--border-color);
      border-radius: 10px;
      box-shadow: 0 8px 24px rgba(0, 0, 0, 0.35);
      padding: 8px;
      display: flex;
      flex-direction: column;
    }
    .menu-head {
      display: flex;
      gap: 10px;
      align-items: center;
      padding: 8px;
      border-bottom: 1px solid var(--border-color);
      margin-bottom: 6px;
    }
    .full-name {
      font-weight: 700;
    }
    .email,
    .status {
      font-size: 12px;
      color: var(--text-muted);
      overflow-wrap: anywhere;
    }
    .user-menu a,
    .user-menu button {
      text-align: left;
      padding: 8px 10px;
      border-radius: 6px;
      border: none;
      background: transparent;
      color: var(--text-primary);
      cursor: pointer;
    }
    .user-menu a:hover,
    .user-menu button:hover {
      background: var(--bg-hover);
      text-decoration: none;
    }
    .sign-out {
      color: var(--error-text) !important;
    }
    .notification-slot,
    .window-buttons-slot {
      display: contents;
    }
    .menu {
      display: none;
    }
    @media (max-width: 768px) {
      .centre {
        display: none;
      }
      .menu {
        display: inline-flex;
      }
      .name,
      .wordmark {
        display: none;
      }
    }
  `,
  changeDetection: ChangeDetectionStrategy.OnPush,
})
export class TopNavbarComponent {
  protected readonly auth = inject(AuthService);
  protected readonly theme = inject(ThemeService);
  private readonly signOutService = inject(SignOutService);
  private readonly host = inject(ElementRef<HTMLElement>);

  /** The shell's menu button for narrow windows (rail and sidebar). */
  readonly showMenuButton = input(false);
  readonly menuToggle = output<void>();
  /** A centre link was clicked (path); notifications listen to it. */
  readonly navigationLinkClick = output<string>();

  readonly openPanel = signal<TopBarPanel>(null);
  protected readonly signingOut = signal(false);
  protected readonly desktopHost = isDesktopHost();
  protected readonly mobileShell = isMobileShell();
  protected readonly onCustomDomain = inject(CustomDomainService).isCustomDomain;

  protected readonly displayName = computed(() => {
    const user = this.auth.user();
    return user ? userDisplayName(user) : '';
  });
  protected readonly profileAddress = computed(() => {
    const user = this.auth.user();
    if (!user) return '/';
    return user.username ? `/u/${encodeURIComponent(user.username)}` : `/user/${encodeURIComponent(user.id)}`;
  });

  togglePanel(panel: Exclude<TopBarPanel, null>): void {
    this.openPanel.update((open) => (open === panel ? null : panel));
  }

  closePanels(): void {
    this.openPanel.set(null);
  }

  /** Escape closes the open panel and gives the focus back to the button that opened it. */
  protected closeOnEscape(): void {
    // The bell closes its own list.
    if (this.openPanel() !== 'user') return;
    this.closePanels();
    (this.host.nativeElement as HTMLElement).querySelector<HTMLElement>('.user-button')?.focus();
  }

  protected closeOnOutsideClick(event: MouseEvent): void {
    if (this.openPanel() === null) return;
    const target = event.target as Node | null;
    const anchors = (this.host.nativeElement as HTMLElement).querySelectorAll('.user-menu-anchor, .notification-slot > *');
    if (target && Array.from(anchors).some((anchor) => anchor.contains(target))) return;
    this.closePanels();
  }

  protected logoClicked(): void {
    if (this.auth.isAuthenticated()) this.linkClicked('/app');
  }

  protected linkClicked(path: string): void {
    this.navigationLinkClick.emit(path);
  }

  protected goBack(): void {
    history.back();
  }

  protected goForward(): void {
    history.forward();
  }

  protected toggleTheme(): void {
    void this.theme.toggleTheme();
  }

  protected async signOut(): Promise<void> {
    this.closePanels();
    this.signingOut.set(true);
    try {
      await this.signOutService.signOut();
    } finally {
      this.signingOut.set(false);
    }
  }
}
