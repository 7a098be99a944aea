import { inject } from '@angular/core';
import { CanActivateFn, RedirectCommand, Router } from '@angular/router';
import { CustomDomainService } from '../platform/custom-domain.service';

/** On a community's custom domain, the bare domain shows that community (address bar unchanged). */
export const customDomainGuard: CanActivateFn = () => {
  const domain = inject(CustomDomainService);
  if (!domain.isCustomDomain()) return true;
  const router = inject(Router);
  const slug = domain.resolvedSlug();
  if (slug) return new RedirectCommand(router.createUrlTree(['/c', slug]), { replaceUrl: true, skipLocationChange: true });
  if (domain.domainNotFound()) return new RedirectCommand(router.parseUrl('/domain-not-found'), { replaceUrl: true });
  return true;
};
