import { provideHttpClient } from '@angular/common/http';
import { HttpTestingController, provideHttpClientTesting } from '@angular/common/http/testing';
import { TestBed } from '@angular/core/testing';
import { API_BASE_URL } from '../../core/api/api-base-url';
import { TEST_API } from '../../test-support/session-fixtures';
import { MemberToolsApi } from './member-tools.api';

describe('member tools requests', () => {
  let backend: HttpTestingController;
  let api: MemberToolsApi;

  beforeEach(() => {
    TestBed.configureTestingModule({ providers: [provideHttpClient(), provideHttpClientTesting(), { provide: API_BASE_URL, useValue: TEST_API }] });
    backend = TestBed.inject(HttpTestingController);
    api = TestBed.inject(MemberToolsApi);
  });

  afterEach(() => backend.verify());

  function sent(call: () => { subscribe(): unknown }): { method: string; url: string; body: unknown } {
    call().subscribe();
    const [request] = backend.match(() => true);
    request!.flush({ success: true });
    return { method: request!.request.method, url: request!.request.urlWithParams, body: request!.request.body };
  }

  const list = '/community/c1/stock-picks/l1';

  it.each([
    ['e-mail preferences', () => api.getEmailPreferences('c1'), 'GET', '/community/c1/email-preferences', null],
    [
      'both switches always sent, nothing else',
      () => api.updateEmailPreferences('c1', { postEmailsEnabled: false, eventEmailsEnabled: true, extra: 1 } as never),
      'PUT',
      '/community/c1/email-preferences',
      { postEmailsEnabled: false, eventEmailsEnabled: true },
    ],
    ['my referral link', () => api.getMyReferralLink('c1'), 'GET', '/affiliate/c1/my-link', null],
    ['my statistics', () => api.getMyAffiliateStats('c1'), 'GET', '/affiliate/c1/my-stats', null],
    ['my commissions', () => api.getMyCommissions('c1'), 'GET', '/affiliate/c1/my-commissions', null],
    ['a payout', () => api.requestAffiliatePayout('c1', 12.5), 'POST', '/affiliate/c1/request-payout', { amount: 12.5 }],
    ['the pick-list sidebar', () => api.getStockPickSidebar('c1'), 'GET', '/community/c1/stock-picks/sidebar', null],
    ['a list', () => api.getStockPickListView('c1', 'l1'), 'GET', `${list}/view`, null],
    ['reading a list, with an empty body', () => api.markStockPickListRead('c1', 'l1'), 'POST', `${list}/mark-read`, {}],
    ['list prices', () => api.getStockPickPrices('c1', 'l1'), 'GET', `${list}/prices`, null],
    ['the watch list', () => api.getWatchList('c1', 'l1'), 'GET', `${list}/watchlist`, null],
    ['watch-list prices', () => api.getWatchListPrices('c1', 'l1'), 'GET', `${list}/watchlist/prices`, null],
    [
      'a watch item: ticker trimmed and upper case, notes kept',
      () => api.addWatchListItem('c1', 'l1', { ticker: '  amd ', assetType: 0, notes: 'Earnings soon' }),
      'POST',
      `${list}/watchlist`,
      { ticker: 'AMD', assetType: 0, notes: 'Earnings soon' },
    ],
    ['a watch item without notes leaves them out', () => api.addWatchListItem('c1', 'l1', { ticker: 'sol', assetType: 3, notes: '' }), 'POST', `${list}/watchlist`, { ticker: 'SOL', assetType: 3 }],
    ['new notes', () => api.updateWatchListItem('c1', 'l1', 'w1', 'Still waiting'), 'PUT', `${list}/watchlist/w1`, { notes: 'Still waiting' }],
    ['emptied notes are left out', () => api.updateWatchListItem('c1', 'l1', 'w1', ''), 'PUT', `${list}/watchlist/w1`, {}],
    ['removing a watch item', () => api.removeWatchListItem('c1', 'l1', 'w1'), 'DELETE', `${list}/watchlist/w1`, null],
    ['ids stay one path segment each', () => api.getStockPickListView('c/1', '../x?y'), 'GET', '/community/c%2F1/stock-picks/..%2Fx%3Fy/view', null],
  ] as const)('%s', (_label, call, method, path, body) => {
    expect(sent(call)).toEqual({ method, url: `${TEST_API}${path}`, body });
  });
});
