import { provideHttpClient } from '@angular/common/http';
import { HttpTestingController, provideHttpClientTesting } from '@angular/common/http/testing';
import { TestBed } from '@angular/core/testing';
import { Observable } from 'rxjs';
import { API_BASE_URL } from '../../core/api/api-base-url';
import { TEST_API } from '../../test-support/session-fixtures';
import { PaymentsApi } from './payments.api';

describe('PaymentsApi', () => {
  let backend: HttpTestingController;

  beforeEach(() => {
    TestBed.configureTestingModule({ providers: [provideHttpClient(), provideHttpClientTesting(), { provide: API_BASE_URL, useValue: TEST_API }] });
    backend = TestBed.inject(HttpTestingController);
  });

  afterEach(() => backend.verify());

  it.each([
    ['getStripeConnectStatus', (api: PaymentsApi) => api.getStripeConnectStatus('c/1'), 'GET', '/stripe/connect/status/c%2F1', null],
    ['startStripeOnboarding', (api: PaymentsApi) => api.startStripeOnboarding('c1'), 'POST', '/stripe/connect/onboarding/c1', {}],
    ['getPaymentStats', (api: PaymentsApi) => api.getPaymentStats('c1'), 'GET', '/stripe/payments/c1/stats', null],
    ['getPaymentSubscriptions', (api: PaymentsApi) => api.getPaymentSubscriptions('c1', 2, 25), 'GET', '/stripe/payments/c1/subscriptions?page=2&pageSize=25', null],
  ] as [string, (api: PaymentsApi) => Observable<unknown>, string, string, object | null][])('%s is %s %s', (_, call, method, path, body) => {
    call(TestBed.inject(PaymentsApi)).subscribe();
    const request = backend.expectOne((candidate) => candidate.urlWithParams === `${TEST_API}${path}`);
    expect(request.request.method).toBe(method);
    expect(request.request.body ?? null).toEqual(body);
    request.flush({ success: true });
  });
});
