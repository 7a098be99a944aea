import { ChangeDetectionStrategy, Component, computed, inject, OnInit, signal } from '@angular/core';
import { ActivatedRoute, RouterLink } from '@angular/router';
import { ApiService } from '../api/api.service';
import { settle } from '../api/request-state';
import { AccountLayoutComponent } from './account-layout.component';

type VerifyState = 'verifying' | 'success' | 'failure';

interface VerifyView {
  headingStart: string;
  headingHighlight: string;
  panelText: string;
  title: string;
}

const VIEWS: Readonly<Record<VerifyState, VerifyView>> = {
  verifying: { headingStart: 'Hang ', headingHighlight: 'Tight', panelText: "We're confirming your email address right now.", title: 'Verifying your email...' },
  success: { headingStart: "You're ", headingHighlight: 'Verified', panelText: "Your email is confirmed and you're all set to go.", title: 'Email Verified!' },
  failure: { headingStart: 'Something ', headingHighlight: 'Went Wrong', panelText: "We couldn't verify this link. It may have expired.", title: 'Verification Failed' },
};

/** Confirms the e-mail address from the link sent by mail. The stored user is refreshed by the shell later. */
@Component({
  selector: 'app-verify-email',
  imports: [AccountLayoutComponent, RouterLink],
  template: `
    <app-account-layout [headingStart]="view().headingStart" [headingHighlight]="view().headingHighlight" [panelText]="view().panelText" [title]="view().title" subtitle="">
      <div class="state" [class]="'state ' + state()" role="status">
        @switch (state()) {
          @case ('verifying') {
            <span class="spinner big" aria-hidden="true"></span>
            <p>Please wait while we confirm your email address.</p>
          }
          @case ('success') {
            <div class="mark ok" aria-hidden="true">✓</div>
            <p class="message">{{ message() }}</p>
            <a class="nw-button primary" routerLink="/login"> Log In </a>
          }
          @case ('failure') {
            <div class="mark bad" aria-hidden="true">✕</div>
            <p class="message">{{ message() }}</p>
            <a class="nw-button primary" routerLink="/login"> Go to Login </a>
          }
        }
      </div>
    </app-account-layout>
  `,
  styles: `
    .state {
      display: flex;
      flex-direction: column;
      align-items: center;
      gap: 12px;
    }
    .state p {
      color: var(--text-secondary);
      overflow-wrap: anywhere;
    }
    .big {
      width: 36px;
      height: 36px;
      color: var(--accent-blue);
    }
    .mark {
      width: 56px;
      height: 56px;
      border-radius: 50%;
      display: flex;
      align-items: center;
      justify-content: center;
      font-size: 28px;
      color: #fff;
    }
    .ok {
      background: var(--success-green);
    }
    .bad {
      background: var(--error-red);
    }
    a.nw-button {
      display: inline-block;
    }
    a.nw-button:hover {
      text-decoration: none;
    }
  `,
  changeDetection: ChangeDetectionStrategy.OnPush,
})
export class VerifyEmailPage implements OnInit {
  private readonly api = inject(ApiService);
  private readonly route = inject(ActivatedRoute);

  protected readonly state = signal<VerifyState>('verifying');
  protected readonly message = signal('');
  protected readonly view = computed(() => VIEWS[this.state()]);

  ngOnInit(): void {
    const query = this.route.snapshot.queryParamMap;
    const token = query.get('token') ?? '';
    const userId = query.get('userId') ?? '';
    if (!token || !userId) {
      this.fail('Invalid verification link. Please request a new one from your account settings.');
      return;
    }
    void this.verify(token, userId);
  }

  private async verify(token: string, userId: string): Promise<void> {
    const outcome = await settle(this.api.verifyEmail(token, userId), (answer) => answer.message ?? '', {
      fallback: '',
      errorFallback: 'An error occurred while verifying your email. Please try again.',
    });
    if (outcome.ok) {
      this.message.set(outcome.value);
      this.state.set('success');
    } else {
      this.fail(outcome.message);
    }
  }

  private fail(message: string): void {
    this.message.set(message);
    this.state.set('failure');
  }
}
