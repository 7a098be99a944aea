import { inject } from '@angular/core';
import { CanActivateFn, Router } from '@angular/router';
import { isAllowedReturnUrl } from '../session/allowed-addresses';
import { AuthService } from '../session/auth.service';

/** A signed-in user is required; signed-in-area addresses are kept as the return address. */
export const authGuard: CanActivateFn = (_route, state) => {
  if (inject(AuthService).isAuthenticated()) return true;
  const router = inject(Router);
  if (isAllowedReturnUrl(state.url)) return router.createUrlTree(['/login'], { queryParams: { returnUrl: state.url } });
  return router.parseUrl('/');
};
