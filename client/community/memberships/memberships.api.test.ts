import { provideHttpClient } from '@angular/common/http';
import { HttpTestingController, provideHttpClientTesting } from '@angular/common/http/testing';
import { TestBed } from '@angular/core/testing';
import { API_BASE_URL } from '../../core/api/api-base-url';
import { TEST_API } from '../../test-support/session-fixtures';
import { DiscoveryApi } from '../discovery/discovery.api';
import { MembershipsApi } from './memberships.api';

describe('membership and discovery requests', () => {
  let backend: HttpTestingController;
  let memberships: MembershipsApi;
  let discovery: DiscoveryApi;

  beforeEach(() => {
    TestBed.configureTestingModule({ providers: [provideHttpClient(), provideHttpClientTesting(), { provide: API_BASE_URL, useValue: TEST_API }] });
    backend = TestBed.inject(HttpTestingController);
    memberships = TestBed.inject(MembershipsApi);
    discovery = TestBed.inject(DiscoveryApi);
  });

  afterEach(() => backend.verify());

  function sent(call: () => { subscribe(): unknown }): { method: string; url: string; body: unknown } {
    call().subscribe();
    const [request] = backend.match(() => true);
    request!.flush({ success: true });
    return { method: request!.request.method, url: request!.request.urlWithParams, body: request!.request.body };
  }

  it.each([
    ['my subscriptions', () => memberships.getMySubscriptions(), 'GET', '/stripe/my-subscriptions', null],
    ['my purchases', () => memberships.getMyPurchases(), 'GET', '/stripe/my-purchases', null],
    ['cancel, with an empty body', () => memberships.cancelMySubscription('s1'), 'POST', '/stripe/my-subscriptions/s1/cancel', {}],
    ['reactivate, with an empty body', () => memberships.reactivateMySubscription('s1'), 'POST', '/stripe/my-subscriptions/s1/reactivate', {}],
    ['a plan change with only its two fields', () => memberships.updateSubscriptionPlan('s1', { newBillingPlanId: 'p2', billingInterval: 'year', extra: 1 } as never), 'POST', '/stripe/my-subscriptions/s1/update-plan', { newBillingPlanId: 'p2', billingInterval: 'year' }],
    ['the plans a subscription may switch to', () => memberships.getAvailablePlansForSubscription('s1'), 'GET', '/stripe/my-subscriptions/s1/available-plans', null],
    ['a tampered subscription id stays one path segment', () => memberships.cancelMySubscription('../../admin?x=1'), 'POST', '/stripe/my-subscriptions/..%2F..%2Fadmin%3Fx%3D1/cancel', {}],
    ['content access by kind and id', () => memberships.getContentAccess('c/1', 2, 'k 1'), 'GET', '/community/c%2F1/content-access/2/k%201', null],
    ['featured communities', () => discovery.getFeaturedContent(), 'GET', '/feed/featured', null],
  ] as const)('%s', (_label, call, method, path, body) => {
    expect(sent(call)).toEqual({ method, url: `${TEST_API}${path}`, body });
  });
});
