import { ChangeDetectionStrategy, Component, DestroyRef, inject, OnInit, signal } from '@angular/core';
import { ActivatedRoute, Router, RouterLink } from '@angular/router';
import { ApiService } from '../api/api.service';
import { settle } from '../api/request-state';
import { inputValue } from '../forms/input-value';
import { AccountLayoutComponent } from './account-layout.component';
import { MIN_PASSWORD_LENGTH } from './register.page';

/** How long the success text stays before the sign-in page opens. */
export const RESET_REDIRECT_MS = 2000;

@Component({
  selector: 'app-reset-password',
  imports: [AccountLayoutComponent, RouterLink],
  template: `
    <app-account-layout
      headingStart="Almost There, Set Your "
      headingHighlight="New Password"
      panelText=" Choose a strong password and you'll be back in action. "
      title="Reset Your Password"
      subtitle="Enter your new password below."
    >
      <form class="account-form" (submit)="$event.preventDefault(); submit()" novalidate>
        <label>
          <span>NEW PASSWORD</span>
          <input class="nw-input" type="password" name="newPassword" autocomplete="new-password" [value]="password()" (input)="password.set(inputValue($event))" />
        </label>
        <label>
          <span>CONFIRM NEW PASSWORD</span>
          <input class="nw-input" type="password" name="confirmPassword" autocomplete="new-password" [value]="confirmPassword()" (input)="confirmPassword.set(inputValue($event))" />
        </label>
        @if (errorMessage()) {
          <p class="form-error error" role="alert">{{ errorMessage() }}</p>
        }
        @if (succeeded()) {
          <p class="form-success success" role="status">Password has been reset successfully! Redirecting to login...</p>
        }
        <button class="nw-button primary" type="submit" [disabled]="isLoading() || succeeded()">
          @if (isLoading()) {
            <span class="spinner" aria-label="Saving"></span>
          } @else {
            Reset Password
          }
        </button>
      </form>
      <p class="account-note"><a routerLink="/login">Back to Login</a></p>
    </app-account-layout>
  `,
  changeDetection: ChangeDetectionStrategy.OnPush,
})
export class ResetPasswordPage implements OnInit {
  private readonly api = inject(ApiService);
  private readonly router = inject(Router);
  private readonly route = inject(ActivatedRoute);
  private readonly destroyRef = inject(DestroyRef);

  protected readonly password = signal('');
  protected readonly confirmPassword = signal('');
  protected readonly errorMessage = signal('');
  protected readonly isLoading = signal(false);
  protected readonly succeeded = signal(false);
  protected readonly inputValue = inputValue;

  private token = '';

  ngOnInit(): void {
    this.token = this.route.snapshot.queryParamMap.get('token') ?? '';
  }

  private firstProblem(): string {
    if (!this.token) return 'Invalid or missing reset token. Please request a new password reset.';
    if (!this.password() || !this.confirmPassword()) return 'Please fill in all fields';
    if (this.password() !== this.confirmPassword()) return 'Passwords do not match';
    if (this.password().length < MIN_PASSWORD_LENGTH) return 'Password must be at least 8 characters';
    return '';
  }

  protected async submit(): Promise<void> {
    if (this.isLoading() || this.succeeded()) return;
    this.errorMessage.set('');
    const problem = this.firstProblem();
    if (problem) {
      this.errorMessage.set(problem);
      return;
    }
    this.isLoading.set(true);
    const outcome = await settle(this.api.resetPassword(this.token, this.password()), () => true, {
      fallback: 'Failed to reset password',
      errorFallback: 'An error occurred. The reset link may have expired.',
    });
    this.isLoading.set(false);
    if (!outcome.ok) {
      this.errorMessage.set(outcome.message);
      return;
    }
    this.succeeded.set(true);
    const timer = setTimeout(() => void this.router.navigateByUrl('/login'), RESET_REDIRECT_MS);
    this.destroyRef.onDestroy(() => clearTimeout(timer));
  }
}
