import { inject } from '@angular/core';
import { CanActivateFn, Router } from '@angular/router';
import { AuthService } from '../session/auth.service';

export const INTERESTS_ADDRESS = '/app/onboarding/interests';

/** A signed-in user chooses interests before any other page of the signed-in area. */
export const interestsGuard: CanActivateFn = (_route, state) => {
  const user = inject(AuthService).user();
  if (!user || user.interestsSelectedAt || state.url.startsWith(INTERESTS_ADDRESS)) return true;
  return inject(Router).parseUrl(INTERESTS_ADDRESS);
};
