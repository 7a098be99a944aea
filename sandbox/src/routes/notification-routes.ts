import { badRequest, notFound } from '../http/api-error.js';
import { queryInteger } from '../http/query-numbers.js';
import type { Router } from '../http/router.js';
import type { SandboxServices } from '../sandbox-services.js';

/** Page size when the caller names none (the bell asks without parameters). */
export const defaultNotificationPageSize = 20;

function cursorOf(query: URLSearchParams): number | null {
  const before = query.get('before');
  if (before === null || before === '') return null;
  if (!/^[1-9]\d{0,14}$/.test(before)) throw badRequest('before is not a valid cursor');
  return Number(before);
}

export function addNotificationRoutes(router: Router, { notifications }: SandboxServices): void {
  router.addAuthed('GET', '/notifications', (ctx) => {
    const pageSize = queryInteger(ctx.query, 'pageSize', defaultNotificationPageSize, 1, 100);
    return { success: true, ...notifications.page(ctx.user.userId, cursorOf(ctx.query), pageSize) };
  });

  router.addAuthed('PATCH', '/notifications/read-all', (ctx) => ({
    success: true,
    updated: notifications.markAllRead(ctx.user.userId),
  }));

  router.addAuthed('PATCH', '/notifications/:notificationId/read', (ctx) => {
    const id = ctx.params.notificationId!;
    if (id.length > 100 || !notifications.markRead(ctx.user.userId, id)) throw notFound('Notification not found');
    return { success: true };
  });
}
