import { inject } from '@angular/core';
import { CanActivateFn, Router } from '@angular/router';
import { firstValueFrom } from 'rxjs';
import { ApiService } from '../api/api.service';
import { isAdminRole, roleOf } from '../records/member-role';
import { AuthService } from '../session/auth.service';

/** Administration needs the admin or owner role in at least one community. */
export const communityAdminGuard: CanActivateFn = async () => {
  const router = inject(Router);
  if (!inject(AuthService).isAuthenticated()) return router.parseUrl('/login');
  const api = inject(ApiService);
  try {
    const answer = await firstValueFrom(api.getMyCommunities());
    const administers = answer?.success === true && (answer.communities ?? []).some((community) => isAdminRole(roleOf(community)));
    return administers ? true : router.parseUrl('/app');
  } catch {
    return router.parseUrl('/app');
  }
};
