import { ChangeDetectionStrategy, Component, inject, signal } from '@angular/core';
import { RouterLink } from '@angular/router';
import { ApiService } from '../api/api.service';
import { settle } from '../api/request-state';
import { inputValue } from '../forms/input-value';
import { TimedNotice } from '../../community/memberships/timed-notice';

export const PASSWORD_MIN_LENGTH = 6;

export interface PasswordChange {
  currentPassword: string;
  newPassword: string;
  confirmPassword: string;
}

/** The first reason, in order, why the change may not be sent; null when it may. */
export function passwordChangeProblem(change: PasswordChange): string | null {
  if (!change.currentPassword || !change.newPassword || !change.confirmPassword) return 'All password fields are required.';
  if (change.newPassword.length < PASSWORD_MIN_LENGTH) return 'New password must be at least 6 characters.';
  if (change.newPassword !== change.confirmPassword) return 'New passwords do not match.';
  return null;
}

/** The security tab: changing the password, and the legal documents. */
@Component({
  selector: 'app-profile-security-tab',
  imports: [RouterLink],
  template: `
    <section class="nw-card section">
      <h2>Change Password</h2>
      <p class="lead">Update your password. You must verify your current password first.</p>
      <form class="account-form" (submit)="$event.preventDefault(); change()">
        <label><span>Current Password</span><input class="nw-input" type="password" name="currentPassword" autocomplete="current-password" [value]="fields().currentPassword" (input)="set('currentPassword', $event)" /></label>
        <label>
          <span>New Password</span>
          <input class="nw-input" type="password" name="newPassword" autocomplete="new-password" [value]="fields().newPassword" (input)="set('newPassword', $event)" />
          <small class="hint">Minimum 6 characters.</small>
        </label>
        <label><span>Confirm New Password</span><input class="nw-input" type="password" name="confirmPassword" autocomplete="new-password" [value]="fields().confirmPassword" (input)="set('confirmPassword', $event)" /></label>
        @if (error()) {
          <p class="form-error" role="alert">{{ error() }}</p>
        }
        @if (notice.text()) {
          <p class="form-success" role="status">{{ notice.text() }}</p>
        }
        <button type="submit" class="nw-button primary" [disabled]="changing()">{{ changing() ? 'Changing...' : 'Change Password' }}</button>
      </form>
    </section>
    <section class="nw-card section">
      <h2>Legal</h2>
      <nav class="legal" aria-label="Legal">
        <a routerLink="/privacy"> Privacy Policy </a>
        <a routerLink="/terms"> Terms of Service </a>
        <a href="/refund-policy" target="_blank" rel="noopener"> Refund Policy </a>
        <a href="/cookies" target="_blank" rel="noopener"> Cookie Policy </a>
      </nav>
    </section>
  `,
  styles: `
    :host {
      display: flex;
      flex-direction: column;
      gap: 16px;
    }
    .section {
      padding: 20px;
      text-align: left;
    }
    h2 {
      margin: 0 0 6px;
      font-size: 18px;
    }
    .lead,
    .hint {
      margin: 0 0 14px;
      color: var(--text-muted);
      font-size: 13px;
    }
    .hint {
      margin: 0;
    }
    .account-form {
      max-width: 420px;
    }
    .legal {
      display: flex;
      flex-wrap: wrap;
      gap: 16px;
    }
    .legal a {
      color: var(--link-blue);
    }
  `,
  changeDetection: ChangeDetectionStrategy.OnPush,
})
export class ProfileSecurityTabComponent {
  private readonly api = inject(ApiService);

  protected readonly fields = signal<PasswordChange>({ currentPassword: '', newPassword: '', confirmPassword: '' });
  protected readonly changing = signal(false);
  protected readonly error = signal('');
  protected readonly notice = new TimedNotice(4000);

  protected set(field: keyof PasswordChange, event: Event): void {
    const value = inputValue(event);
    this.fields.update((fields) => ({ ...fields, [field]: value }));
  }

  protected async change(): Promise<void> {
    if (this.changing()) return;
    const change = this.fields();
    const problem = passwordChangeProblem(change);
    if (problem) {
      this.error.set(problem);
      return;
    }
    this.changing.set(true);
    this.error.set('');
    this.notice.clear();
    const outcome = await settle(this.api.changePassword(change), () => true, { fallback: 'Failed to change password.' });
    this.changing.set(false);
    if (!outcome.ok) {
      this.error.set(outcome.message);
      return;
    }
    this.fields.set({ currentPassword: '', newPassword: '', confirmPassword: '' });
    this.notice.show('Password changed successfully!');
  }
}
