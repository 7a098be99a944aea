import { HttpErrorResponse } from '@angular/common/http';
import { signal } from '@angular/core';
import { TestBed } from '@angular/core/testing';
import { ActivatedRoute, convertToParamMap, ParamMap, Router } from '@angular/router';
import { BehaviorSubject, Observable, of, Subject, throwError } from 'rxjs';
import { DesktopShellService } from '../../core/desktop/desktop-shell.service';
import { ShellState } from '../../core/main/shell-state.service';
import { PlatformConfigService } from '../../core/platform/platform-config.service';
import { CommunitySummary } from '../../core/records/community-summary';
import { PAYMENT_DOMAIN } from './payment-domain';
import { StripeConnectStatus, StripeConnectStatusAnswer, StripeOnboardingAnswer } from './payment-records';
import { PaymentsApi } from './payments.api';
import { PaymentsPage } from './payments.page';

const community = (id: string): CommunitySummary => ({ id, name: id, slug: id, memberCount: 1, userRole: 3 });
const CONNECTED: StripeConnectStatus = { isConnected: true, onboardingComplete: true, accountId: 'acct_test_1', chargesEnabled: true, payoutsEnabled: true };
const STATS = { totalRevenue: 1234.5, revenueThisMonth: 99, mrrEstimate: 247, activeSubscriptions: 13 };

describe('PaymentsPage', () => {
  let statusCalls: { communityId: string; answer: Subject<StripeConnectStatusAnswer> }[];
  let api: Record<string, ReturnType<typeof vi.fn>>;
  let desktop: { isDesktopHost: boolean; navigateToUrl: ReturnType<typeof vi.fn> };
  let selected: ReturnType<typeof signal<CommunitySummary | null>>;
  let query: BehaviorSubject<ParamMap>;
  let navigate: ReturnType<typeof vi.fn>;

  function render(options: { host?: boolean; params?: Record<string, string>; onboarding?: () => Observable<StripeOnboardingAnswer> } = {}) {
    localStorage.clear();
    statusCalls = [];
    selected = signal<CommunitySummary | null>(community('c1'));
    query = new BehaviorSubject(convertToParamMap(options.params ?? {}));
    navigate = vi.fn(async () => true);
    desktop = { isDesktopHost: options.host ?? false, navigateToUrl: vi.fn() };
    api = {
      getStripeConnectStatus: vi.fn((communityId: string) => {
        const answer = new Subject<StripeConnectStatusAnswer>();
        statusCalls.push({ communityId, answer });
        return answer;
      }),
      startStripeOnboarding: vi.fn(options.onboarding ?? (() => of({ success: true, onboardingUrl: 'https://connect.pay.localhost/onboarding/t1' }))),
      getPaymentStats: vi.fn(() => of({ success: true, stats: STATS })),
      getPaymentSubscriptions: vi.fn(() =>
        of({
          success: true,
          totalCount: 2,
          subscriptions: [
            { memberName: 'Sam Lee', memberEmail: 'sam@x.test', planName: 'Pro Investor', amount: 19, billingInterval: 'month', status: 'PastDue', createdAt: '2026-11-05T10:00:00Z' },
            { memberName: 'Mia Park', memberEmail: 'mia@x.test', planName: 'Pro Investor', amount: 190, billingInterval: 'year', status: 'Active', createdAt: '2026-10-01T10:00:00Z' },
          ],
        }),
      ),
    };
    TestBed.configureTestingModule({
      imports: [PaymentsPage],
      providers: [
        { provide: ShellState, useValue: { selectedAdminCommunity: selected } },
        { provide: PaymentsApi, useValue: api },
        { provide: DesktopShellService, useValue: desktop },
        { provide: PlatformConfigService, useValue: { platformFeePercent: signal(7), load: vi.fn(async () => undefined) } },
        { provide: PAYMENT_DOMAIN, useValue: 'pay.localhost' },
        { provide: ActivatedRoute, useValue: { queryParamMap: query } },
        { provide: Router, useValue: { navigate } },
      ],
    });
    const fixture = TestBed.createComponent(PaymentsPage);
    fixture.detectChanges();
    const element = fixture.nativeElement as HTMLElement;
    const text = () => {
      fixture.detectChanges();
      return (element.textContent ?? '').replace(/\s+/g, ' ');
    };
    const button = (label: string) => {
      fixture.detectChanges();
      return [...element.querySelectorAll<HTMLButtonElement>('button')].find((candidate) => candidate.textContent?.includes(label))!;
    };
    return { fixture, element, text, button };
  }

  const flush = () => new Promise((resolve) => setTimeout(resolve));
  function answerStatus(index: number, answer: StripeConnectStatusAnswer): void {
    statusCalls[index]!.answer.next(answer);
    statusCalls[index]!.answer.complete();
  }

  afterEach(() => vi.useRealTimers());

  it('a connected account shows its id, capabilities, the figures in dollars and the subscriptions', async () => {
    const { text, element } = render();
    expect(text()).toContain('Checking payment status...');
    answerStatus(0, { success: true, status: CONNECTED });
    await flush();
    const shown = text();
    expect(shown).toContain('acct_test_1');
    expect(shown).toContain(' Charges Enabled ');
    expect(shown).not.toContain('Additional Verification Required');
    expect(shown).toContain('$1,234.50');
    expect(shown).toContain('$247.00');
    expect(api['getPaymentSubscriptions']).toHaveBeenCalledWith('c1', 1, 10);
    const rows = [...element.querySelectorAll('tbody tr')].map((row) => [...row.querySelectorAll('td')].map((cell) => cell.textContent?.trim()));
    expect(rows[0]!.slice(2)).toEqual(['$19.00', 'Monthly', 'PastDue', 'Nov 5, 2026']);
    expect(rows[1]![3]).toBe('Yearly');
    expect(element.querySelector('tbody .nw-tone-badge')!.className).toContain('yellow');
  });

  it('asks for verification while charges or payouts are pending', async () => {
    const { text } = render();
    answerStatus(0, { success: true, status: { ...CONNECTED, payoutsEnabled: false } });
    await flush();
    expect(text()).toContain('Payouts Pending');
    expect(text()).toContain('Additional Verification Required');
    expect(text()).toContain(' Complete Verification ');
  });

  it('a failed status request offers a retry instead of asking to connect', async () => {
    const { text, button } = render();
    statusCalls[0]!.answer.error(new HttpErrorResponse({ status: 500 }));
    await flush();
    expect(text()).toContain('Failed to load payment status');
    expect(text()).not.toContain('Start Earning from Your Community');
    button('Retry').click();
    answerStatus(1, { success: true, status: { ...CONNECTED, onboardingComplete: false } });
    await flush();
    expect(text()).toContain('Finish Setting Up Stripe');
  });

  it('without an account introduces payouts with the platform fee', async () => {
    const { text } = render();
    answerStatus(0, { success: true, status: { isConnected: false, onboardingComplete: false, chargesEnabled: false, payoutsEnabled: false } });
    await flush();
    expect(text()).toContain('Start Earning from Your Community');
    expect(text()).toContain('Nestwick charges a 7% platform fee on each transaction.');
    expect(api['getPaymentStats']).not.toHaveBeenCalled();
  });

  it.each([
    ['plain http', () => of({ success: true, onboardingUrl: 'http://connect.pay.localhost/onboarding/t1' }), 'Failed to start Stripe onboarding'],
    ['a foreign host', () => of({ success: true, onboardingUrl: 'https://evil.test/onboarding' }), 'Failed to start Stripe onboarding'],
    ['a script address', () => of({ success: true, onboardingUrl: 'javascript:alert(1)' }), 'Failed to start Stripe onboarding'],
    ['no address', () => of({ success: true }), 'Failed to start Stripe onboarding'],
    ['a refusal', () => of({ success: false, message: 'Community not eligible' }), 'Community not eligible'],
    ['a transport error', () => throwError(() => new HttpErrorResponse({ status: 0 })), 'Failed to connect to Stripe. Please try again.'],
  ] as [string, () => Observable<StripeOnboardingAnswer>, string][])('an onboarding answer with %s is not followed', async (_, onboarding, message) => {
    const { text, button } = render({ onboarding });
    answerStatus(0, { success: true, status: null });
    await flush();
    button(' Connect with Stripe ').click();
    await flush();
    expect(desktop.navigateToUrl).not.toHaveBeenCalled();
    expect(text()).toContain(message);
    expect(button(' Connect with Stripe ').disabled).toBe(false);
  });

  it('follows a good onboarding address once and stays busy while the page is left', async () => {
    const pending = new Subject<StripeOnboardingAnswer>();
    const { text, button } = render({ onboarding: () => pending });
    answerStatus(0, { success: true, status: null });
    await flush();
    button(' Connect with Stripe ').click();
    text();
    button(' Connecting... ').click();
    pending.next({ success: true, onboardingUrl: 'https://connect.pay.localhost/onboarding/t1' });
    pending.complete();
    await flush();
    expect(api['startStripeOnboarding']).toHaveBeenCalledTimes(1);
    expect(desktop.navigateToUrl).toHaveBeenCalledWith('https://connect.pay.localhost/onboarding/t1');
    expect(text()).toContain(' Connecting... ');
  });

  it('in the desktop host releases the button and reads the status again when the window is focused', async () => {
    const { text, button } = render({ host: true });
    answerStatus(0, { success: true, status: { ...CONNECTED, onboardingComplete: false } });
    await flush();
    button(' Continue Stripe Setup ').click();
    await flush();
    expect(desktop.navigateToUrl).toHaveBeenCalledOnce();
    expect(text()).toContain(' Continue Stripe Setup ');
    window.dispatchEvent(new Event('focus'));
    expect(statusCalls).toHaveLength(2);
    answerStatus(1, { success: true, status: CONNECTED });
    await flush();
    expect(text()).toContain('Active Subscriptions');
  });

  it('coming back finished: the welcome for 5 seconds, the status again after 1.5, the parameters gone', async () => {
    vi.useFakeTimers();
    const { text } = render({ params: { stripe_return: 'true', tab: 'x' } });
    expect(text()).toContain('Welcome back from Stripe! Checking your account status...');
    expect(navigate).toHaveBeenCalledWith([], expect.objectContaining({ queryParams: { stripe_return: null, stripe_refresh: null }, queryParamsHandling: 'merge', replaceUrl: true }));
    expect(statusCalls).toHaveLength(1);
    vi.advanceTimersByTime(1500);
    expect(statusCalls).toHaveLength(2);
    vi.advanceTimersByTime(3500);
    expect(text()).not.toContain('Welcome back from Stripe!');
  });

  it('coming back with an expired link says so; leaving the page cancels the pending re-check', async () => {
    vi.useFakeTimers();
    const expired = render({ params: { stripe_refresh: 'true' } });
    expect(expired.text()).toContain('Stripe onboarding link expired. Click below to try again.');
    expect(navigate).toHaveBeenCalledOnce();
    TestBed.resetTestingModule();

    const returned = render({ params: { stripe_return: 'true' } });
    returned.fixture.destroy();
    vi.advanceTimersByTime(2000);
    expect(statusCalls).toHaveLength(1);
  });

  it("drops a status answer that arrives after the community changed", async () => {
    const { text, fixture } = render();
    selected.set(community('c2'));
    fixture.detectChanges();
    answerStatus(1, { success: true, status: { isConnected: false, onboardingComplete: false, chargesEnabled: false, payoutsEnabled: false } });
    answerStatus(0, { success: true, status: CONNECTED });
    await flush();
    expect(statusCalls.map((call) => call.communityId)).toEqual(['c1', 'c2']);
    expect(text()).toContain('Start Earning from Your Community');
    expect(api['getPaymentStats']).not.toHaveBeenCalled();
  });
});
