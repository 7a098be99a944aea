import { ChangeDetectionStrategy, Component, inject, OnInit, signal } from '@angular/core';
import { ActivatedRoute, Params, Router, RouterLink } from '@angular/router';
import { firstValueFrom } from 'rxjs';
import { ApiService } from '../api/api.service';
import { settle } from '../api/request-state';
import { signInGrant } from '../records/auth-result';
import { isAllowedReturnUrl } from '../session/allowed-addresses';
import { AuthService } from '../session/auth.service';
import { AccountLayoutComponent } from './account-layout.component';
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
        <p class="joining"> Log in to join <strong>{{ communityName() }}</strong></p>
      }
      <form (submit)="$event.preventDefault(); submit()" novalidate>
        <label>
          <span>EMAIL</span>
          <input
            class="nw-input"
            type="email"
            name="email"
            inputmode="email"
            autocomplete="email"
            [value]="email()"
            (input)="email.set(inputValue($event))"
          />
        </label>
        <label>
          <span>PASSWORD</span>
          <input
            class="nw-input"
            type="password"
            name="password"
            autocomplete="current-password"
            [value]="password()"
            (input)="password.set(inputValue($event))"
          />
        </label>
        <a class="forgot" routerLink="/forgot-password">Forgot your password?</a>
        @if (errorMessage()) {
          <p class="error" role="alert">{{ errorMessage() }}</p>
        }
        <button class="nw-button primary" type="submit" [disabled]="isLoading()">
          @if (isLoading()) {
            <span class="spinner" aria-label="Signing in"></span>
          } @else {
            Log In
          }
        </button>
      </form>
      <p class="register"> Need an account? <a routerLink="/register" [queryParams]="registerParams()">Register</a></p>
    </app-account-layout>
  `,
  styles: `
    .joining {
      margin: -8px 0 16px;
      color: var(--text-secondary);
    }
    form {
      display: flex;
      flex-direction: column;
      gap: 14px;
      text-align: left;
    }
    label {
      display: flex;
      flex-direction: column;
      gap: 6px;
    }
    label span {
      font-size: 12px;
      font-weight: 700;
      letter-spacing: 0.02em;
      color: var(--text-secondary);
    }
    .forgot {
      font-size: 13px;
      margin-top: -6px;
    }
    .error {
      margin: 0;
      color: var(--error-red);
      font-size: 14px;
    }
    button {
      padding: 11px;
      min-height: 42px;
    }
    .register {
      margin: 16px 0 0;
      font-size: 14px;
      color: var(--text-muted);
      text-align: left;
    }
  `,
  changeDetection: ChangeDetectionStrategy.OnPush,
})
export class LoginPage implements OnInit {
  private readonly api = inject(ApiService);
  private readonly auth = inject(AuthService);
  private readonly router = inject(Router);
  private readonly route = inject(ActivatedRoute);

  protected readonly email = signal('');
  protected readonly password = signal('');
  protected readonly errorMessage = signal('');
  protected readonly isLoading = signal(false);
  protected readonly communityName = signal('');
  protected readonly registerParams = signal<Params>({});

  private communitySlug = '';
  private returnUrl = '';

  ngOnInit(): void {
    const query = this.route.snapshot.queryParamMap;
    this.communitySlug = query.get('community') ?? '';
    this.returnUrl = query.get('returnUrl') ?? '';
    const params: Params = {};
    if (this.communitySlug) params['community'] = this.communitySlug;
    if (this.returnUrl) params['returnUrl'] = this.returnUrl;
    this.registerParams.set(params);
    if (this.communitySlug) void this.showCommunity(this.communitySlug);
  }

  protected inputValue(event: Event): string {
    return (event.target as HTMLInputElement).value;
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
      this.api.login({ email, password, communitySlug: this.communitySlug || undefined }),
      (answer) => signInGrant(answer),
      {
        fallback: 'Login failed',
        errorFallback: 'An error occurred during login',
        accept: (answer) => signInGrant(answer) !== undefined,
      },
    );
    if (!outcome.ok || !outcome.value) {
      this.isLoading.set(false);
      this.errorMessage.set(outcome.ok ? 'Login failed' : outcome.message);
      return;
    }
    const { token, refreshToken, user } = outcome.value;
    this.auth.saveAuthentication(token, refreshToken, user);
    await this.router.navigateByUrl(isAllowedReturnUrl(this.returnUrl) ? this.returnUrl : '/app');
    this.isLoading.set(false);
  }

  private async showCommunity(slug: string): Promise<void> {
    try {
      const answer = await firstValueFrom(this.api.getCommunityHomeBySlugPublic(slug));
      const name = answer?.success === true ? answer.community?.name : undefined;
      if (name) this.communityName.set(name);
    } catch {
      // Without the name the page simply does not mention the community.
    }
  }
}
