import { captureReferral } from './referral-capture';

describe('referral capture', () => {
  it.each([
    ['/c/myslug/anything', '?ref=abc', { ref_myslug: '{"code":"abc","ts":42}' }],
    ['/c/myslug', '?x=1&ref=abc', { ref_myslug: '{"code":"abc","ts":42}' }],
    ['/app', '?ref=abc', {}],
    ['/c/myslug', '', {}],
    ['/c/', '?ref=abc', {}],
  ])('%s%s stores %o', (pathname, search, expected) => {
    const stored: Record<string, string> = {};
    captureReferral({ pathname, search }, { setItem: (key, value) => (stored[key] = value) }, 42);
    expect(stored).toEqual(expected);
  });

  it('ignores a storage failure', () => {
    const failing = { setItem: () => { throw new Error('full'); } };
    expect(() => captureReferral({ pathname: '/c/x', search: '?ref=a' }, failing, 1)).not.toThrow();
  });
});
