import { badRequest, forbidden, notFound } from '../http/api-error.js';
import { isGuid, isWebAddress, optionalTextList, requiredTrimmedText } from '../http/field-checks.js';
import { queryInteger } from '../http/query-numbers.js';
import type { AuthedRouteContext, Router } from '../http/router.js';
import { requestedReaction } from '../social/reaction-store.js';
import type { StatusPostRow } from '../status-posts/status-post-store.js';
import { toStatusComment, toStatusPost } from '../status-posts/status-post-record.js';
import type { SandboxServices } from '../sandbox-services.js';
import { statusPostPage } from '../status-posts/status-post-page.js';
import { imageKinds } from '../uploads/upload-kinds.js';
import type { UploadRules } from '../uploads/upload-store.js';

export const maxStatusPostLength = 2000;
export const maxStatusPostImages = 4;
const statusPostNotFound = 'Post not found';
const statusImageRules: UploadRules = {
  maxBytes: 10 * 1024 * 1024,
  kinds: imageKinds,
  tooLarge: 'File size exceeds 10MB limit.',
  wrongKind: 'Invalid file type. Only JPEG, PNG, GIF and WEBP images are allowed.',
};

/** Members' personal posts: any signed-in user reads, reacts and comments; authors remove their own. */
export function addStatusPostRoutes(router: Router, services: SandboxServices): void {
  const { statusPosts, statusPostReactions, users, uploads } = services;

  function present(row: StatusPostRow, viewerId: string): Record<string, unknown> {
    return toStatusPost(row, statusPostReactions.stateOf([row.id], viewerId).get(row.id)!);
  }

  function existing(ctx: AuthedRouteContext): StatusPostRow {
    const id = ctx.params.id!;
    const post = isGuid(id) ? statusPosts.findById(id) : undefined;
    if (!post) throw notFound(statusPostNotFound);
    return post;
  }

  router.addAuthed('POST', '/status-posts', (ctx) => {
    const content = requiredTrimmedText(ctx.body, 'content', maxStatusPostLength);
    const imageUrls = optionalTextList(ctx.body, 'imageUrls', maxStatusPostImages, 2000) ?? [];
    if (!imageUrls.every(isWebAddress)) throw badRequest('imageUrls must be http or https addresses');
    const row = statusPosts.insert({ authorId: ctx.user.userId, content, imageUrls });
    ctx.status = 201;
    return { success: true, data: present(row, ctx.user.userId) };
  });

  // Pictures for a post still being written; the post names them in imageUrls when it is sent.
  router.add(
    'POST',
    '/status-posts/upload-image',
    'required',
    async (ctx) => {
      const stored = await uploads.receive(ctx.req, statusImageRules);
      ctx.status = 200;
      return { success: true, imageUrl: stored.url };
    },
    { rawBody: true },
  );

  // The literal "user" comes before the routes whose second part is a post id. Visitors read it too:
  // public profiles page through the same posts their first page already shows.
  router.add('GET', '/status-posts/user/:userId', 'optional', (ctx) => {
    const userId = ctx.params.userId!;
    if (!isGuid(userId) || !users.findById(userId)) throw notFound('User not found');
    const page = queryInteger(ctx.query, 'page', 1, 1, 100_000);
    const pageSize = queryInteger(ctx.query, 'pageSize', 10, 1, 100);
    return { success: true, ...statusPostPage(services, userId, ctx.user?.userId ?? null, page, pageSize) };
  });

  router.addAuthed('GET', '/status-posts/:id', (ctx) => ({ success: true, data: present(existing(ctx), ctx.user.userId) }));

  router.addAuthed('DELETE', '/status-posts/:id', (ctx) => {
    const post = existing(ctx);
    if (post.author_id !== ctx.user.userId) throw forbidden('You can only delete your own posts');
    statusPosts.delete(post.id);
    return { success: true };
  });

  router.addAuthed('POST', '/status-posts/:id/like', (ctx) => {
    const post = existing(ctx);
    statusPostReactions.toggle(post.id, ctx.user.userId, requestedReaction(ctx.body));
    return { success: true, data: present(statusPosts.findById(post.id)!, ctx.user.userId) };
  });

  router.addAuthed('GET', '/status-posts/:id/comments', (ctx) => {
    const post = existing(ctx);
    const page = queryInteger(ctx.query, 'page', 1, 1, 100_000);
    const pageSize = queryInteger(ctx.query, 'pageSize', 20, 1, 100);
    return {
      success: true,
      comments: statusPosts.comments(post.id, pageSize, (page - 1) * pageSize).map(toStatusComment),
      totalCount: statusPosts.commentCount(post.id),
    };
  });

  router.addAuthed('POST', '/status-posts/:id/comments', (ctx) => {
    const post = existing(ctx);
    const content = requiredTrimmedText(ctx.body, 'content', maxStatusPostLength);
    const comment = statusPosts.insertComment({ postId: post.id, authorId: ctx.user.userId, content });
    ctx.status = 201;
    return { success: true, data: toStatusComment(comment) };
  });

  // A comment goes away by its author or by the author of the post it is on.
  router.addAuthed('DELETE', '/status-posts/:id/comments/:commentId', (ctx) => {
    const post = existing(ctx);
    const commentId = ctx.params.commentId!;
    const comment = isGuid(commentId) ? statusPosts.findComment(commentId) : undefined;
    if (!comment || comment.status_post_id !== post.id) throw notFound('Comment not found');
    if (comment.author_id !== ctx.user.userId && post.author_id !== ctx.user.userId) throw forbidden('You can only delete your own comments');
    statusPosts.deleteComment(comment.id);
    return { success: true };
  });
}
