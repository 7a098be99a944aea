import { HttpContext, HttpContextToken } from '@angular/common/http';

/** Marks a public read: no bearer token, and its 401 answers are left to the caller. */
export const SKIP_AUTH = new HttpContextToken<boolean>(() => false);

export function skipAuthContext(): HttpContext {
  return new HttpContext().set(SKIP_AUTH, true);
}
