import { CdkTrapFocus } from '@angular/cdk/a11y';
import { ChangeDetectionStrategy, Component, InjectionToken, inject, signal } from '@angular/core';
import { Router } from '@angular/router';
import { ApiService } from '../api/api.service';
import { settle } from '../api/request-state';
import { environment } from '../environments/environment';
import { inputValue } from '../forms/input-value';
import { AuthService } from '../session/auth.service';

/** The platform's support address (`supportEmail` build setting), injectable so tests can set it. */
export const SUPPORT_EMAIL = new InjectionToken<string>('SUPPORT_EMAIL', { providedIn: 'root', factory: () => environment.supportEmail });

/** The delete-account tab: what deletion removes and keeps, and the deletion behind a password. */
@Component({
  selector: 'app-delete-account-tab',
  imports: [CdkTrapFocus],
  host: { '(document:keydown.escape)': 'close()' },
  template: `
    <section class="nw-card section">
      <h2>Delete your Nestwick account</h2>
      <h3>How it works</h3>
      <ol>
        <li>Review the summary of your data below.</li>
        <li>Click "Delete My Account".</li>
        <li>Enter your current password.</li>
        <li>Click "Permanently Delete Account".</li>
      </ol>
      <p>Deletion is immediate.</p>
      <h3>What is deleted</h3>
      <ul>
        <li>Your account and sign-in</li>
        <li>Your profile</li>
        <li>All sessions and refresh tokens</li>
        <li>Push-notification device tokens</li>
        <li>Your interests and membership records</li>
      </ul>
      <h3>What stays</h3>
      <ul>
        <li>Posts, comments and chat messages you wrote, shown as "Deleted user."</li>
        <li>Transaction records, kept for up to 7 years</li>
        <li>Security and audit logs, kept for up to 12 months</li>
        <li>The content of communities you own</li>
      </ul>
      <h3>Can't sign in?</h3>
      <p>
        If you cannot sign in, you can ask for your account to be deleted by e-mail to
        @if (supportEmail) {
          <a [href]="'mailto:' + supportEmail">{{ supportEmail }}</a>.
        } @else {
          our support team.
        }
      </p>
    </section>
    <section class="nw-card section danger-zone">
      <h2>Delete My Account</h2>
      <p> This action cannot be undone. Please make sure you've read the sections above before continuing. </p>
      <button type="button" class="nw-button danger open" (click)="open.set(true)"> Delete My Account </button>
    </section>
    @if (open()) {
      <div class="nw-dialog-backdrop" (click)="backdropClicked($event)">
        <div class="dialog nw-card" role="dialog" aria-modal="true" aria-labelledby="delete-title" cdkTrapFocus [cdkTrapFocusAutoCapture]="true">
          <h2 id="delete-title">Delete Account</h2>
          <p> This will permanently delete your account, profile, and all associated data across all communities. This action cannot be undone. </p>
          <form class="account-form" (submit)="$event.preventDefault(); remove()">
            <label>
              <span>Confirm your password</span>
              <input class="nw-input" type="password" name="deletePassword" autocomplete="current-password" [value]="password()" (input)="password.set(inputValue($event))" />
            </label>
            @if (error()) {
              <p class="form-error" role="alert">{{ error() }}</p>
            }
            <div class="actions">
              <button type="button" class="nw-button" [disabled]="deleting()" (click)="close()"> Cancel </button>
              <button type="submit" class="nw-button danger" [disabled]="deleting()">{{ deleting() ? 'Deleting...' : 'Permanently Delete Account' }}</button>
            </div>
          </form>
        </div>
      </div>
    }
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
      margin: 0 0 8px;
      font-size: 18px;
    }
    h3 {
      margin: 16px 0 6px;
      font-size: 15px;
    }
    p,
    li {
      color: var(--text-secondary);
    }
    a {
      color: var(--link-blue);
    }
    .danger-zone {
      border-color: var(--error-red);
    }
    .dialog {
      width: min(440px, calc(100vw - 32px));
      padding: 24px;
      text-align: left;
    }
    .actions {
      display: flex;
      justify-content: flex-end;
      gap: 10px;
    }
  `,
  changeDetection: ChangeDetectionStrategy.OnPush,
})
export class DeleteAccountTabComponent {
  private readonly api = inject(ApiService);
  private readonly auth = inject(AuthService);
  private readonly router = inject(Router);

  protected readonly supportEmail = inject(SUPPORT_EMAIL);
  protected readonly open = signal(false);
  protected readonly password = signal('');
  protected readonly error = signal('');
  protected readonly deleting = signal(false);
  protected readonly inputValue = inputValue;

  protected close(): void {
    if (this.deleting() || !this.open()) return;
    this.open.set(false);
    this.password.set('');
    this.error.set('');
  }

  protected backdropClicked(event: MouseEvent): void {
    if (event.target === event.currentTarget) this.close();
  }

  protected async remove(): Promise<void> {
    if (this.deleting()) return;
    const password = this.password();
    if (!password) {
      this.error.set('Password is required to delete your account.');
      return;
    }
    this.deleting.set(true);
    this.error.set('');
    const outcome = await settle(this.api.deleteAccount(password), () => true, { fallback: 'Failed to delete account.' });
    if (!outcome.ok) {
      this.deleting.set(false);
      this.error.set(outcome.message);
      return;
    }
    await this.auth.logout();
    await this.router.navigateByUrl('/');
  }
}
