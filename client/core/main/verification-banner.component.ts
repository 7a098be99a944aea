import { ChangeDetectionStrategy, Component, computed, inject, signal } from '@angular/core';
import { firstValueFrom } from 'rxjs';
import { ApiService } from '../api/api.service';
import { needsEmailConfirmation } from '../records/current-user';
import { AuthService } from '../session/auth.service';

/** Asks a user whose e-mail is unconfirmed to confirm it; dismissed until the shell opens again. */
@Component({
  selector: 'app-verification-banner',
  template: `
    @if (visible()) {
      <div class="banner" role="status">
        @if (verificationResent()) {
          <span>Verification email sent! Check your inbox.</span>
        } @else {
          <span>Please verify your email address. Check your inbox for a verification link.</span>
          <button type="button" class="nw-button small resend" [disabled]="verificationResending()" (click)="resend()">
            {{ verificationResending() ? ' Sending... ' : ' Resend ' }}
          </button>
        }
        <button type="button" class="dismiss" aria-label="Dismiss" title="Dismiss" (click)="verificationDismissed.set(true)">×</button>
      </div>
    }
  `,
  styles: `
    .banner {
      display: flex;
      align-items: center;
      gap: 12px;
      padding: 8px 16px;
      background: rgba(250, 166, 26, 0.15);
      border-bottom: 1px solid rgba(250, 166, 26, 0.4);
      font-size: 14px;
    }
    .dismiss {
      margin-left: auto;
      border: none;
      background: transparent;
      color: var(--text-secondary);
      font-size: 20px;
      cursor: pointer;
    }
  `,
  changeDetection: ChangeDetectionStrategy.OnPush,
})
export class VerificationBannerComponent {
  private readonly api = inject(ApiService);
  private readonly auth = inject(AuthService);

  readonly verificationDismissed = signal(false);
  readonly verificationResending = signal(false);
  readonly verificationResent = signal(false);
  protected readonly visible = computed(() => needsEmailConfirmation(this.auth.user()) && !this.verificationDismissed());

  protected async resend(): Promise<void> {
    if (this.verificationResending()) return;
    this.verificationResending.set(true);
    try {
      const answer = await firstValueFrom(this.api.resendVerificationEmail());
      if (answer?.success === true) this.verificationResent.set(true);
    } catch {
      // The button simply becomes usable again.
    } finally {
      this.verificationResending.set(false);
    }
  }
}
