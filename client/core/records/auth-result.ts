import { CurrentUser, readCurrentUser } from './current-user';

/** The answer of `login`, `register` and `refreshToken`. */
export interface AuthResult {
  success: boolean;
  message?: string;
  token?: string;
  refreshToken?: string;
  user?: CurrentUser;
}

export interface SignInGrant {
  token: string;
  refreshToken: string;
  user: CurrentUser;
}

export interface TokenPair {
  token: string;
  refreshToken: string;
}

function nonEmpty(value: unknown): value is string {
  return typeof value === 'string' && value.length > 0;
}

/** A sign-in counts only with `success` and all of `token`, `refreshToken` and `user`. */
export function signInGrant(answer: AuthResult | null | undefined): SignInGrant | undefined {
  if (answer?.success !== true || !nonEmpty(answer.token) || !nonEmpty(answer.refreshToken)) return undefined;
  const user = readCurrentUser(answer.user);
  return user ? { token: answer.token, refreshToken: answer.refreshToken, user } : undefined;
}

/** A renewal counts only with `success` and both tokens. */
export function renewedTokens(answer: AuthResult | null | undefined): TokenPair | undefined {
  if (answer?.success !== true || !nonEmpty(answer.token) || !nonEmpty(answer.refreshToken)) return undefined;
  return { token: answer.token, refreshToken: answer.refreshToken };
}
