import { afterNextRender, ChangeDetectionStrategy, Component, ElementRef, inject, OnInit, signal } from '@angular/core';
import { ActivatedRoute, Params, Router, RouterLink } from '@angular/router';
import { ApiService } from '../api/api.service';
import { settle } from '../api/request-state';
import { inputValue } from '../forms/input-value';
import { signInGrant } from '../records/auth-result';
import { isAllowedReturnUrl } from '../session/allowed-addresses';
import { AuthService } from '../session/auth.service';
import { keptAcrossLegalPages, SignInDraft } from './account-form-drafts';
import { AccountLayoutComponent } from './account-layout.component';
import { accountLinkParams, AccountQuery, communityNameForSlug, readAccountQuery } from './account-query';
import { isValidEmail } from './email-format';

@Component({
  selector: 'app-login',
  imports: [AccountLayoutComponent, RouterLink],
  template: `
    <app-account-layout
      headingStart="Welcome "
      headingHighlight="Back"
      panelText=" Your community is waiting. Pick up right where you left off. "
      title="Welcome back!"
      subtitle="We're so excited to see you again!"
      [showLegalLinks]="true"
    >
      @if (communityName()) {
        <p class="account-joining joining"> Log in to join <strong>{{ communityName() }}</strong></p>
      }
      <form class="account-form" (submit)="$event.preventDefault(); submit()" novalidate>
        <label>
          <span>EMAIL</span>
          <input class="nw-input" type="email" name="email" inputmode="email" autocomplete="email" [value]="email()" (input)="email.set(inputValue($event))" />
        </label>
        <label>
          <span>PASSWORD</span>
          <input class="nw-input" type="password" name="password" autocomplete="current-password" [value]="password()" (input)="password.set(inputValue($event))" />
        </label>
        <a class="forgot" routerLink="/forgot-password">Forgot your password?</a>
        @if (errorMessage()) {
          <p class="form-error error" role="alert">{{ errorMessage() }}</p>
        }
        <button class="nw-button primary" type="submit" [disabled]="isLoading()">
          @if (isLoading()) {
            <span class="spinner" aria-label="Signing in"></span>
          } @else {
            Log In
          }
        </button>
      </form>
      <p class="account-note register"> Need an account? <a routerLink="/register" [queryParams]="registerParams()">Register</a></p>
    </app-account-layout>
  `,
  styles: `
    .forgot {
      font-size: 13px;
      margin-top: -6px;
    }
  `,
  changeDetection: ChangeDetectionStrategy.OnPush,
})
export class LoginPage implements OnInit {
  private readonly api = inject(ApiService);
  private readonly auth = inject(AuthService);
  private readonly router = inject(Router);
  private readonly route = inject(ActivatedRoute);

  // Reading the terms or the privacy policy must not cost the visitor what was typed.
  private readonly draft: SignInDraft | undefined = keptAcrossLegalPages('login', () => ({ email: this.email(), password: this.password() }));

  protected readonly email = signal(this.draft?.email ?? '');
  protected readonly password = signal(this.draft?.password ?? '');
  protected readonly errorMessage = signal('');
  protected readonly isLoading = signal(false);
  protected readonly communityName = signal('');
  protected readonly registerParams = signal<Params>({});
  protected readonly inputValue = inputValue;

  private query: AccountQuery = { communitySlug: '', returnUrl: '' };

  constructor() {
    // The page opens ready to type, as a desktop sign-in window should.
    const host = inject<ElementRef<HTMLElement>>(ElementRef);
    afterNextRender(() => host.nativeElement.querySelector<HTMLInputElement>('input[name=email]')?.focus());
  }

  ngOnInit(): void {
    this.query = readAccountQuery(this.route.snapshot.queryParamMap);
    this.registerParams.set(accountLinkParams(this.query));
    if (this.query.communitySlug) void communityNameForSlug(this.api, this.query.communitySlug).then((name) => this.communityName.set(name));
  }

  protected async submit(): Promise<void> {
    if (this.isLoading()) return;
    this.errorMessage.set('');
    const email = this.email();
    const password = this.password();
    if (!email || !password) {
      this.errorMessage.set('Please fill in all fields');
      return;
    }
    if (!isValidEmail(email)) {
      this.errorMessage.set('Please enter a valid email address');
      return;
    }

    this.isLoading.set(true);
    const outcome = await settle(
      this.api.login({ email, password, communitySlug: this.query.communitySlug || undefined }),
      (answer) => signInGrant(answer),
      { fallback: 'Login failed', errorFallback: 'An error occurred during login', accept: (answer) => signInGrant(answer) !== undefined },
    );
    if (!outcome.ok || !outcome.value) {
      this.isLoading.set(false);
      this.errorMessage.set(outcome.ok ? 'Login failed' : outcome.message);
      return;
    }
    const { token, refreshToken, user } = outcome.value;
    this.auth.saveAuthentication(token, refreshToken, user);
    await this.router.navigateByUrl(isAllowedReturnUrl(this.query.returnUrl) ? this.query.returnUrl : '/app');
    this.isLoading.set(false);
  }
}
