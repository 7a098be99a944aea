import { inject } from '@angular/core';
import { CanActivateFn, Router } from '@angular/router';
import { AuthService } from '../session/auth.service';

export const INTERESTS_ADDRESS = '/app/onboarding/interests';

/** Whether the interest selection page is part of the route table yet. */
function interestsPageRouted(router: Router): boolean {
  const app = router.config.find((route) => route.path === 'app');
  return app?.children?.some((child) => child.path === 'onboarding/interests') === true;
}

/** A signed-in user chooses interests before any other page of the signed-in area. */
export const interestsGuard: CanActivateFn = (_route, state) => {
  const user = inject(AuthService).user();
  if (!user || user.interestsSelectedAt || state.url.startsWith(INTERESTS_ADDRESS)) return true;
  const router = inject(Router);
  // Until the selection page exists, sending users there would only bounce them back here.
  return interestsPageRouted(router) ? router.parseUrl(INTERESTS_ADDRESS) : true;
};
