import { CurrentUser } from '../core/records/current-user';

export const TEST_API = 'http://api.test/api';

export function testUser(fields: Partial<CurrentUser> = {}): CurrentUser {
  return {
    id: '0b6f1c9e-4a51-4d0f-9a8e-2d0f5c7b1a11',
    email: 'ada@example.com',
    firstName: 'Ada',
    lastName: 'Lovelace',
    interestsSelectedAt: '2026-01-01T00:00:00Z',
    ...fields,
  };
}

/** Puts a signed-in session into local storage, as a previous run would have left it. */
export function storeSession(user: CurrentUser | null, token = 'access-1', refreshToken: string | null = 'refresh-1'): void {
  localStorage.setItem('auth_token', token);
  if (refreshToken !== null) localStorage.setItem('auth_refresh_token', refreshToken);
  if (user) localStorage.setItem('current_user', JSON.stringify(user));
}
