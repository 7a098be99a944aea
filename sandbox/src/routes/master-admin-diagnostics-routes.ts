import { consoleRouter } from '../console/master-access-check.js';
import { notFound } from '../http/api-error.js';
import type { Router } from '../http/router.js';
import type { SandboxServices } from '../sandbox-services.js';

/**
 * The console's operational probes. The sandbox keeps no cache apart from its database, so the
 * cache probe times a query on that store and answers in the probe's fields.
 */
export function addMasterAdminDiagnosticsRoutes(router: Router, { db, users }: SandboxServices): void {
  const add = consoleRouter(router, users);

  add('GET', '/health/redis', () => {
    const started = process.hrtime.bigint();
    db.prepare('SELECT 1').get();
    const pingMs = Number(process.hrtime.bigint() - started) / 1e6;
    const wallStarted = process.hrtime.bigint();
    db.prepare('SELECT COUNT(*) AS n FROM users').get();
    const wallClockMs = Number(process.hrtime.bigint() - wallStarted) / 1e6 + pingMs;
    return {
      success: true,
      isConnected: true,
      pingMs: Math.round(pingMs * 1000) / 1000,
      wallClockMs: Math.round(wallClockMs * 1000) / 1000,
      endpoints: ['sqlite:sandbox'],
      clientName: 'nestwick-sandbox',
      message: 'Store reachable',
    };
  });

  add('POST', '/master-admin/feed/warmup-all', () => {
    const { n } = db.prepare('SELECT COUNT(*) AS n FROM users WHERE deleted_at IS NULL').get() as { n: number };
    return { success: true, message: `Feed warmup queued for ${n} users` };
  });

  // The user is named by id or by e-mail address.
  add('POST', '/master-admin/feed/warmup/:user', (ctx) => {
    const named = ctx.params.user!;
    const user = users.findActiveById(named) ?? users.findByEmail(named);
    if (!user || user.deleted_at !== null) throw notFound('User not found');
    return { success: true, message: `Feed warmup queued for ${user.email}` };
  });
}
