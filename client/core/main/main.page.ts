import { ChangeDetectionStrategy, Component, computed, inject, signal } from '@angular/core';
import { RouterOutlet } from '@angular/router';
import { userDisplayName } from '../records/current-user';
import { AuthService } from '../session/auth.service';
import { SignOutService } from '../session/sign-out.service';

/** The frame of the signed-in area: top bar with the user and sign-out, and the page outlet. */
@Component({
  selector: 'app-main',
  imports: [RouterOutlet],
  template: `
    <header class="top-bar">
      <span class="brand">Nestwick</span>
      @if (auth.user(); as user) {
        <div class="user">
          @if (user.profileImageUrl) {
            <img class="avatar" [src]="user.profileImageUrl" alt="" width="32" height="32" />
          } @else {
            <span class="avatar" [style.background]="auth.userProfileColor()" aria-hidden="true">{{ auth.userInitials() }}</span>
          }
          <span class="name">{{ displayName() }}</span>
          <button class="nw-button small" type="button" (click)="signOut()" [disabled]="signingOut()">
            {{ signingOut() ? 'Signing out...' : 'Sign Out' }}
          </button>
        </div>
      }
    </header>
    <main class="content">
      <router-outlet />
    </main>
  `,
  styles: `
    :host {
      display: flex;
      flex-direction: column;
      height: 100%;
      background: var(--bg-primary);
    }
    .top-bar {
      flex: 0 0 48px;
      display: flex;
      align-items: center;
      justify-content: space-between;
      padding: 0 16px;
      background: var(--bg-secondary);
      border-bottom: 1px solid var(--border-color);
    }
    .brand {
      font-weight: 700;
    }
    .user {
      display: flex;
      align-items: center;
      gap: 10px;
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
    .name {
      color: var(--text-secondary);
    }
    .content {
      flex: 1 1 auto;
      overflow: auto;
    }
  `,
  changeDetection: ChangeDetectionStrategy.OnPush,
})
export class MainPage {
  protected readonly auth = inject(AuthService);
  private readonly signOutService = inject(SignOutService);

  protected readonly displayName = computed(() => {
    const user = this.auth.user();
    return user ? userDisplayName(user) : '';
  });
  protected readonly signingOut = signal(false);

  protected async signOut(): Promise<void> {
    this.signingOut.set(true);
    try {
      await this.signOutService.signOut();
    } finally {
      this.signingOut.set(false);
    }
  }
}
