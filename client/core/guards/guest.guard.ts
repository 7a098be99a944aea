import { inject } from '@angular/core';
import { CanActivateFn, Router } from '@angular/router';
import { AuthService } from '../session/auth.service';
import { isBrowserContext, isMobileShell } from '../shell/shell';

export const ONBOARDING_COMPLETED_KEY = 'onboarding_completed';

function onboardingCompleted(): boolean {
  try {
    return localStorage.getItem(ONBOARDING_COMPLETED_KEY) !== null;
  } catch {
    return false;
  }
}

/** The address / itself, whatever query or fragment it carries. */
function isBareAddress(url: string): boolean {
  return url.split(/[?#]/, 1)[0] === '/';
}

/**
 * Only for visitors who are not signed in. The bare address / has no landing page in this
 * client: the mobile shell shows its welcome pages first, everyone else signs in.
 */
export const guestGuard: CanActivateFn = (_route, state) => {
  const router = inject(Router);
  if (inject(AuthService).isAuthenticated()) return router.parseUrl('/app');
  if (isBareAddress(state.url) && isBrowserContext()) {
    if (isMobileShell()) return router.parseUrl(onboardingCompleted() ? '/login' : '/onboarding');
    return router.parseUrl('/login');
  }
  return true;
};
