import { sandboxOrigin } from './sandbox-origin';

describe('sandbox platform address', () => {
  it.each([
    ['http:', '127.0.0.1', 'http://127.0.0.1:43117', 'http://127.0.0.1:43117'],
    ['http:', 'localhost', 'http://localhost:4200', 'http://localhost:4200'],
    ['https:', 'localhost', 'https://localhost:4200', 'http://127.0.0.1:5080'],
    ['nestwick-app:', 'nestwick.localhost', 'nestwick-app://nestwick.localhost', 'http://127.0.0.1:5080'],
    ['http:', 'nestwick.com', 'http://nestwick.com', 'http://127.0.0.1:5080'],
  ])('a page on %s//%s (%s) talks to %s', (protocol, hostname, origin, expected) => {
    expect(sandboxOrigin({ protocol, hostname, origin })).toBe(expected);
  });

  it('outside a page it is the fixed sandbox address', () => {
    expect(sandboxOrigin(undefined)).toBe('http://127.0.0.1:5080');
  });
});
