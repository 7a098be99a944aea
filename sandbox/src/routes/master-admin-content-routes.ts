import { communityById } from '../communities/community-lookup.js';
import { ConsoleContent } from '../console/console-content.js';
import { consoleRouter } from '../console/master-access-check.js';
import { notFound } from '../http/api-error.js';
import { isGuid } from '../http/field-checks.js';
import { feedPage } from '../http/query-numbers.js';
import type { AuthedRouteContext, Router } from '../http/router.js';
import type { SandboxServices } from '../sandbox-services.js';
import { consoleSearch } from './master-admin-routes.js';

/** A record id from the path; a malformed one is as unknown as a missing record. */
function idParam(ctx: AuthedRouteContext, name: string, missing: string): string {
  const id = ctx.params[name]!;
  if (!isGuid(id)) throw notFound(missing);
  return id;
}

function found<T>(record: T | undefined, missing: string): T {
  if (record === undefined) throw notFound(missing);
  return record;
}

/** Any community's posts, events, courses and lessons, read only, for the platform's staff. */
export function addMasterAdminContentRoutes(router: Router, { db, users, communities }: SandboxServices): void {
  const add = consoleRouter(router, users);
  const content = new ConsoleContent(db);
  const community = (ctx: AuthedRouteContext) => communityById(communities, ctx.params.communityId!);

  add('GET', '/master-admin/communities/:communityId/posts', (ctx) => {
    const { id, name } = community(ctx);
    const { page, pageSize } = feedPage(ctx.query);
    return { success: true, communityName: name, ...content.posts(id, consoleSearch(ctx), page, pageSize), page, pageSize };
  });

  add('GET', '/master-admin/communities/:communityId/posts/:postId', (ctx) => {
    const { id } = community(ctx);
    return { success: true, post: found(content.post(id, idParam(ctx, 'postId', 'Post not found')), 'Post not found') };
  });

  add('GET', '/master-admin/communities/:communityId/events', (ctx) => {
    const { id, name } = community(ctx);
    const { page, pageSize } = feedPage(ctx.query);
    return { success: true, communityName: name, ...content.events(id, consoleSearch(ctx), page, pageSize), page, pageSize };
  });

  add('GET', '/master-admin/communities/:communityId/events/:eventId', (ctx) => {
    const { id } = community(ctx);
    return { success: true, event: found(content.event(id, idParam(ctx, 'eventId', 'Event not found')), 'Event not found') };
  });

  add('GET', '/master-admin/communities/:communityId/courses', (ctx) => {
    const { id, name } = community(ctx);
    return { success: true, communityName: name, courses: content.courses(id) };
  });

  add('GET', '/master-admin/communities/:communityId/courses/:courseId', (ctx) => {
    const { id } = community(ctx);
    return { success: true, course: found(content.course(id, idParam(ctx, 'courseId', 'Course not found')), 'Course not found') };
  });

  add('GET', '/master-admin/communities/:communityId/courses/:courseId/lessons/:lessonId', (ctx) => {
    const { id } = community(ctx);
    const courseId = idParam(ctx, 'courseId', 'Course not found');
    return { success: true, lesson: found(content.lesson(id, courseId, idParam(ctx, 'lessonId', 'Lesson not found')), 'Lesson not found') };
  });
}
