import { badRequest } from '../http/api-error.js';
import type { RouteContext, Router } from '../http/router.js';
import type { UnsubscribeTarget } from '../mail/unsubscribe-links.js';
import type { SandboxServices } from '../sandbox-services.js';

const invalidLink = 'Invalid or expired unsubscribe link.';

// The link itself is the proof: the page works whether or not anyone is signed in.
export function addEmailRoutes(router: Router, { unsubscribeLinks }: SandboxServices): void {
  function targetOf(ctx: RouteContext): UnsubscribeTarget {
    const token = ctx.query.get('token') ?? '';
    const target = token && token.length <= 200 ? unsubscribeLinks.find(token) : undefined;
    if (!target) throw badRequest(invalidLink);
    return target;
  }

  router.add('GET', '/email/unsubscribe/validate', 'none', (ctx) => {
    const target = targetOf(ctx);
    return { success: true, contentType: target.contentType, communityName: target.communityName };
  });

  router.add('POST', '/email/unsubscribe', 'none', (ctx) => {
    const target = targetOf(ctx);
    unsubscribeLinks.optOut(target);
    return {
      success: true,
      message: 'You have been unsubscribed',
      contentType: target.contentType,
      communityName: target.communityName,
    };
  });
}
