import { ChangeDetectionStrategy, Component, inject, signal } from '@angular/core';
import { RouterLink } from '@angular/router';
import { ApiService } from '../api/api.service';
import { settle } from '../api/request-state';
import { inputValue } from '../forms/input-value';
import { AccountLayoutComponent } from './account-layout.component';
import { isValidEmail } from './email-format';

@Component({
  selector: 'app-forgot-password',
  imports: [AccountLayoutComponent, RouterLink],
  template: `
    <app-account-layout
      headingStart="No Worries, We've "
      headingHighlight="Got You"
      panelText=" It happens to the best of us. We'll have you back in no time. "
      [title]="sent() ? 'Check your inbox!' : 'Forgot your password?'"
      [subtitle]="sent() ? '' : 'Enter your email and we\\'ll send you a reset link.'"
    >
      @if (sent()) {
        <div class="sent" role="status">
          <div class="mailbox" aria-hidden="true">📬</div>
          <p> We've sent a reset link to your email. If you don't see it, check your spam folder. </p>
        </div>
      } @else {
        <form class="account-form" (submit)="$event.preventDefault(); submit()" novalidate>
          <label>
            <span>EMAIL</span>
            <input class="nw-input" type="email" name="email" inputmode="email" autocomplete="email" [value]="email()" (input)="email.set(inputValue($event))" />
          </label>
          @if (errorMessage()) {
            <p class="form-error error" role="alert">{{ errorMessage() }}</p>
          }
          <button class="nw-button primary" type="submit" [disabled]="isLoading()">
            @if (isLoading()) {
              <span class="spinner" aria-label="Sending"></span>
            } @else {
              Send Reset Link
            }
          </button>
        </form>
      }
      <p below-card class="back-to-login"><a routerLink="/login">Back to Login</a></p>
    </app-account-layout>
  `,
  styles: `
    .mailbox {
      font-size: 44px;
    }
    .sent p {
      color: var(--text-secondary);
    }
    .back-to-login {
      margin-top: 20px;
    }
  `,
  changeDetection: ChangeDetectionStrategy.OnPush,
})
export class ForgotPasswordPage {
  private readonly api = inject(ApiService);

  protected readonly email = signal('');
  protected readonly errorMessage = signal('');
  protected readonly isLoading = signal(false);
  protected readonly sent = signal(false);
  protected readonly inputValue = inputValue;

  protected async submit(): Promise<void> {
    if (this.isLoading()) return;
    this.errorMessage.set('');
    const email = this.email();
    if (!email) {
      this.errorMessage.set('Please enter your email address');
      return;
    }
    if (!isValidEmail(email)) {
      this.errorMessage.set('Please enter a valid email address');
      return;
    }
    this.isLoading.set(true);
    const outcome = await settle(this.api.forgotPassword(email), () => true, {
      fallback: 'Failed to send reset link',
      errorFallback: 'An error occurred',
    });
    this.isLoading.set(false);
    if (outcome.ok) this.sent.set(true);
    else this.errorMessage.set(outcome.message);
  }
}
