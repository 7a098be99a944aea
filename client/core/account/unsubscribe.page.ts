import { ChangeDetectionStrategy, Component, inject, OnInit, signal } from '@angular/core';
import { ActivatedRoute, RouterLink } from '@angular/router';
import { ApiService } from '../api/api.service';
import { settle } from '../api/request-state';
import { UnsubscribeAnswer } from '../api/platform-answers';

type UnsubscribeState = 'loading' | 'confirm' | 'success' | 'error';

interface Subscription {
  contentType: string;
  communityName: string;
}

const readSubscription = (answer: UnsubscribeAnswer): Subscription => ({
  contentType: answer.contentType ?? '',
  communityName: answer.communityName ?? '',
});

/** Stops one kind of community e-mail, from the link in such an e-mail; open to everyone. */
@Component({
  selector: 'app-unsubscribe',
  imports: [RouterLink],
  template: `
    <main class="page">
      <section class="card nw-card" role="status">
        <img class="logo" src="icons/nestwick.svg" alt="Nestwick" width="48" height="48" />
        @switch (state()) {
          @case ('loading') {
            <span class="spinner big" aria-hidden="true"></span>
            <h1>Loading...</h1>
            <p>Validating your unsubscribe link.</p>
          }
          @case ('confirm') {
            <div class="mark" aria-hidden="true">✉️</div>
            <h1>Unsubscribe</h1>
            <p> You are about to unsubscribe from <strong>{{ subscription().contentType }}</strong> email notifications from <strong>{{ subscription().communityName }}</strong>. </p>
            <p class="muted">You will no longer receive {{ subscription().contentType }} emails from this community.</p>
            <button class="nw-button danger" type="button" [disabled]="confirming()" (click)="confirm()">
              {{ confirming() ? ' Unsubscribing... ' : ' Confirm Unsubscribe ' }}
            </button>
          }
          @case ('success') {
            <div class="mark ok" aria-hidden="true">✓</div>
            <h1>Unsubscribed</h1>
            <p> You've been unsubscribed from {{ subscription().contentType }} email notifications from <strong>{{ subscription().communityName }}</strong>. </p>
            <p class="muted">You can re-enable notifications anytime from your community settings.</p>
            <a class="nw-button primary" routerLink="/">Go to Nestwick</a>
          }
          @case ('error') {
            <div class="mark bad" aria-hidden="true">✕</div>
            <h1>Something Went Wrong</h1>
            <p class="message">{{ message() }}</p>
            <a class="nw-button primary" routerLink="/">Go to Nestwick</a>
          }
        }
      </section>
    </main>
  `,
  styles: `
    /* The window never scrolls: the page does, so a short window still reaches the button. */
    :host {
      display: block;
      height: 100vh;
      overflow-y: auto;
    }
    .page {
      min-height: 100%;
      display: flex;
      align-items: center;
      justify-content: center;
      padding: 24px 16px;
    }
    .card {
      width: 100%;
      max-width: 460px;
      display: flex;
      flex-direction: column;
      align-items: center;
      gap: 10px;
    }
    h1 {
      margin: 4px 0;
      font-size: 22px;
    }
    p {
      margin: 0;
      color: var(--text-secondary);
      overflow-wrap: anywhere;
    }
    .muted {
      color: var(--text-muted);
      font-size: 14px;
    }
    .big {
      width: 32px;
      height: 32px;
      color: var(--accent-blue);
    }
    .mark {
      font-size: 32px;
    }
    .ok {
      color: var(--success-green);
    }
    .bad {
      color: var(--error-red);
    }
    .nw-button {
      margin-top: 10px;
    }
    a.nw-button:hover {
      text-decoration: none;
    }
  `,
  changeDetection: ChangeDetectionStrategy.OnPush,
})
export class UnsubscribePage implements OnInit {
  private readonly api = inject(ApiService);
  private readonly route = inject(ActivatedRoute);

  protected readonly state = signal<UnsubscribeState>('loading');
  protected readonly message = signal('');
  protected readonly subscription = signal<Subscription>({ contentType: '', communityName: '' });
  protected readonly confirming = signal(false);

  private token = '';

  ngOnInit(): void {
    this.token = this.route.snapshot.queryParamMap.get('token') ?? '';
    if (!this.token) {
      this.showError('Invalid unsubscribe link. The link may be malformed or incomplete.');
      return;
    }
    void this.check();
  }

  private async check(): Promise<void> {
    const outcome = await settle(this.api.validateUnsubscribe(this.token), readSubscription, {
      fallback: 'Invalid unsubscribe link.',
      errorFallback: 'Invalid or expired unsubscribe link.',
    });
    if (!outcome.ok) {
      this.showError(outcome.message);
      return;
    }
    this.subscription.set(outcome.value);
    this.state.set('confirm');
  }

  protected async confirm(): Promise<void> {
    if (this.confirming()) return;
    this.confirming.set(true);
    const outcome = await settle(this.api.confirmUnsubscribe(this.token), readSubscription, {
      fallback: 'Something went wrong. Please try again.',
    });
    this.confirming.set(false);
    if (!outcome.ok) {
      this.showError(outcome.message);
      return;
    }
    this.subscription.set(outcome.value);
    this.state.set('success');
  }

  private showError(message: string): void {
    this.message.set(message);
    this.state.set('error');
  }
}
