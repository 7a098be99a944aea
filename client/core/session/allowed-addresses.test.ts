import { isAllowedDeepLinkPath, isAllowedReturnUrl, isSafeLocalPath } from './allowed-addresses';

describe('allowed in-app addresses', () => {
  it.each([
    ['/app', true],
    ['/app/community/x', true],
    ['/app?tab=1', true],
    ['/apple', false],
    ['//evil.example/app', false],
    ['/app/redirect?to=https://evil.example', false],
    ['/app\\..\\evil', false],
    ['/c/slug', false],
    ['/master-admin', false],
    ['', false],
    [null, false],
  ])('return address %s → %s', (path, allowed) => {
    expect(isAllowedReturnUrl(path)).toBe(allowed);
  });

  it.each([
    ['/c/myslug', true],
    ['/u/alice', true],
    ['/login?x=1', true],
    ['/links/abc', true],
    ['/app', true],
    ['/app/community/x', true],
    ['/master-admin/communities', true],
    ['/blog', true],
    ['/', false],
    ['/c', false],
    ['/c/', false],
    ['/settings', false],
    ['/loginx', false],
    ['/c/x?next=https://evil.example', false],
    ['c/slug', false],
    ['//c/slug', false],
    ['', false],
  ])('deep link %s → %s', (path, allowed) => {
    expect(isAllowedDeepLinkPath(path)).toBe(allowed);
  });

  it.each([
    ['/app', true],
    ['//host', false],
    ['/a://b', false],
    ['/a\\b', false],
  ])('local path %s → %s', (path, safe) => {
    expect(isSafeLocalPath(path)).toBe(safe);
  });
});
