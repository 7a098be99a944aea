import { inject } from '@angular/core';
import { CanActivateFn, Router } from '@angular/router';
import { CustomDomainService } from '../platform/custom-domain.service';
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
  // On a community's custom domain the bare address is that community's, which the custom-domain guard shows.
  if (isBareAddress(state.url) && isBrowserContext() && !inject(CustomDomainService).isCustomDomain()) {
    if (isMobileShell()) return router.parseUrl(onboardingCompleted() ? '/login' : '/onboarding');
    return router.parseUrl('/login');
  }
  return true;
};
