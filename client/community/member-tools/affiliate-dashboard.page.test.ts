import { HttpErrorResponse } from '@angular/common/http';
import { Component } from '@angular/core';
import { TestBed } from '@angular/core/testing';
import { provideRouter } from '@angular/router';
import { RouterTestingHarness } from '@angular/router/testing';
import { Observable, of, Subject, throwError } from 'rxjs';
import { ResultEnvelope } from '../../core/records/result-envelope';
import { AffiliateDashboardPage } from './affiliate-dashboard.page';
import { AffiliateStatsAnswer, CommissionsAnswer, ReferralLinkAnswer } from './member-tools-records';
import { MemberToolsApi } from './member-tools.api';

@Component({ template: '' })
class BlankPage {}

const settled = () => new Promise((resolve) => setTimeout(resolve));

const LINK: ReferralLinkAnswer = { success: true, referralLink: 'http://127.0.0.1:5080/c/market-minds?ref=MIA123', referralCode: 'MIA123' };
const stats = (availableEarnings: number): AffiliateStatsAnswer => ({
  success: true,
  stats: { referralCount: 5, conversionCount: 2, availableEarnings, totalEarnings: 58.8 },
});
const COMMISSIONS: CommissionsAnswer = {
  success: true,
  commissions: [
    { earnedAt: '2025-03-02T10:00:00Z', referredMemberName: 'Sam', paymentAmount: 49, commissionPercent: 20, commissionAmount: 9.8, status: 'Pending' },
    { referredMemberName: 'Leo', paymentAmount: 29, commissionPercent: 20, commissionAmount: 5.8, status: 'odd' },
  ],
};

describe('referral program page', () => {
  let harness: RouterTestingHarness;
  let api: {
    getMyReferralLink: ReturnType<typeof vi.fn<() => Observable<ReferralLinkAnswer>>>;
    getMyAffiliateStats: ReturnType<typeof vi.fn<() => Observable<AffiliateStatsAnswer>>>;
    getMyCommissions: ReturnType<typeof vi.fn<() => Observable<CommissionsAnswer>>>;
    requestAffiliatePayout: ReturnType<typeof vi.fn<(id: string, amount: number) => Observable<ResultEnvelope>>>;
  };
  let payouts: Subject<ResultEnvelope>[];

  beforeEach(() => {
    payouts = [];
    api = {
      getMyReferralLink: vi.fn(() => of(LINK)),
      getMyAffiliateStats: vi.fn(() => of(stats(25.5))),
      getMyCommissions: vi.fn(() => of(COMMISSIONS)),
      requestAffiliatePayout: vi.fn(() => {
        const answer = new Subject<ResultEnvelope>();
        payouts.push(answer);
        return answer;
      }),
    };
    TestBed.configureTestingModule({
      providers: [
        provideRouter([{ path: 'app/community/:id/affiliate', component: AffiliateDashboardPage }, { path: '**', component: BlankPage }]),
        { provide: MemberToolsApi, useValue: api },
      ],
    });
  });

  async function open(): Promise<HTMLElement> {
    harness = await RouterTestingHarness.create();
    await harness.navigateByUrl('/app/community/c1/affiliate');
    await settled();
    harness.detectChanges();
    return harness.routeNativeElement as HTMLElement;
  }

  const button = (page: HTMLElement, text: string) =>
    [...page.querySelectorAll<HTMLButtonElement>('button')].find((element) => element.textContent?.trim() === text) ?? null;

  async function refresh(): Promise<void> {
    await settled();
    harness.detectChanges();
  }

  it('shows the link, the code, the figures in dollars and the commissions with their badges', async () => {
    const page = await open();
    expect((page.querySelector('input[readonly]') as HTMLInputElement).value).toBe(LINK.referralLink);
    expect(page.textContent).toContain('Referral Code: MIA123');
    expect([...page.querySelectorAll('.stat')].map((stat) => [...stat.children].map((part) => part.textContent?.trim()))).toEqual([
      ['Referrals', '5'],
      ['Conversions', '2'],
      ['Available', '$25.50'],
      ['Total Earned', '$58.80'],
    ]);
    const rows = [...page.querySelectorAll('tbody tr')].map((row) => [...row.querySelectorAll('td')].map((cell) => cell.textContent?.trim()));
    expect(rows[1]).toEqual(['—', 'Leo', '$29.00', '20%', '$5.80', 'odd']);
    expect(rows[0]!.slice(1)).toEqual(['Sam', '$49.00', '20%', '$9.80', 'Pending']);
  });

  it.each([
    ['a program that is off: only the not-available state', () => of({ success: false, message: 'The referral program is not enabled for this community' }), 'Referral Program Not Available', null],
    ['another refusal: its message', () => of({ success: false, message: 'Not a member' }), null, 'Not a member'],
    ['a refusal without message', () => of({ success: false }), null, 'Failed to load referral link'],
    ['a transport error', () => throwError(() => new HttpErrorResponse({ status: 500, error: { message: 'boom' } })), null, 'Failed to load referral program'],
  ] as const)('%s', async (_label, link, state, banner) => {
    api.getMyReferralLink.mockImplementation(link as () => Observable<ReferralLinkAnswer>);
    const page = await open();
    expect(page.querySelector('[role="alert"] span')?.textContent?.trim() ?? null).toBe(banner);
    if (state) {
      expect(page.textContent).toContain(state);
      expect(page.textContent).toContain('The referral program is not currently enabled for this community.');
    }
    expect(api.getMyAffiliateStats).not.toHaveBeenCalled();
    expect(page.querySelector('input[readonly]')).toBeNull();
  });

  it('with nothing available no payout can be asked for', async () => {
    api.getMyAffiliateStats.mockReturnValue(of(stats(0)));
    const page = await open();
    expect(button(page, 'Request Payout')!.disabled).toBe(true);
  });

  it('the form opens with the available amount and its limits; 0 disables the submit', async () => {
    const page = await open();
    button(page, 'Request Payout')!.click();
    harness.detectChanges();
    const field = page.querySelector('input[type="number"]') as HTMLInputElement;
    expect([field.value, field.min, field.max, field.step]).toEqual(['25.5', '0.01', '25.5', '0.01']);
    expect(button(page, 'Submit Request')!.disabled).toBe(false);
    field.value = '0';
    field.dispatchEvent(new Event('input'));
    harness.detectChanges();
    expect(button(page, 'Submit Request')!.disabled).toBe(true);
  });

  it('a double click sends one request; success closes the form, says so and reloads everything', async () => {
    const page = await open();
    button(page, 'Request Payout')!.click();
    harness.detectChanges();
    const field = page.querySelector('input[type="number"]') as HTMLInputElement;
    field.value = '10';
    field.dispatchEvent(new Event('input'));
    harness.detectChanges();
    const submit = button(page, 'Submit Request')!;
    submit.click();
    submit.click();
    harness.detectChanges();
    expect(api.requestAffiliatePayout.mock.calls).toEqual([['c1', 10]]);
    expect(button(page, 'Submitting...')!.disabled).toBe(true);
    api.getMyAffiliateStats.mockReturnValue(of(stats(15.5)));
    payouts[0]!.next({ success: true });
    payouts[0]!.complete();
    await refresh();
    expect(page.querySelector('input[type="number"]')).toBeNull();
    expect(page.textContent).toContain('Payout request submitted successfully!');
    expect(api.getMyReferralLink).toHaveBeenCalledTimes(2);
    expect(api.getMyCommissions).toHaveBeenCalledTimes(2);
    expect(page.textContent).toContain('$15.50');
    button(page, 'Request Payout')!.click();
    harness.detectChanges();
    expect(page.textContent).not.toContain('Payout request submitted successfully!');
  });

  it.each([
    ['a refusal', (answer: Subject<ResultEnvelope>) => (answer.next({ success: false, message: 'Amount exceeds available earnings' }), answer.complete()), 'Amount exceeds available earnings'],
    ['a server error with a message', (answer: Subject<ResultEnvelope>) => answer.error(new HttpErrorResponse({ status: 400, error: { message: 'Too much' } })), 'Too much'],
    ['a server error without one', (answer: Subject<ResultEnvelope>) => answer.error(new HttpErrorResponse({ status: 500 })), 'Failed to request payout'],
  ])('after %s the form stays filled with the message; Cancel clears it', async (_label, fail, message) => {
    const page = await open();
    button(page, 'Request Payout')!.click();
    harness.detectChanges();
    const field = page.querySelector('input[type="number"]') as HTMLInputElement;
    field.value = '12.25';
    field.dispatchEvent(new Event('input'));
    button(page, 'Submit Request')!.click();
    fail(payouts[0]!);
    await refresh();
    expect((page.querySelector('input[type="number"]') as HTMLInputElement).value).toBe('12.25');
    expect(page.textContent).toContain(message);
    button(page, 'Cancel')!.click();
    harness.detectChanges();
    expect(page.textContent).not.toContain(message);
    expect(page.querySelector('input[type="number"]')).toBeNull();
  });

  it('copies the link and says " Copied! " for two seconds', async () => {
    const writeText = vi.fn(() => Promise.resolve());
    Object.defineProperty(navigator, 'clipboard', { value: { writeText }, configurable: true });
    try {
      const page = await open();
      vi.useFakeTimers();
      button(page, 'Copy Link')!.click();
      await vi.advanceTimersByTimeAsync(0);
      harness.detectChanges();
      expect(writeText).toHaveBeenCalledWith(LINK.referralLink);
      expect(button(page, 'Copied!')).not.toBeNull();
      await vi.advanceTimersByTimeAsync(2000);
      harness.detectChanges();
      expect(button(page, 'Copy Link')).not.toBeNull();
    } finally {
      vi.useRealTimers();
      Reflect.deleteProperty(navigator, 'clipboard');
    }
  });
});
