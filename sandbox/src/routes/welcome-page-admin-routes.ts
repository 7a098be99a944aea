import { administeredCommunity, recordOfCommunity } from '../communities/community-admin-check.js';
import { toEditorWelcomePage } from '../communities/welcome-page-store.js';
import { welcomePageVideoKind } from '../communities/welcome-page-videos.js';
import { badRequest, notFound } from '../http/api-error.js';
import { isGuid } from '../http/field-checks.js';
import type { AuthedRouteContext, Router } from '../http/router.js';
import type { SandboxServices } from '../sandbox-services.js';
import { addRecordVideoRoutes } from './record-video-routes.js';

const pageNotFound = 'Welcome page not found';
const maxContent = 500_000;

/** The creator's welcome pages, one per audience, with their videos. */
export function addWelcomePageAdminRoutes(router: Router, { communities, welcomePages, plans, videoService }: SandboxServices): void {
  const base = '/community/:communityId/welcome-pages';
  const administered = (ctx: AuthedRouteContext) => administeredCommunity(communities, ctx.user.userId, ctx.params.communityId!);
  const pageOf = (ctx: AuthedRouteContext) => {
    const community = administered(ctx);
    const id = ctx.params.welcomePageId!;
    return recordOfCommunity(isGuid(id) ? welcomePages.findById(id) : undefined, community, pageNotFound);
  };

  router.addAuthed('GET', base, (ctx) => ({ success: true, welcomePages: welcomePages.ofCommunity(administered(ctx).id).map(toEditorWelcomePage) }));

  // Literal "edit" before the page id routes.
  router.addAuthed('GET', `${base}/edit`, (ctx) => {
    const community = administered(ctx);
    const planId = ctx.query.get('planId') || null;
    if (planId !== null && (!isGuid(planId) || plans.find(planId)?.community_id !== community.id)) throw notFound('Plan not found');
    return { success: true, welcomePage: toEditorWelcomePage(welcomePages.getOrCreate(community.id, planId)) };
  });

  router.addAuthed(
    'PUT',
    `${base}/:welcomePageId`,
    (ctx) => {
      const page = pageOf(ctx);
      const content = ctx.body.content ?? '';
      if (typeof content !== 'string' || content.length > maxContent) throw badRequest(`content must be HTML of at most ${maxContent} characters`);
      if (typeof ctx.body.isEnabled !== 'boolean') throw badRequest('isEnabled must be true or false');
      welcomePages.update(page.id, content, ctx.body.isEnabled);
      return { success: true, message: 'Welcome page saved', welcomePage: toEditorWelcomePage(welcomePages.findById(page.id)!) };
    },
    { maxJsonBytes: 2 * 1024 * 1024 },
  );

  addRecordVideoRoutes(router, videoService, {
    base: `${base}/:welcomePageId`,
    kind: welcomePageVideoKind,
    recordOf: (ctx) => pageOf(ctx),
    setState: (pageId, status, playbackId, durationSeconds) => welcomePages.setVideoState(pageId, status, playbackId, durationSeconds),
  });
}
