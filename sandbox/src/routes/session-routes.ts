import { describeDevice } from '../auth/device-description.js';
import { notFound } from '../http/api-error.js';
import { compactRecord } from '../http/compact-record.js';
import type { Router } from '../http/router.js';
import type { SandboxServices } from '../sandbox-services.js';

/**
 * The signed-in devices of the user. The device asking is the one its access token belongs to; the
 * refresh token the client also sends (X-Current-Token) tells nothing more and is not needed.
 */
export function addSessionRoutes(router: Router, { sessions }: SandboxServices): void {
  router.addAuthed('GET', '/user/sessions', (ctx) => {
    const rows = sessions.openSessionsOf(ctx.user.userId);
    const current = rows.filter((row) => row.id === ctx.user.sessionId);
    const others = rows.filter((row) => row.id !== ctx.user.sessionId);
    return {
      success: true,
      sessions: [...current, ...others].map((row) =>
        compactRecord({
          id: row.id,
          ...describeDevice(row.device_name),
          ipAddress: row.ip_address || undefined,
          isCurrent: row.id === ctx.user.sessionId,
          lastUsedAt: row.last_active_at,
          createdAt: row.created_at,
        }),
      ),
    };
  });

  router.addAuthed('DELETE', '/user/sessions', (ctx) => {
    sessions.revokeAllBut(ctx.user.userId, ctx.user.sessionId);
    return { success: true, message: 'Signed out of all other devices' };
  });

  // Someone else's session is answered as missing, so that ids cannot be probed.
  router.addAuthed('DELETE', '/user/sessions/:sessionId', (ctx) => {
    if (!sessions.revokeOwn(ctx.user.userId, ctx.params.sessionId!)) throw notFound('Session not found');
    return { success: true, message: 'Session signed out' };
  });
}
