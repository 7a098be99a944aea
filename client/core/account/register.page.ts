import { ChangeDetectionStrategy, Component, computed, inject, OnInit, signal } from '@angular/core';
import { ActivatedRoute, Params, Router, RouterLink } from '@angular/router';
import { ApiService } from '../api/api.service';
import { settle } from '../api/request-state';
import { inputValue } from '../forms/input-value';
import { signInGrant } from '../records/auth-result';
import { isAllowedReturnUrl } from '../session/allowed-addresses';
import { AuthService } from '../session/auth.service';
import { ThemeService } from '../theme/theme.service';
import { keptAcrossLegalPages, RegistrationDraft } from './account-form-drafts';
import { AccountLayoutComponent } from './account-layout.component';
import { accountLinkParams, AccountQuery, communityNameForSlug, readAccountQuery } from './account-query';
import { isValidEmail } from './email-format';

export const MIN_PASSWORD_LENGTH = 8;

@Component({
  selector: 'app-register',
  imports: [AccountLayoutComponent, RouterLink],
  template: `
    <app-account-layout
      headingStart="Where Creators and "
      headingHighlight="Communities"
      headingEnd=" Thrive"
      panelText=" Join communities you love or build your own — it all starts here. "
      title="Create an account"
      subtitle="Free to join. No credit card required."
      [showLegalLinks]="true"
    >
      @if (communityName()) {
        <p class="account-joining joining"> Create an account to join <strong>{{ communityName() }}</strong></p>
      }
      <form class="account-form" (submit)="$event.preventDefault(); submit()" novalidate>
        <label>
          <span>EMAIL</span>
          <input class="nw-input" type="email" name="email" inputmode="email" autocomplete="email" [value]="email()" (input)="email.set(inputValue($event))" />
        </label>
        <div class="row">
          <label>
            <span>FIRST NAME</span>
            <input class="nw-input" type="text" name="firstName" autocomplete="given-name" [value]="firstName()" (input)="firstName.set(inputValue($event))" />
          </label>
          <label>
            <span>LAST NAME</span>
            <input class="nw-input" type="text" name="lastName" autocomplete="family-name" [value]="lastName()" (input)="lastName.set(inputValue($event))" />
          </label>
        </div>
        <label>
          <span>PASSWORD</span>
          <input class="nw-input" type="password" name="password" autocomplete="new-password" [value]="password()" (input)="password.set(inputValue($event))" />
        </label>
        <label>
          <span>CONFIRM PASSWORD</span>
          <input class="nw-input" type="password" name="confirmPassword" autocomplete="new-password" [value]="confirmPassword()" (input)="confirmPassword.set(inputValue($event))" />
        </label>
        <div class="theme">
          <span aria-hidden="true">☀️</span>
          <button type="button" class="switch" role="switch" aria-label="Dark theme" [attr.aria-checked]="themePreference() === 'dark'" [class.on]="themePreference() === 'dark'" (click)="toggleTheme()">
            <span class="knob"></span>
          </button>
          <span aria-hidden="true">🌙</span>
          <span class="theme-label">{{ themePreference() === 'dark' ? 'Dark' : 'Light' }}</span>
        </div>
        <label class="terms">
          <input type="checkbox" name="terms" [checked]="termsAccepted()" (change)="termsAccepted.set($any($event.target).checked)" />
          <span> I agree to the <a routerLink="/terms">Terms of Service</a></span>
        </label>
        @if (errorMessage()) {
          <p class="form-error error" role="alert">{{ errorMessage() }}</p>
        }
        <button class="nw-button primary" type="submit" [disabled]="isLoading()">
          @if (isLoading()) {
            <span class="spinner" aria-label="Creating your account"></span>
          } @else {
            Create Account
          }
        </button>
      </form>
      <p class="account-note login"> Already have an account? <a routerLink="/login" [queryParams]="loginParams()">Log In</a></p>
    </app-account-layout>
  `,
  styles: `
    .theme {
      display: flex;
      align-items: center;
      gap: 8px;
      font-size: 14px;
      color: var(--text-secondary);
    }
    .switch {
      width: 40px;
      height: 22px;
      border-radius: 11px;
      border: none;
      background: var(--bg-hover);
      position: relative;
      cursor: pointer;
      padding: 0;
    }
    .switch.on {
      background: var(--accent-blue);
    }
    .knob {
      position: absolute;
      top: 3px;
      left: 3px;
      width: 16px;
      height: 16px;
      border-radius: 50%;
      background: #fff;
      transition: left 0.15s;
    }
    .switch.on .knob {
      left: 21px;
    }
    .account-form label.terms {
      flex-direction: row;
      align-items: center;
      gap: 8px;
    }
    .account-form label.terms > span {
      font-size: 14px;
      font-weight: 400;
      letter-spacing: 0;
    }
  `,
  changeDetection: ChangeDetectionStrategy.OnPush,
})
export class RegisterPage implements OnInit {
  private readonly api = inject(ApiService);
  private readonly auth = inject(AuthService);
  private readonly router = inject(Router);
  private readonly route = inject(ActivatedRoute);
  private readonly theme = inject(ThemeService);

  // Reading the terms or the privacy policy must not cost the visitor what was typed.
  private readonly draft: RegistrationDraft | undefined = keptAcrossLegalPages('register', () => ({
    email: this.email(),
    firstName: this.firstName(),
    lastName: this.lastName(),
    password: this.password(),
    confirmPassword: this.confirmPassword(),
    termsAccepted: this.termsAccepted(),
    themePreference: this.themePreference(),
  }));

  protected readonly email = signal(this.draft?.email ?? '');
  protected readonly firstName = signal(this.draft?.firstName ?? '');
  protected readonly lastName = signal(this.draft?.lastName ?? '');
  protected readonly password = signal(this.draft?.password ?? '');
  protected readonly confirmPassword = signal(this.draft?.confirmPassword ?? '');
  protected readonly termsAccepted = signal(this.draft?.termsAccepted ?? false);
  /** The user's own choice; until there is one the switch follows the theme shown, which may settle after this page opens. */
  private readonly chosenTheme = signal<'light' | 'dark' | null>(this.draft?.themePreference ?? null);
  protected readonly themePreference = computed<'light' | 'dark'>(() => this.chosenTheme() ?? (this.theme.currentTheme() === 'dark' ? 'dark' : 'light'));
  protected readonly errorMessage = signal('');
  protected readonly isLoading = signal(false);
  protected readonly communityName = signal('');
  protected readonly loginParams = signal<Params>({});
  protected readonly inputValue = inputValue;

  private query: AccountQuery = { communitySlug: '', returnUrl: '' };

  ngOnInit(): void {
    this.query = readAccountQuery(this.route.snapshot.queryParamMap);
    this.loginParams.set(accountLinkParams(this.query));
    if (this.query.communitySlug) void communityNameForSlug(this.api, this.query.communitySlug).then((name) => this.communityName.set(name));
  }

  protected toggleTheme(): void {
    this.chosenTheme.set(this.themePreference() === 'dark' ? 'light' : 'dark');
  }

  /** The first failing check's text, in the order the form is read; '' when all pass. */
  private firstProblem(): string {
    const fields = [this.email(), this.firstName(), this.lastName(), this.password(), this.confirmPassword()];
    if (fields.some((value) => !value)) return 'Please fill in all fields';
    if (!isValidEmail(this.email())) return 'Please enter a valid email address';
    if (this.password() !== this.confirmPassword()) return 'Passwords do not match';
    if (this.password().length < MIN_PASSWORD_LENGTH) return 'Password must be at least 8 characters';
    if (!this.termsAccepted()) return 'You must agree to the Terms of Service to create an account';
    return '';
  }

  protected async submit(): Promise<void> {
    if (this.isLoading()) return;
    this.errorMessage.set('');
    const problem = this.firstProblem();
    if (problem) {
      this.errorMessage.set(problem);
      return;
    }

    this.isLoading.set(true);
    const outcome = await settle(
      this.api.register({
        email: this.email(),
        password: this.password(),
        firstName: this.firstName(),
        lastName: this.lastName(),
        themePreference: this.themePreference(),
        communitySlug: this.query.communitySlug || undefined,
        referralCode: this.query.communitySlug ? this.query.referralCode : undefined,
      }),
      (answer) => signInGrant(answer),
      { fallback: 'Registration failed', errorFallback: 'An error occurred during registration', accept: (answer) => signInGrant(answer) !== undefined },
    );
    if (!outcome.ok || !outcome.value) {
      this.isLoading.set(false);
      this.errorMessage.set(outcome.ok ? 'Registration failed' : outcome.message);
      return;
    }
    const { token, refreshToken, user } = outcome.value;
    this.auth.saveAuthentication(token, refreshToken, user);
    // A new user has no interests yet: the signed-in area's guard shows the selection first.
    await this.router.navigateByUrl(isAllowedReturnUrl(this.query.returnUrl) ? this.query.returnUrl : '/app');
    this.isLoading.set(false);
  }
}
