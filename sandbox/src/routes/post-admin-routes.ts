import { administeredCommunity, recordOfCommunity } from '../communities/community-admin-check.js';
import type { CommunityRow } from '../communities/community-store.js';
import { badRequest } from '../http/api-error.js';
import { isGuid } from '../http/field-checks.js';
import { queryInteger } from '../http/query-numbers.js';
import type { AuthedRouteContext, RouteContext, Router } from '../http/router.js';
import { toPostEditorRecord, toPostListItem } from '../posts/post-editor-record.js';
import { readPostInput } from '../posts/post-input.js';
import { postNotFound } from '../posts/post-access.js';
import type { PostRow } from '../posts/post-store.js';
import { postVideoKind } from '../posts/post-videos.js';
import { postContentType } from '../shop/sold-content-kind.js';
import type { SandboxServices } from '../sandbox-services.js';
import { addRecordVideoRoutes } from './record-video-routes.js';
import { imageKinds } from '../uploads/upload-kinds.js';
import type { UploadRules } from '../uploads/upload-store.js';

export const contentImageRules: UploadRules = {
  maxBytes: 10 * 1024 * 1024,
  kinds: imageKinds,
  tooLarge: 'Image must be less than 10MB',
  wrongKind: 'Please select a JPG, PNG, GIF, or WEBP image',
};

const defaultAdminPageSize = 20;
// The plan content panel asks for every post at once.
const maxAdminPageSize = 500;
const maxSearchLength = 200;
// The longest body the editor may send (500,000 characters, each up to three bytes, plus the other fields) must arrive whole.
const postBodyOptions = { maxJsonBytes: 4 * 1024 * 1024 };

/** The creator's work on a community's posts: the list, the editor, images and the cover video. */
/** Out and readable now: not a draft, not archived, not waiting for its time. */
function isPublishedNow(post: PostRow): boolean {
  return post.status === 1 && Date.parse(post.published_at) <= Date.now();
}

function postEventData(post: PostRow): Record<string, unknown> {
  return { postId: post.id, title: post.title, slug: post.slug, authorId: post.author_id, publishedAt: post.published_at };
}

export function addPostAdminRoutes(router: Router, services: SandboxServices): void {
  const { communities, posts, planAccess, shopContent, postPublication, emailQuota, uploads, videoService } = services;
  const administered = (ctx: AuthedRouteContext): CommunityRow => administeredCommunity(communities, ctx.user.userId, ctx.params.communityId!);
  const postOf = (ctx: AuthedRouteContext): { community: CommunityRow; post: PostRow } => {
    const community = administered(ctx);
    const postId = ctx.params.postId!;
    return { community, post: recordOfCommunity(isGuid(postId) ? posts.findById(postId) : undefined, community, postNotFound) };
  };
  const editorRecord = (post: PostRow) =>
    toPostEditorRecord(post, planAccess.plansOf(postContentType, post.id), shopContent.priceOf(postContentType, post.id));

  router.addAuthed('GET', '/community/:communityId/email-broadcast-status', (ctx) => ({ success: true, ...emailQuota.status(administered(ctx).id) }));

  // Before the routes of one post: "upload-image" stands where they take a post id.
  router.add(
    'POST',
    '/community/:communityId/posts/upload-image',
    'required',
    async (ctx: RouteContext) => {
      try {
        administered(ctx as AuthedRouteContext);
      } catch (error) {
        // The refusal is answered at once; what was sent is read and dropped so that the sender gets it.
        ctx.req.resume();
        throw error;
      }
      const stored = await uploads.receive(ctx.req, contentImageRules);
      return { success: true, url: stored.url };
    },
    { rawBody: true },
  );

  router.addAuthed('GET', '/community/:communityId/posts', (ctx) => {
    const community = administered(ctx);
    const search = (ctx.query.get('search') ?? '').trim();
    if (search.length > maxSearchLength) throw badRequest(`search must be at most ${maxSearchLength} characters`);
    const statusText = ctx.query.get('status') ?? '';
    if (!['', '0', '1', '2'].includes(statusText)) throw badRequest('status must be 0, 1 or 2');
    const page = queryInteger(ctx.query, 'page', 1, 1, 100_000);
    const pageSize = queryInteger(ctx.query, 'pageSize', defaultAdminPageSize, 1, maxAdminPageSize);
    const { rows, totalCount } = posts.listForAdmin(community.id, {
      search: search === '' ? null : search,
      status: statusText === '' ? null : Number(statusText),
      limit: pageSize,
      offset: (page - 1) * pageSize,
    });
    const plans = planAccess.plansOfMany(
      postContentType,
      rows.map((row) => row.id),
    );
    return { success: true, posts: rows.map((row) => toPostListItem(row, plans.get(row.id) ?? [])), totalCount, page, pageSize };
  });

  router.addAuthed('POST', '/community/:communityId/posts', (ctx) => {
    const community = administered(ctx);
    const post = postPublication.create(community, ctx.user.userId, readPostInput(ctx.body, community.id, services.plans));
    ctx.status = 201;
    return { success: true, message: 'Post created', post: editorRecord(post) };
  }, postBodyOptions);

  router.addAuthed('GET', '/community/:communityId/posts/:postId', (ctx) => ({ success: true, post: editorRecord(postOf(ctx).post) }));

  router.addAuthed('PUT', '/community/:communityId/posts/:postId', (ctx) => {
    const { community, post } = postOf(ctx);
    const saved = postPublication.update(community, post, readPostInput(ctx.body, community.id, services.plans));
    // The first publication is told by the publication itself; later saves of a published post are updates.
    if (post.first_published_at !== null && isPublishedNow(saved)) services.webhookEvents.raise(community.id, 301, postEventData(saved));
    return { success: true, message: 'Post updated', post: editorRecord(saved) };
  }, postBodyOptions);

  router.addAuthed('DELETE', '/community/:communityId/posts/:postId', (ctx) => {
    const { post } = postOf(ctx);
    videoService.resetRecord(postVideoKind, post.id);
    services.db.transaction(() => {
      services.paidAccess.remove(postContentType, post.id);
      posts.delete(post.id);
    })();
    return { success: true, message: 'Post deleted' };
  });

  addRecordVideoRoutes(router, videoService, {
    base: '/community/:communityId/posts/:postId',
    kind: postVideoKind,
    recordOf: (ctx) => postOf(ctx).post,
    setState: (postId, status, playbackId, durationSeconds) => posts.setVideoState(postId, status, playbackId, durationSeconds),
  });
}
