import { isPaymentServiceAddress } from './payment-service-address';

describe('payment service addresses', () => {
  it.each([
    ['https://checkout.pay.localhost/s/1', true],
    ['https://pay.localhost/s/1', true],
    ['https://a.b.pay.localhost/s/1', true],
    ['https://CHECKOUT.Pay.Localhost:8443/s/1', true],
    ['http://checkout.pay.localhost/s/1', false],
    ['https://evilpay.localhost/s/1', false],
    ['https://pay.localhost.evil.test/s/1', false],
    ['https://evil.test/?next=checkout.pay.localhost', false],
    ['https://checkout.pay.localhost@evil.test/s/1', false],
    ['/checkout/s/1', false],
    ['//checkout.pay.localhost/s/1', false],
    ['javascript:alert(1)//checkout.pay.localhost', false],
    ['not an address', false],
    ['', false],
  ])('%s → %s', (address, accepted) => {
    expect(isPaymentServiceAddress(address, 'pay.localhost')).toBe(accepted);
  });

  it('accepts nothing without a configured domain', () => {
    expect(isPaymentServiceAddress('https://checkout.pay.localhost/s/1', '')).toBe(false);
  });
});
