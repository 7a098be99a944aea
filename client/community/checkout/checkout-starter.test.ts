import { HttpErrorResponse } from '@angular/common/http';
import { TestBed } from '@angular/core/testing';
import { Observable, of, throwError } from 'rxjs';
import { DesktopShellService } from '../../core/desktop/desktop-shell.service';
import { CheckoutSessionResult } from './checkout.api';
import { CHECKOUT_DOMAIN } from './checkout-domain';
import { CheckoutStarter, CONTENT_CHECKOUT_FAILED } from './checkout-starter';

describe('CheckoutStarter', () => {
  const desktop = { isDesktopHost: false, navigateToUrl: vi.fn<(address: string) => void>() };
  let starter: CheckoutStarter;

  beforeEach(() => {
    desktop.isDesktopHost = false;
    desktop.navigateToUrl.mockReset();
    TestBed.configureTestingModule({
      providers: [
        { provide: DesktopShellService, useValue: desktop },
        { provide: CHECKOUT_DOMAIN, useValue: 'pay.localhost' },
      ],
    });
    starter = TestBed.inject(CheckoutStarter);
  });

  const answer = (result: CheckoutSessionResult): Observable<CheckoutSessionResult> => of(result);
  const failure = (status: number, error: unknown): Observable<CheckoutSessionResult> =>
    throwError(() => new HttpErrorResponse({ status, error }));

  it('in a browser hands the address over and keeps the caller busy: the window is leaving', async () => {
    const outcome = await starter.start(answer({ success: true, checkoutUrl: 'https://checkout.pay.localhost/s/1' }));
    expect(outcome).toEqual({ kind: 'leaving' });
    expect(desktop.navigateToUrl).toHaveBeenCalledWith('https://checkout.pay.localhost/s/1');
  });

  it('in the desktop host hands the address over and lets the caller go on here', async () => {
    desktop.isDesktopHost = true;
    const outcome = await starter.start(answer({ success: true, checkoutUrl: 'https://checkout.pay.localhost/s/1' }));
    expect(outcome).toEqual({ kind: 'in-browser' });
    expect(desktop.navigateToUrl).toHaveBeenCalledWith('https://checkout.pay.localhost/s/1');
  });

  it.each([
    ['a plain-http address', answer({ success: true, checkoutUrl: 'http://checkout.pay.localhost/s/1' }), undefined, 'Failed to start checkout'],
    ['a look-alike host', answer({ success: true, checkoutUrl: 'https://evilpay.localhost/s/1' }), undefined, 'Failed to start checkout'],
    ['no address', answer({ success: true }), undefined, 'Failed to start checkout'],
    ['a refusal with its reason', answer({ success: false, message: 'You already have this plan' }), undefined, 'You already have this plan'],
    ['a refusal without reason, content fallback', answer({ success: false }), CONTENT_CHECKOUT_FAILED, 'Failed to create checkout session'],
    ['an error with a body message', failure(409, { success: false, message: 'Already purchased' }), undefined, 'Already purchased'],
    ['a server error without body', failure(500, null), undefined, 'Something went wrong. Please try again.'],
    ['a network failure', failure(0, new ProgressEvent('error')), CONTENT_CHECKOUT_FAILED, 'Something went wrong. Please try again.'],
  ] as const)('%s fails with "%s"', async (_label, call, fallback, message) => {
    expect(await starter.start(call, fallback)).toEqual({ kind: 'failed', message });
    expect(desktop.navigateToUrl).not.toHaveBeenCalled();
  });
});
