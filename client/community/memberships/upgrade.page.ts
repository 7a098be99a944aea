import { ChangeDetectionStrategy, Component, computed, inject, signal } from '@angular/core';
import { takeUntilDestroyed } from '@angular/core/rxjs-interop';
import { ActivatedRoute, Router, RouterLink } from '@angular/router';
import { settle } from '../../core/api/request-state';
import { isSafeBanner } from '../../core/display/safe-colour';
import { ShellState } from '../../core/main/shell-state.service';
import { BillingPlan } from '../../core/records/billing-plan';
import { readCommunityHome } from '../../core/records/community-home';
import { BrowserReturnWatcher } from '../../core/desktop/browser-return-watcher';
import { BillingIntervalSwitchComponent } from '../home/billing-interval-switch.component';
import { CommunityCheckoutState } from '../home/community-checkout-state';
import { CommunityHome } from '../home/community-home-records';
import { checkoutResultKey } from '../home/community-tabs';
import { salesPlanAction, salesPlanLabel, salesPlanPrice, socialProofLine, UnlockItem, unlockItems } from './sales-page-rules';

const NOT_FOUND = 'Community not found';
const LOAD_FAILED = 'Failed to load community';
const HERO_DEFAULT = '#5865f2';

const UNLOCK_ICONS: Readonly<Record<UnlockItem['icon'], string>> = {
  posts: '📝',
  courses: '🎓',
  files: '📁',
  chat: '💬',
  events: '📅',
  picks: '📈',
  albums: '🖼️',
  videos: '🎬',
  podcasts: '🎙️',
};

/** The sales page of one community: what a paid plan opens, and the plans with their subscribe buttons. */
@Component({
  selector: 'app-upgrade',
  providers: [CommunityCheckoutState, BrowserReturnWatcher],
  imports: [RouterLink, BillingIntervalSwitchComponent],
  template: `
    <div class="page">
      @if (home(); as c) {
        <section class="hero" [style.background]="heroBackground()">
          <div class="shade"></div>
          <div class="hero-content">
            <a class="back" [routerLink]="['/app/community', communityId]"><span aria-hidden="true">←</span> Back to Community </a>
            @if (c.iconUrl) {
              <img class="icon" [src]="c.iconUrl" alt="" />
            } @else {
              <span class="icon letter" aria-hidden="true">{{ letter() }}</span>
            }
            <h1>Unlock the Full Experience</h1>
            <p>Get access to all premium content, exclusive features, and more from {{ c.name }}</p>
          </div>
        </section>

        @if (unlocks().length > 0) {
          <section class="unlocks" aria-labelledby="unlock-heading">
            <h2 id="unlock-heading">What You'll Unlock</h2>
            <ul>
              @for (item of unlocks(); track item.icon) {
                <li class="unlock" [attr.data-unlock]="item.icon">
                  <span class="unlock-icon" aria-hidden="true">{{ iconOf(item) }}</span>
                  <span class="unlock-count">{{ item.count }}</span>
                  <span class="unlock-label">{{ item.label }}</span>
                </li>
              }
            </ul>
          </section>
        }

        <section class="plans-section" aria-labelledby="plans-heading">
          <h2 id="plans-heading">Choose Your Plan</h2>
          <ul class="plans">
            @for (plan of c.plans; track plan.id) {
              @let label = labelOf(plan);
              @let action = actionOf(plan);
              @let interval = checkout.intervalOf(plan.id);
              <li class="plan" [class.featured]="!plan.isFree" [class.current]="label === 'Your Plan'" [attr.data-plan]="plan.id" [attr.aria-label]="plan.name">
                @if (label) {
                  <span class="plan-label">{{ label }}</span>
                }
                <h3>{{ plan.name }}</h3>
                @if (plan.description) {
                  <p class="description">{{ plan.description }}</p>
                }
                <p class="price">{{ priceOf(plan, interval) }}</p>
                @if (!plan.isFree && plan.priceYearly != null) {
                  <app-billing-interval-switch [interval]="interval" [planName]="plan.name" (changed)="checkout.setInterval(plan.id, $event)" />
                }
                @if (plan.features.length > 0) {
                  <ul class="features">
                    @for (feature of plan.features; track $index) {
                      <li><span class="check" aria-hidden="true">✓</span> {{ feature }}</li>
                    }
                  </ul>
                }
                <div class="action">
                  @switch (action.kind) {
                    @case ('manage') {
                      <a class="nw-button manage" routerLink="/app/memberships">Manage Subscription</a>
                    }
                    @case ('switch') {
                      <a class="nw-button switch" routerLink="/app/memberships">Switch to This Plan</a>
                    }
                    @case ('subscribe') {
                      <button type="button" class="nw-button primary subscribe" [disabled]="checkout.subscribingPlanId() === plan.id" (click)="checkout.subscribe(plan)">
                        {{ checkout.subscribingPlanId() === plan.id ? ' Processing... ' : ' Subscribe Now ' }}
                      </button>
                    }
                  }
                </div>
              </li>
            }
          </ul>
          @if (checkout.checkoutError(); as message) {
            <p class="checkout-error" role="alert">{{ message }}</p>
          }
          @if (checkout.checkoutNotice(); as notice) {
            <p class="checkout-notice" role="status">{{ notice }}</p>
          }
          @if (socialProof(); as line) {
            <p class="social-proof">{{ line }}</p>
          }
        </section>
      } @else if (error()) {
        <div class="state error" role="alert">
          <p>{{ error() }}</p>
          <a class="nw-button" [routerLink]="['/app/community', communityId]">Go Back</a>
        </div>
      } @else {
        <p class="state"><span class="spinner" aria-hidden="true"></span> Loading...</p>
      }
    </div>
  `,
  styles: `
    :host {
      display: block;
      height: 100%;
      overflow-y: auto;
    }
    .page {
      max-width: 1000px;
      margin: 0 auto;
      padding: 20px 24px 48px;
    }
    .hero {
      position: relative;
      border-radius: 16px;
      overflow: hidden;
      color: #fff;
      text-align: center;
    }
    .shade {
      position: absolute;
      inset: 0;
      background: rgba(0, 0, 0, 0.55);
    }
    .hero-content {
      position: relative;
      display: flex;
      flex-direction: column;
      align-items: center;
      gap: 10px;
      padding: 20px 24px 32px;
    }
    .back {
      align-self: flex-start;
      color: #fff;
      font-weight: 600;
    }
    .icon {
      width: 72px;
      height: 72px;
      border-radius: 16px;
      object-fit: cover;
      border: 3px solid rgba(255, 255, 255, 0.85);
    }
    .letter {
      display: flex;
      align-items: center;
      justify-content: center;
      background: rgba(0, 0, 0, 0.35);
      font-size: 32px;
      font-weight: 800;
    }
    .hero h1 {
      margin: 4px 0 0;
      font-size: 30px;
    }
    .hero p {
      margin: 0;
      max-width: 560px;
      color: #f2f3f5;
      overflow-wrap: anywhere;
    }
    h2 {
      margin: 32px 0 14px;
      font-size: 20px;
      text-align: center;
    }
    .unlocks ul {
      list-style: none;
      margin: 0;
      padding: 0;
      display: grid;
      grid-template-columns: repeat(auto-fill, minmax(160px, 1fr));
      gap: 12px;
    }
    .unlock {
      display: flex;
      flex-direction: column;
      align-items: center;
      gap: 4px;
      padding: 16px 12px;
      border-radius: 12px;
      border: 1px solid var(--border-color);
      background: var(--bg-elevated);
      text-align: center;
    }
    .unlock-icon {
      font-size: 24px;
    }
    .unlock-count {
      font-size: 24px;
      font-weight: 800;
    }
    .unlock-label {
      color: var(--text-secondary);
      font-size: 14px;
    }
    .plans {
      list-style: none;
      margin: 0;
      padding: 0;
      display: grid;
      grid-template-columns: repeat(auto-fit, minmax(250px, 1fr));
      gap: 16px;
    }
    .plan {
      position: relative;
      display: flex;
      flex-direction: column;
      gap: 10px;
      padding: 24px 20px 20px;
      border-radius: 14px;
      border: 1px solid var(--border-color);
      background: var(--bg-elevated);
    }
    .plan.featured {
      border: 2px solid var(--accent-blue);
    }
    .plan.current {
      border-color: #1a7f45;
    }
    .plan-label {
      position: absolute;
      top: -11px;
      left: 16px;
      padding: 2px 10px;
      border-radius: 999px;
      background: #1a7f45;
      color: #fff;
      font-size: 12px;
      font-weight: 700;
    }
    h3 {
      margin: 0;
      font-size: 18px;
      overflow-wrap: anywhere;
    }
    .description {
      margin: 0;
      color: var(--text-secondary);
      font-size: 14px;
    }
    .price {
      margin: 0;
      font-size: 26px;
      font-weight: 800;
    }
    .features {
      list-style: none;
      margin: 0;
      padding: 0;
      display: flex;
      flex-direction: column;
      gap: 6px;
      font-size: 14px;
    }
    .check {
      color: var(--link-blue);
      font-weight: 700;
    }
    .action {
      margin-top: auto;
      display: flex;
      flex-direction: column;
    }
    .action:empty {
      display: none;
    }
    .action .nw-button {
      text-align: center;
      text-decoration: none;
    }
    .checkout-error {
      margin: 14px 0 0;
      color: var(--error-text);
      text-align: center;
    }
    .checkout-notice {
      margin: 14px 0 0;
      color: var(--text-primary);
      text-align: center;
    }
    .social-proof {
      margin: 18px 0 0;
      color: var(--text-secondary);
      text-align: center;
    }
    .state {
      padding: 24px 0;
      color: var(--text-secondary);
    }
    .state.error p {
      color: var(--text-primary);
    }
  `,
  changeDetection: ChangeDetectionStrategy.OnPush,
})
export class UpgradePage {
  private readonly shell = inject(ShellState);
  private readonly router = inject(Router);
  private readonly returnWatcher = inject(BrowserReturnWatcher);
  protected readonly checkout = inject(CommunityCheckoutState);

  protected readonly communityId = inject(ActivatedRoute).snapshot.paramMap.get('id') ?? '';
  protected readonly home = signal<CommunityHome | null>(null);
  protected readonly error = signal('');

  protected readonly heroBackground = computed(() => {
    const banner = this.home()?.bannerColor;
    return isSafeBanner(banner) ? banner.trim() : HERO_DEFAULT;
  });
  protected readonly letter = computed(() => (Array.from(this.home()?.name ?? '')[0] ?? '?').toUpperCase());
  protected readonly unlocks = computed(() => {
    const home = this.home();
    return home ? unlockItems(home) : [];
  });
  protected readonly socialProof = computed(() => socialProofLine(this.home()?.memberCount));
  protected readonly priceOf = salesPlanPrice;

  constructor() {
    this.checkout.browserHandoff.pipe(takeUntilDestroyed()).subscribe(() => this.reloadWhenBack());
    void this.load(false);
  }

  /** `fresh`: read again after a checkout, where a failure keeps the page as it was. */
  private async load(fresh: boolean): Promise<boolean> {
    const id = this.communityId;
    const outcome = await settle(this.shell.communityHomeRequest(id, fresh), (answer) => answer.community ?? null, {
      fallback: NOT_FOUND,
      notFound: NOT_FOUND,
    });
    if (!outcome.ok || !outcome.value) {
      // A refusal says why; a failed request gets the page's own words.
      if (!fresh) this.error.set(!outcome.ok && outcome.kind === 'failed' ? LOAD_FAILED : outcome.ok ? NOT_FOUND : outcome.message);
      return false;
    }
    const home = readCommunityHome(outcome.value) as CommunityHome;
    this.home.set(home);
    if (fresh) this.shell.acceptCommunityHome(id, home);
    this.checkout.reset(id);
    return true;
  }

  /**
   * The checkout went on in the user's browser: once they come back the community is read again,
   * and a plan now theirs leads to the community's home with the news, as a return from the web does.
   */
  private reloadWhenBack(): void {
    const subject = this.checkout.checkoutSubject();
    this.returnWatcher.watch(async () => {
      if (!(await this.load(true))) return;
      const home = this.home();
      if (!home || !subject || checkoutResultKey(home, subject) === null) return;
      void this.shell.fetchMyCommunities();
      void this.router.navigate(['/app/community', this.communityId], { queryParams: { checkout: 'success' }, replaceUrl: true });
    });
  }

  protected labelOf(plan: BillingPlan): string | null {
    const home = this.home();
    return home ? salesPlanLabel(plan, home) : null;
  }

  protected actionOf(plan: BillingPlan) {
    const home = this.home();
    return home ? salesPlanAction(plan, home) : { kind: 'none' as const };
  }

  protected iconOf(item: UnlockItem): string {
    return UNLOCK_ICONS[item.icon];
  }
}
