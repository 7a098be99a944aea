import { ChangeDetectionStrategy, Component, DestroyRef, effect, inject, signal, untracked } from '@angular/core';
import { takeUntilDestroyed } from '@angular/core/rxjs-interop';
import { ActivatedRoute, ParamMap, Router } from '@angular/router';
import { settle } from '../../core/api/request-state';
import { AdminPaginationComponent } from '../../core/components/admin-pagination.component';
import { BrowserReturnWatcher } from '../../core/desktop/browser-return-watcher';
import { DesktopShellService } from '../../core/desktop/desktop-shell.service';
import { currencyAmount } from '../../core/display/currency-amount';
import { ShellState } from '../../core/main/shell-state.service';
import { isPaymentServiceAddress } from '../../core/platform/payment-service-address';
import { PlatformConfigService } from '../../core/platform/platform-config.service';
import { memberDate } from '../members/member-display';
import { AdminListLoader } from '../shared/admin-list-loader';
import { ListPaging } from '../shared/list-paging';
import { PAYMENT_DOMAIN } from './payment-domain';
import { billingIntervalLabel, paymentStatusTone } from './payment-display';
import { PaymentStats, PaymentSubscription, StripeConnectStatus } from './payment-records';
import { PaymentsApi } from './payments.api';

export const STATUS_FAILED = 'Failed to load payment status';
export const ONBOARDING_REFUSED = 'Failed to start Stripe onboarding';
export const ONBOARDING_FAILED = 'Failed to connect to Stripe. Please try again.';
export const SUBSCRIPTIONS_FAILED = 'Failed to load subscriptions. Please refresh and try again.';
export const RETURN_ALERT = 'Welcome back from Stripe! Checking your account status...';
export const EXPIRED_ALERT = 'Stripe onboarding link expired. Click below to try again.';
const RETURN_ALERT_MS = 5000;
const RETURN_RECHECK_MS = 1500;

type ReturnAlert = { tone: 'success' | 'error'; text: string };

function readStatus(status: StripeConnectStatus): StripeConnectStatus {
  return {
    isConnected: status.isConnected === true,
    onboardingComplete: status.onboardingComplete === true,
    accountId: status.accountId ?? null,
    chargesEnabled: status.chargesEnabled === true,
    payoutsEnabled: status.payoutsEnabled === true,
  };
}

function readStats(stats: PaymentStats): PaymentStats {
  return {
    totalRevenue: Number(stats.totalRevenue) || 0,
    revenueThisMonth: Number(stats.revenueThisMonth) || 0,
    mrrEstimate: Number(stats.mrrEstimate) || 0,
    activeSubscriptions: Number(stats.activeSubscriptions) || 0,
  };
}

@Component({
  selector: 'app-payments',
  imports: [AdminPaginationComponent],
  providers: [BrowserReturnWatcher],
  templateUrl: './payments.page.html',
  styleUrl: './payments.page.css',
  changeDetection: ChangeDetectionStrategy.OnPush,
})
export class PaymentsPage {
  private readonly api = inject(PaymentsApi);
  private readonly shell = inject(ShellState);
  private readonly desktop = inject(DesktopShellService);
  private readonly domain = inject(PAYMENT_DOMAIN);
  private readonly returnWatcher = inject(BrowserReturnWatcher);
  private readonly route = inject(ActivatedRoute);
  private readonly router = inject(Router);
  protected readonly config = inject(PlatformConfigService);

  protected readonly money = (amount: number) => currencyAmount(amount, 'USD');
  protected readonly date = memberDate;
  protected readonly interval = billingIntervalLabel;
  protected readonly tone = paymentStatusTone;

  protected readonly checking = signal(false);
  protected readonly status = signal<StripeConnectStatus | null>(null);
  protected readonly statusError = signal('');
  protected readonly stats = signal<PaymentStats | null>(null);
  protected readonly statsLoading = signal(false);
  protected readonly onboarding = signal(false);
  protected readonly onboardingError = signal('');
  protected readonly alert = signal<ReturnAlert | null>(null);

  private readonly list = new AdminListLoader<PaymentSubscription>();
  protected readonly subscriptions = this.list.items;
  protected readonly totalCount = this.list.totalCount;
  protected readonly subscriptionsLoading = this.list.loading;
  protected readonly subscriptionsError = this.list.error;
  protected readonly paging = new ListPaging(() => void this.loadSubscriptions());
  protected readonly page = this.paging.page;
  protected readonly pageSize = this.paging.pageSize;

  private communityId: string | undefined;
  private statusNumber = 0;
  private statsNumber = 0;
  private alertTimer: ReturnType<typeof setTimeout> | undefined;
  private recheckTimer: ReturnType<typeof setTimeout> | undefined;

  constructor() {
    void this.config.load();
    effect(() => {
      const id = this.shell.selectedAdminCommunity()?.id;
      untracked(() => {
        if (id === this.communityId) return;
        this.communityId = id;
        this.status.set(null);
        this.stats.set(null);
        this.page.set(1);
        this.onboarding.set(false);
        this.onboardingError.set('');
        this.returnWatcher.cancel();
        void this.list.load(null, () => ({ items: [], totalCount: 0 }), { fallback: '' });
        void this.loadStatus();
      });
    });
    this.route.queryParamMap.pipe(takeUntilDestroyed()).subscribe((params) => this.arrivedWith(params));
    inject(DestroyRef).onDestroy(() => {
      clearTimeout(this.alertTimer);
      clearTimeout(this.recheckTimer);
    });
  }

  protected retryStatus(): void {
    void this.loadStatus();
  }

  protected dismissAlert(): void {
    clearTimeout(this.alertTimer);
    this.alert.set(null);
  }

  /** One onboarding start at a time, whichever of the three buttons asked for it. */
  protected async startOnboarding(): Promise<void> {
    const communityId = this.communityId;
    if (!communityId || this.onboarding()) return;
    this.onboarding.set(true);
    this.onboardingError.set('');
    const outcome = await settle(this.api.startStripeOnboarding(communityId), (answer) => answer.onboardingUrl ?? '', {
      fallback: ONBOARDING_REFUSED,
      errorFallback: ONBOARDING_FAILED,
    });
    if (communityId !== this.communityId) return;
    if (!outcome.ok) return this.onboardingFailed(outcome.kind === 'refused' ? outcome.message : ONBOARDING_FAILED);
    if (!isPaymentServiceAddress(outcome.value, this.domain)) return this.onboardingFailed(ONBOARDING_REFUSED);
    // Asked before handing over: in the host the page opens in the system browser and this window
    // stays, so the button must not stay busy; the status is read again on coming back.
    const inHost = this.desktop.isDesktopHost;
    this.desktop.navigateToUrl(outcome.value);
    if (inHost) {
      this.onboarding.set(false);
      this.returnWatcher.watch(() => {
        if (communityId === this.communityId) void this.loadStatus();
      });
    }
  }



  private onboardingFailed(message: string): void {
    this.onboarding.set(false);
    this.onboardingError.set(message);
  }

  private arrivedWith(params: ParamMap): void {
    const returned = params.get('stripe_return') === 'true';
    const expired = params.get('stripe_refresh') === 'true';
    if (!returned && !expired) return;
    clearTimeout(this.alertTimer);
    clearTimeout(this.recheckTimer);
    if (returned) {
      this.alert.set({ tone: 'success', text: RETURN_ALERT });
      this.alertTimer = setTimeout(() => this.alert.set(null), RETURN_ALERT_MS);
      this.recheckTimer = setTimeout(() => void this.loadStatus(), RETURN_RECHECK_MS);
    } else {
      this.alert.set({ tone: 'error', text: EXPIRED_ALERT });
    }
    void this.router.navigate([], {
      relativeTo: this.route,
      queryParams: { stripe_return: null, stripe_refresh: null },
      queryParamsHandling: 'merge',
      replaceUrl: true,
    });
  }

  private async loadStatus(): Promise<void> {
    const communityId = this.communityId;
    const number = ++this.statusNumber;
    if (!communityId) {
      this.checking.set(false);
      return;
    }
    this.checking.set(true);
    this.statusError.set('');
    const outcome = await settle(this.api.getStripeConnectStatus(communityId), (answer) => answer.status ?? null, { fallback: STATUS_FAILED });
    if (number !== this.statusNumber) return;
    this.checking.set(false);
    if (!outcome.ok) {
      // What was known stays; a creator already connected is never asked to connect again.
      this.statusError.set(STATUS_FAILED);
      return;
    }
    const status = outcome.value ? readStatus(outcome.value) : null;
    this.status.set(status);
    if (status?.isConnected && status.onboardingComplete) {
      void this.loadStats();
      void this.loadSubscriptions();
    }
  }

  private async loadStats(): Promise<void> {
    const communityId = this.communityId;
    if (!communityId) return;
    const number = ++this.statsNumber;
    this.statsLoading.set(true);
    const outcome = await settle(this.api.getPaymentStats(communityId), (answer) => answer.stats ?? null, { fallback: '' });
    if (number !== this.statsNumber) return;
    this.statsLoading.set(false);
    if (outcome.ok && outcome.value) this.stats.set(readStats(outcome.value));
  }

  private async loadSubscriptions(): Promise<void> {
    const communityId = this.communityId;
    await this.list.load(
      communityId ? this.api.getPaymentSubscriptions(communityId, this.page(), this.pageSize()) : null,
      (answer) => ({ items: Array.isArray(answer.subscriptions) ? answer.subscriptions : [], totalCount: Number(answer.totalCount) || 0 }),
      { fallback: SUBSCRIPTIONS_FAILED, failedText: SUBSCRIPTIONS_FAILED },
    );
  }
}
