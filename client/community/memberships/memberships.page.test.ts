import { provideHttpClient } from '@angular/common/http';
import { HttpTestingController, provideHttpClientTesting, TestRequest } from '@angular/common/http/testing';
import { ComponentFixture, TestBed } from '@angular/core/testing';
import { provideRouter } from '@angular/router';
import { API_BASE_URL } from '../../core/api/api-base-url';
import { DesktopShellService } from '../../core/desktop/desktop-shell.service';
import { TEST_API } from '../../test-support/session-fixtures';
import { MyPurchase, MySubscription, PlanOption } from './membership-records';
import { MembershipsPage } from './memberships.page';

/** Answers travel through promises only: a few microtask turns let the page take them. */
async function settled(): Promise<void> {
  for (let turn = 0; turn < 10; turn++) await Promise.resolve();
}

function subscription(fields: Partial<MySubscription> = {}): MySubscription {
  return {
    id: 's1',
    communityName: 'Trail Runners',
    planName: 'Trail Basic',
    status: 'Active',
    cancelAtPeriodEnd: false,
    isTrialing: false,
    amount: 9,
    billingInterval: 'month',
    currentPeriodEnd: '2026-02-01T12:00:00Z',
    createdAt: '2025-11-01T12:00:00Z',
    ...fields,
  };
}

function purchase(fields: Partial<MyPurchase> = {}): MyPurchase {
  return { communityName: 'Market Minds', productTitle: 'Chart Guide', status: 'Completed', amount: 29, purchasedAt: '2026-01-05T12:00:00Z', deliveryType: 0, ...fields };
}

const OPTIONS: PlanOption[] = [
  { id: 'basic', name: 'Trail Basic', priceMonthly: 9, isCurrent: true },
  { id: 'elite', name: 'Trail Elite', priceMonthly: 19, priceYearly: 190, isCurrent: false },
  { id: 'club', name: 'Club', priceMonthly: 4.5, isCurrent: false },
  { id: 'twin', name: 'Twin', priceMonthly: 9, isCurrent: false },
];

describe('memberships page', () => {
  let backend: HttpTestingController;
  let fixture: ComponentFixture<MembershipsPage>;
  let page: HTMLElement;
  const desktop = { isDesktopHost: false, openUrl: vi.fn<(address: string) => void>() };

  beforeEach(() => {
    desktop.openUrl.mockReset();
    TestBed.configureTestingModule({
      providers: [
        provideRouter([]),
        provideHttpClient(),
        provideHttpClientTesting(),
        { provide: API_BASE_URL, useValue: TEST_API },
        { provide: DesktopShellService, useValue: desktop },
      ],
    });
    backend = TestBed.inject(HttpTestingController);
  });

  afterEach(() => {
    backend.verify();
    vi.useRealTimers();
  });

  function open(): void {
    fixture = TestBed.createComponent(MembershipsPage);
    fixture.detectChanges();
    page = fixture.nativeElement as HTMLElement;
  }

  function request(method: string, path: string): TestRequest {
    return backend.expectOne((entry) => entry.method === method && entry.url === `${TEST_API}${path}`);
  }

  async function answer(target: TestRequest, body: object | null, init?: { status: number; statusText: string }): Promise<void> {
    target.flush(body, init);
    await settled();
    fixture.detectChanges();
  }

  async function openWith(subscriptions: MySubscription[], purchases: MyPurchase[] = []): Promise<void> {
    open();
    await answer(request('GET', '/stripe/my-subscriptions'), { success: true, subscriptions });
    await answer(request('GET', '/stripe/my-purchases'), { success: true, purchases });
  }

  const card = (id = 's1') => page.querySelector(`[data-subscription="${id}"]`) as HTMLElement;
  const squeeze = (element: Element | null | undefined) => element?.textContent?.replace(/\s+/g, ' ').trim() ?? null;
  const button = (root: ParentNode, text: string) =>
    Array.from(root.querySelectorAll('button')).find((entry) => entry.textContent?.trim() === text) as HTMLButtonElement | undefined;
  const facts = (id = 's1') => Array.from(card(id).querySelectorAll('.facts dt')).map((term) => `${term.textContent}: ${term.nextElementSibling?.textContent}`);
  async function click(target: HTMLButtonElement | undefined): Promise<void> {
    expect(target).toBeDefined();
    target!.click();
    await settled();
    fixture.detectChanges();
  }

  it('asks for subscriptions and purchases at once and shows each card as its state says', async () => {
    open();
    expect(page.textContent).toContain('Subscriptions & Purchases');
    expect(page.querySelector('a.back')?.getAttribute('href')).toBe('/app');
    expect(page.textContent).toContain('Loading subscriptions...');
    expect(page.textContent).toContain('Loading purchases...');
    const subscriptions = request('GET', '/stripe/my-subscriptions');
    const purchases = request('GET', '/stripe/my-purchases');
    await answer(subscriptions, {
      success: true,
      subscriptions: [
        subscription({ id: 'trial', isTrialing: true, trialEnd: '2026-01-20T12:00:00Z', communityIconUrl: 'https://cdn.test/icon.png' }),
        subscription({ id: 'ending', cancelAtPeriodEnd: true, amount: 190, billingInterval: 'year' }),
        subscription({ id: 'late', status: 'PastDue', communityName: 'market minds' }),
        subscription({ id: 'over', status: 'Canceled' }),
      ],
    });
    await answer(purchases, { success: true, purchases: [] });

    expect(squeeze(card('trial').querySelector('.badge'))).toBe('Trial');
    expect(card('trial').querySelector('.badge')?.className).toBe('badge blue');
    expect(card('trial').querySelector('img')?.getAttribute('src')).toBe('https://cdn.test/icon.png');
    expect(facts('trial')).toEqual(['Price: $9/mo', 'Trial ends: January 20, 2026', 'First charge: February 1, 2026', 'Subscribed since: November 1, 2025']);
    expect(button(card('trial'), 'Change Plan')).toBeDefined();
    expect(button(card('trial'), 'Cancel Subscription')).toBeDefined();

    expect(squeeze(card('ending').querySelector('.badge'))).toBe('Canceling');
    expect(facts('ending')).toEqual(['Price: $190/yr', 'Access until: February 1, 2026', 'Subscribed since: November 1, 2025']);
    expect(squeeze(card('ending').querySelector('.actions'))).toBe('Cancels on February 1, 2026 Reactivate');
    expect(button(card('ending'), 'Change Plan')).toBeUndefined();

    expect(squeeze(card('late').querySelector('.letter'))).toBe('M');
    expect(squeeze(card('late').querySelector('.actions'))).toBe('Payment past due');
    expect(squeeze(card('over').querySelector('.actions'))).toBe('Canceled');
    expect(card('over').querySelector('.badge')?.className).toBe('badge red');
    expect(squeeze(page.querySelector('#purchases-heading + .state'))).toBe('No purchases yet');
  });

  it.each<[string, object | null, { status: number; statusText: string } | undefined, string]>([
    ['a refusal with its reason', { success: false, message: 'Billing account locked' }, undefined, 'Billing account locked'],
    ['a refusal without reason', { success: false }, undefined, 'Failed to load subscriptions'],
    ['a server error with a body message', { success: false, message: 'Billing is down' }, { status: 503, statusText: 'Unavailable' }, 'Failed to load subscriptions (503): Billing is down'],
    [
      'a server error without body message',
      null,
      { status: 500, statusText: 'Internal Server Error' },
      `Failed to load subscriptions (500): Http failure response for ${TEST_API}/stripe/my-subscriptions: 500 Internal Server Error`,
    ],
  ])('a failed subscriptions load: %s', async (_label, body, init, text) => {
    open();
    await answer(request('GET', '/stripe/my-subscriptions'), body, init);
    await answer(request('GET', '/stripe/my-purchases'), { success: false }, { status: 500, statusText: 'x' });
    const alert = page.querySelector('[role="alert"]')!;
    expect(squeeze(alert.querySelector('span'))).toBe(text);
    expect(page.textContent).toContain('No active subscriptions');
    expect(page.textContent).toContain('When you subscribe to a community plan, it will appear here.');
    // Purchases that failed to load stay an empty list without a message of their own.
    expect(page.querySelectorAll('[role="alert"]').length).toBe(1);
    expect(page.textContent).toContain('No purchases yet');
    await click(alert.querySelector('button.nw-banner-dismiss') as HTMLButtonElement);
    expect(page.querySelector('[role="alert"]')).toBeNull();
  });

  it('cancels after confirmation with one request, replaces the card and thanks for 3 seconds', async () => {
    await openWith([subscription()]);
    await click(button(card(), 'Cancel Subscription'));
    expect(squeeze(card().querySelector('.confirmation p'))).toBe("Are you sure? You'll keep access until February 1, 2026.");
    await click(button(card(), 'Keep subscription'));
    expect(card().querySelector('.confirmation')).toBeNull();

    await click(button(card(), 'Cancel Subscription'));
    vi.useFakeTimers();
    const yes = button(card(), 'Yes, cancel')!;
    yes.click();
    yes.click();
    fixture.detectChanges();
    const cancel = request('POST', '/stripe/my-subscriptions/s1/cancel');
    expect(cancel.request.body).toEqual({});
    expect(card().querySelector('.confirmation')).toBeNull();
    expect(button(card(), 'Canceling...')?.disabled).toBe(true);
    expect(button(card(), 'Change Plan')?.disabled).toBe(true);
    await answer(cancel, { success: true, subscription: subscription({ cancelAtPeriodEnd: true }) });
    expect(squeeze(card().querySelector('.badge'))).toBe('Canceling');
    expect(button(card(), 'Reactivate')).toBeDefined();
    expect(page.textContent).toContain('Subscription cancellation scheduled successfully.');
    vi.advanceTimersByTime(2999);
    fixture.detectChanges();
    expect(page.textContent).toContain('Subscription cancellation scheduled successfully.');
    vi.advanceTimersByTime(1);
    fixture.detectChanges();
    expect(page.textContent).not.toContain('Subscription cancellation scheduled successfully.');
  });

  it.each<[string, 'cancel' | 'reactivate', object, { status: number; statusText: string } | undefined, string]>([
    ['a refused cancel', 'cancel', { success: false }, undefined, 'Failed to cancel subscription'],
    ['a cancel answered without the subscription', 'cancel', { success: true }, undefined, 'Failed to cancel subscription'],
    ["someone else's subscription", 'cancel', { success: false, message: 'Not your subscription' }, { status: 403, statusText: 'Forbidden' }, 'Not your subscription'],
    ['a refused reactivation with its reason', 'reactivate', { success: false, message: 'Period already over' }, undefined, 'Period already over'],
    ['a failed reactivation', 'reactivate', { success: false }, { status: 500, statusText: 'x' }, 'Failed to reactivate subscription'],
  ])('%s leaves the card as it was and says why', async (_label, kind, body, init, text) => {
    await openWith([subscription({ cancelAtPeriodEnd: kind === 'reactivate' })]);
    if (kind === 'cancel') {
      await click(button(card(), 'Cancel Subscription'));
      await click(button(card(), 'Yes, cancel'));
    } else {
      await click(button(card(), 'Reactivate'));
    }
    await answer(request('POST', `/stripe/my-subscriptions/s1/${kind}`), body, init);
    expect(squeeze(page.querySelector('[role="alert"] span'))).toBe(text);
    expect(squeeze(card().querySelector('.badge'))).toBe(kind === 'cancel' ? 'Active' : 'Canceling');
    expect(button(card(), kind === 'cancel' ? 'Cancel Subscription' : 'Reactivate')?.disabled).toBe(false);
  });

  it('reactivates once for a double click and shows the renewed card', async () => {
    await openWith([subscription({ cancelAtPeriodEnd: true })]);
    const reactivate = button(card(), 'Reactivate')!;
    reactivate.click();
    reactivate.click();
    fixture.detectChanges();
    const sent = request('POST', '/stripe/my-subscriptions/s1/reactivate');
    expect(button(card(), 'Reactivating...')?.disabled).toBe(true);
    await answer(sent, { success: true, subscription: subscription() });
    expect(squeeze(card().querySelector('.badge'))).toBe('Active');
    expect(page.textContent).toContain('Subscription reactivated successfully!');
  });

  it('changes a yearly subscription to a monthly-only plan as "month", the price it showed', async () => {
    await openWith([subscription({ billingInterval: 'year', amount: 90 })]);
    const changePlan = button(card(), 'Change Plan')!;
    changePlan.click();
    changePlan.click();
    fixture.detectChanges();
    expect(squeeze(card().querySelector('app-change-plan-panel'))).toContain('Loading available plans...');
    await answer(request('GET', '/stripe/my-subscriptions/s1/available-plans'), { success: true, plans: OPTIONS });

    const panel = card().querySelector('app-change-plan-panel')!;
    expect(button(panel, 'Yearly')?.getAttribute('aria-pressed')).toBe('true');
    const options = Array.from(panel.querySelectorAll('.option')).map((option) => Array.from(option.children).map((part) => part.textContent?.trim()).join(' | '));
    expect(options).toEqual(['Trail Basic | Current | $9/mo', 'Trail Elite | Upgrade | $190/yr', 'Club | Downgrade | $4.50/mo', 'Twin | $9/mo']);
    expect((panel.querySelector('[data-option="basic"]') as HTMLButtonElement).disabled).toBe(true);
    const confirm = button(panel, 'Confirm Change')!;
    expect(confirm.disabled).toBe(true);
    expect(panel.textContent).toContain('Proration will be applied automatically');

    await click(panel.querySelector('[data-option="club"]') as HTMLButtonElement);
    expect(confirm.disabled).toBe(false);
    confirm.click();
    confirm.click();
    fixture.detectChanges();
    const change = request('POST', '/stripe/my-subscriptions/s1/update-plan');
    expect(change.request.body).toEqual({ newBillingPlanId: 'club', billingInterval: 'month' });
    expect(button(panel, 'Changing...')?.disabled).toBe(true);
    await answer(change, { success: true, subscription: subscription({ planName: 'Club', amount: 4.5 }) });
    expect(card().querySelector('app-change-plan-panel')).toBeNull();
    expect(squeeze(card().querySelector('.plan-name'))).toBe('Club');
    expect(page.textContent).toContain('Plan changed successfully! Proration will be applied to your next invoice.');
  });

  it('sends "year" for a yearly-priced plan chosen under "Yearly", and keeps the panel open when the change is refused', async () => {
    await openWith([subscription()]);
    await click(button(card(), 'Change Plan'));
    await answer(request('GET', '/stripe/my-subscriptions/s1/available-plans'), { success: true, plans: OPTIONS });
    const panel = () => card().querySelector('app-change-plan-panel')!;
    expect(button(panel(), 'Monthly')?.getAttribute('aria-pressed')).toBe('true');
    expect(squeeze(panel().querySelector('[data-option="elite"] .price'))).toBe('$19/mo');
    await click(button(panel(), 'Yearly'));
    await click(panel().querySelector('[data-option="elite"]') as HTMLButtonElement);
    await click(button(panel(), 'Confirm Change'));
    const change = request('POST', '/stripe/my-subscriptions/s1/update-plan');
    expect(change.request.body).toEqual({ newBillingPlanId: 'elite', billingInterval: 'year' });
    await answer(change, { success: false }, { status: 400, statusText: 'Bad Request' });
    expect(squeeze(page.querySelector('[role="alert"] span'))).toBe('Failed to change plan');
    expect(button(panel(), 'Confirm Change')?.disabled).toBe(false);
    expect(squeeze(card().querySelector('.plan-name'))).toBe('Trail Basic');

    await click(panel().querySelector('button.close') as HTMLButtonElement);
    expect(card().querySelector('app-change-plan-panel')).toBeNull();
    expect(button(card(), 'Change Plan')).toBeDefined();
  });

  it.each<[string, object, string | null, string | null]>([
    ['one option only', { success: true, plans: [OPTIONS[0]] }, 'No other plans available to switch to.', null],
    ['a refusal', { success: false, message: 'Subscription is past due' }, null, 'Subscription is past due'],
    ['a refusal without reason', { success: false }, null, 'Failed to load available plans'],
  ])('the change-plan panel with %s', async (_label, body, note, error) => {
    await openWith([subscription()]);
    await click(button(card(), 'Change Plan'));
    await answer(request('GET', '/stripe/my-subscriptions/s1/available-plans'), body);
    const panel = card().querySelector('app-change-plan-panel');
    if (note) expect(squeeze(panel?.querySelector('.note'))).toBe(note);
    else expect(panel).toBeNull();
    expect(squeeze(page.querySelector('[role="alert"] span'))).toBe(error);
  });

  it('drops the plans of a panel closed and opened again for another card', async () => {
    await openWith([subscription(), subscription({ id: 's2', planName: 'Other' })]);
    await click(button(card('s1'), 'Change Plan'));
    const first = request('GET', '/stripe/my-subscriptions/s1/available-plans');
    await click(button(card('s2'), 'Change Plan'));
    const second = request('GET', '/stripe/my-subscriptions/s2/available-plans');
    await answer(first, { success: false, message: 'late failure' });
    expect(page.querySelector('[role="alert"]')).toBeNull();
    expect(card('s2').querySelector('app-change-plan-panel')).not.toBeNull();
    await answer(second, { success: true, plans: OPTIONS.slice(0, 2) });
    expect(card('s2').querySelectorAll('.option').length).toBe(2);
    expect(card('s1').querySelector('app-change-plan-panel')).toBeNull();
  });

  it('lists purchases and opens downloads and outside products through the desktop service', async () => {
    await openWith([], [
      purchase({ downloadUrl: 'https://files.test/guide.pdf' }),
      purchase({ productTitle: 'Masterclass', deliveryType: 1, externalUrl: 'https://course.test/', amount: 49.5, communityIconUrl: 'https://cdn.test/mm.png' }),
      purchase({ productTitle: 'Old Pack', status: 'Refunded', downloadUrl: 'https://files.test/old.zip' }),
    ]);
    const cards = Array.from(page.querySelectorAll('app-purchase-card'));
    expect(cards.map((entry) => squeeze(entry.querySelector('.badge')))).toEqual(['Purchased', 'Purchased', 'Refunded']);
    expect(cards.map((entry) => Array.from(entry.querySelectorAll('.facts dd')).map((value) => value.textContent))).toEqual([
      ['$29', 'Jan 5, 2026'],
      ['$49.50', 'Jan 5, 2026'],
      ['$29', 'Jan 5, 2026'],
    ]);
    expect(squeeze(cards[2]!.querySelector('.actions'))).toBe('This purchase was refunded');
    await click(button(cards[0]!, 'Download'));
    await click(button(cards[1]!, 'Access'));
    expect(desktop.openUrl.mock.calls).toEqual([['https://files.test/guide.pdf'], ['https://course.test/']]);
  });
});
