import { forbidden } from '../http/api-error.js';
import type { AuthedRouteContext, RouteAnswer, RouteOptions, Router } from '../http/router.js';
import type { UserStore } from '../users/user-store.js';

export const masterAccessRequired = 'Master access required';

/**
 * The console's one gate, decided from the stored user: whatever a client keeps or sends about
 * itself, only an account whose record carries master access passes (403 otherwise).
 */
export function requireMasterAccess(users: UserStore, userId: string): void {
  if (users.findActiveById(userId)?.master_access !== 1) throw forbidden(masterAccessRequired);
}

type ConsoleHandler = (ctx: AuthedRouteContext) => RouteAnswer | Promise<RouteAnswer>;

/** Adds console routes: a valid token first (401), then master access (403), then the handler. */
export function consoleRouter(router: Router, users: UserStore) {
  return (method: string, pattern: string, handler: ConsoleHandler, options: RouteOptions = {}): void => {
    router.addAuthed(
      method,
      pattern,
      (ctx) => {
        try {
          requireMasterAccess(users, ctx.user.userId);
        } catch (error) {
          // An upload refused here is still read and dropped, so that the sender gets the answer.
          if (options.rawBody) ctx.req.resume();
          throw error;
        }
        return handler(ctx);
      },
      options,
    );
  };
}
