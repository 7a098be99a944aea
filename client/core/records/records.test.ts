import { renewedTokens, signInGrant } from './auth-result';
import { needsEmailConfirmation, parseCurrentUser, readCurrentUser } from './current-user';
import { isGuid } from './guid';
import { isAdminRole, isPaidOrAbove, roleOf } from './member-role';
import { hasMorePages } from './result-envelope';

describe('shared records', () => {
  it('keeps fields it does not know when a user is read and stored again', () => {
    const stored = { id: 'u1', email: 'a@b.co', firstName: 'A', lastName: 'B', createdAt: '2026-01-01', badges: [1, 2] };
    const user = readCurrentUser(stored);
    expect(JSON.parse(JSON.stringify(user))).toEqual(stored);
  });

  it('reads missing names as empty and unreadable text as no user', () => {
    expect(readCurrentUser({ id: 'u1', email: 'a@b.co' })).toMatchObject({ firstName: '', lastName: '' });
    expect(parseCurrentUser('{not json')).toBeNull();
    expect(parseCurrentUser('"text"')).toBeNull();
    expect(parseCurrentUser(null)).toBeNull();
  });

  it.each([
    [undefined, false],
    [true, false],
    [false, true],
  ])('emailConfirmed %s shows the verification banner: %s', (emailConfirmed, banner) => {
    expect(needsEmailConfirmation({ id: 'u', email: 'e', firstName: '', lastName: '', emailConfirmed })).toBe(banner);
  });

  it.each([
    ['0b6f1c9e-4a51-4d0f-9a8e-2d0f5c7b1a11', true],
    ['0B6F1C9E-4A51-4D0F-9A8E-2D0F5C7B1A11', true],
    ['0b6f1c9e4a514d0f9a8e2d0f5c7b1a11', false],
    ['my-community', false],
    ['0b6f1c9e-4a51-4d0f-9a8e-2d0f5c7b1a11x', false],
    ['', false],
  ])('"%s" is an id: %s', (value, expected) => {
    expect(isGuid(value)).toBe(expected);
  });

  it.each([
    [{}, 0, false, false],
    [{ userRole: 0 }, 0, false, false],
    [{ userRole: 1 }, 1, false, true],
    [{ userRole: 2 }, 2, true, true],
    [{ userRole: 3 }, 3, true, true],
  ])('community %o: role %i, admin %s, paid %s', (community, role, admin, paid) => {
    expect(roleOf(community)).toBe(role);
    expect(isAdminRole(roleOf(community))).toBe(admin);
    expect(isPaidOrAbove(roleOf(community))).toBe(paid);
  });

  it.each([
    [{ success: true, hasMore: true }, true],
    [{ success: true, hasMore: false }, false],
    [{ success: true, hasMore: null }, false],
    [{ success: true }, false],
  ])('cursor page %o has more: %s', (page, expected) => {
    expect(hasMorePages(page)).toBe(expected);
  });

  const user = { id: 'u', email: 'e@x.io', firstName: 'A', lastName: 'B' };
  it.each([
    [{ success: true, token: 't', refreshToken: 'r', user }, true],
    [{ success: true, token: 't', user }, false],
    [{ success: true, token: 't', refreshToken: 'r' }, false],
    [{ success: false, token: 't', refreshToken: 'r', user }, false],
    [{ success: true, token: '', refreshToken: 'r', user }, false],
  ])('sign-in answer %o counts: %s', (answer, counts) => {
    expect(signInGrant(answer) !== undefined).toBe(counts);
  });

  it('a renewal counts with both tokens and no user', () => {
    expect(renewedTokens({ success: true, token: 't', refreshToken: 'r' })).toEqual({ token: 't', refreshToken: 'r' });
    expect(renewedTokens({ success: true, token: 't' })).toBeUndefined();
  });
});
