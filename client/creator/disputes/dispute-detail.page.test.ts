import { HttpErrorResponse } from '@angular/common/http';
import { signal } from '@angular/core';
import { TestBed } from '@angular/core/testing';
import { provideRouter } from '@angular/router';
import { RouterTestingHarness } from '@angular/router/testing';
import { Observable, Subject } from 'rxjs';
import { DesktopShellService } from '../../core/desktop/desktop-shell.service';
import { ShellState } from '../../core/main/shell-state.service';
import { CommunitySummary } from '../../core/records/community-summary';
import { dispute } from '../../test-support/dispute-fixtures';
import { PAYMENT_DASHBOARDS } from '../payments/payment-dashboard';
import { DisputeDetailPage } from './dispute-detail.page';
import { Dispute, DisputeAnswer } from './dispute-records';
import { DisputesApi } from './disputes.api';

const community = (id: string): CommunitySummary => ({ id, name: id, slug: id, memberCount: 1, userRole: 3 });
const DASHBOARDS = { live: 'https://dash.pay.test', test: 'https://dash.pay.test/test' };

describe('DisputeDetailPage', () => {
  let calls: { communityId: string; disputeId: string; answer: Subject<DisputeAnswer> }[];
  let selected: ReturnType<typeof signal<CommunitySummary | null>>;
  let openUrl: ReturnType<typeof vi.fn>;

  async function render(disputeId = 'd1') {
    calls = [];
    selected = signal<CommunitySummary | null>(community('c1'));
    openUrl = vi.fn();
    const api = {
      getDispute: vi.fn((communityId: string, id: string): Observable<DisputeAnswer> => {
        const answer = new Subject<DisputeAnswer>();
        calls.push({ communityId, disputeId: id, answer });
        return answer;
      }),
    };
    TestBed.configureTestingModule({
      providers: [
        provideRouter([{ path: 'app/admin/disputes/:id', component: DisputeDetailPage }]),
        { provide: ShellState, useValue: { selectedAdminCommunity: selected } },
        { provide: DisputesApi, useValue: api },
        { provide: DesktopShellService, useValue: { openUrl } },
        { provide: PAYMENT_DASHBOARDS, useValue: DASHBOARDS },
      ],
    });
    const harness = await RouterTestingHarness.create();
    await harness.navigateByUrl(`/app/admin/disputes/${encodeURIComponent(disputeId)}`, DisputeDetailPage);
    const element = harness.routeNativeElement!;
    const text = () => {
      harness.detectChanges();
      return (element.textContent ?? '').replace(/\s+/g, ' ');
    };
    const link = (label: string) => [...element.querySelectorAll<HTMLAnchorElement>('a')].find((candidate) => candidate.textContent?.includes(label));
    return { harness, element, text, link };
  }

  const settle = () => new Promise((resolve) => setTimeout(resolve));
  function answer(index: number, shown: Dispute | null): void {
    calls[index]!.answer.next({ success: true, dispute: shown });
    calls[index]!.answer.complete();
  }

  it('loads the dispute named in the address for the selected community', async () => {
    const { text } = await render('du 1/x');
    expect(calls.map(({ communityId, disputeId }) => [communityId, disputeId])).toEqual([['c1', 'du 1/x']]);
    expect(text()).toContain('Loading…');
    answer(0, dispute('du 1/x', { currency: 'EUR', amount: 40, stripePaymentIntentId: 'pi_test_9' }));
    await settle();
    const shown = text();
    for (const words of ['Dispute for €40.00', 'Needs response', 'Reason: product not received', 'Payment Intent', 'pi_test_9', 'Amount disputed']) {
      expect(shown).toContain(words);
    }
    expect(shown).not.toContain('Resolved');
  });

  it.each([
    ['open with a deadline', true, true, { isOpen: true }],
    ['open without a deadline', false, true, { isOpen: true, evidenceDueBy: null }],
    ['closed with a deadline', false, false, { isOpen: false, status: 'Won', resolvedAt: '2027-01-02T10:00:00Z' }],
  ] as [string, boolean, boolean, Partial<Dispute>][])('%s: banner %s, steps %s', async (_, banner, steps, fields) => {
    const { text } = await render();
    answer(0, dispute('d1', fields));
    await settle();
    const shown = text();
    expect(shown.includes('Evidence due Tuesday, January 12, 2027')).toBe(banner);
    expect(shown.includes('Open in Stripe →')).toBe(banner);
    expect(shown.includes('What to do')).toBe(steps);
    expect(shown.includes('Resolved')).toBe(!fields.isOpen);
  });

  it('says so when the charge could not be traced to a member', async () => {
    const { text, link } = await render();
    answer(0, dispute('d1', { memberName: null, memberEmail: '', planName: 'Pro' }));
    await settle();
    expect(text()).toContain('Could not trace this charge back to a community member. The original payment may predate dispute tracking.');
    expect(link('View member record')).toBeUndefined();
  });

  it('shows a member known by e-mail only with the letter of the e-mail, and links to the members page', async () => {
    const { text, link, element } = await render();
    answer(0, dispute('d1', { memberName: null, memberEmail: 'ana@x.test', planName: 'Pro', communityMemberId: 'm1' }));
    await settle();
    const shown = text();
    expect(shown).not.toContain('Could not trace');
    for (const words of ['—', 'ana@x.test', 'On plan: Pro']) expect(shown).toContain(words);
    expect(element.querySelector('.avatar')?.textContent?.trim()).toBe('A');
    expect(link('View member record')?.getAttribute('href')).toBe('/app/admin/members');
  });

  it.each([
    ['a test dispute id', 'https://dash.pay.test/test/payments/ch_1', { stripeDisputeId: 'du_test_1', stripeChargeId: 'ch_1' }],
    ['a test charge id', 'https://dash.pay.test/test/payments/ch_test_a%2Fb%20c', { stripeDisputeId: 'du_1', stripeChargeId: 'ch_test_a/b c' }],
    ['live ids', 'https://dash.pay.test/payments/ch_1%3Fx', { stripeDisputeId: 'du_1', stripeChargeId: 'ch_1?x' }],
  ] as [string, string, Partial<Dispute>][])('with %s both links open %s beside the app', async (_, address, ids) => {
    const { text, link } = await render();
    answer(0, dispute('d1', ids));
    await settle();
    text();
    for (const label of ['Open in Stripe →', 'Open in Stripe dashboard →']) {
      const anchor = link(label)!;
      expect(anchor.getAttribute('href')).toBe(address);
      expect(anchor.target).toBe('_blank');
      const click = new MouseEvent('click', { bubbles: true, cancelable: true });
      anchor.dispatchEvent(click);
      expect(click.defaultPrevented).toBe(true);
    }
    expect(openUrl.mock.calls).toEqual([[address], [address]]);
  });

  it('drops the answer for a community no longer selected', async () => {
    const { text } = await render();
    selected.set(community('c2'));
    text();
    expect(calls.map((call) => call.communityId)).toEqual(['c1', 'c2']);
    answer(1, dispute('d1', { memberName: 'Current Member' }));
    await settle();
    answer(0, dispute('d1', { memberName: 'Stale Member' }));
    await settle();
    const shown = text();
    expect(shown).toContain('Current Member');
    expect(shown).not.toContain('Stale Member');
  });

  it("shows the server's not-found message for a dispute of another community", async () => {
    const { text } = await render();
    calls[0]!.answer.error(new HttpErrorResponse({ status: 404, error: { success: false, message: 'Dispute not found' } }));
    await settle();
    expect(text()).toContain('Dispute not found');
  });

  it.each([
    ['a refusal without a message', (subject: Subject<DisputeAnswer>) => subject.next({ success: false })],
    ['an answer without the dispute', (subject: Subject<DisputeAnswer>) => subject.next({ success: true })],
    ['a network failure', (subject: Subject<DisputeAnswer>) => subject.error(new HttpErrorResponse({ status: 0 }))],
  ])('%s reads "Failed to load dispute"', async (_, outcome) => {
    const { text } = await render();
    outcome(calls[0]!.answer);
    await settle();
    expect(text()).toContain('Failed to load dispute');
  });
});
