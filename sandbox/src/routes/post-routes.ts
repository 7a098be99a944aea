import { isAdminRole } from '../communities/member-role.js';
import { forbidden, notFound } from '../http/api-error.js';
import { isGuid, requiredTrimmedText } from '../http/field-checks.js';
import { feedPage, queryInteger } from '../http/query-numbers.js';
import type { Router } from '../http/router.js';
import type { ReadablePost } from '../posts/post-access.js';
import { toPostComment } from '../posts/post-comment-record.js';
import { toPostView } from '../posts/post-view.js';
import { commentsOpen } from '../posts/post-store.js';
import { requestedReaction } from '../social/reaction-store.js';
import type { SandboxServices } from '../sandbox-services.js';

export const maxCommentLength = 2000;
const commentPageSize = 5;

/** Community posts as members read them: the post, its comments and reactions. */
export function addPostRoutes(router: Router, services: SandboxServices): void {
  const { posts, postComments, postAccess, postSummaries, postReactions } = services;

  /** Reading counts as a view; the answer shows the count with this view in it. */
  function view({ post, role }: ReadablePost, userId: string): Record<string, unknown> {
    posts.recordView(post.id);
    const counted = posts.findById(post.id)!;
    return { success: true, post: toPostView(counted, { userId, role }, postComments.listForPost(post.id), postSummaries) };
  }

  // Later pages of the community home's posts, in the home's order and with the same locks. Every
  // community has a public page, so visitors who are not signed in page through it too.
  router.add('GET', '/community/:communityId/posts/feed', 'optional', (ctx) => {
    const community = postAccess.community(ctx.params.communityId!);
    const { page, pageSize, offset } = feedPage(ctx.query);
    return {
      success: true,
      posts: postSummaries.summaries(posts.listForCommunity(community.id, pageSize, offset), ctx.user?.userId ?? ''),
      hasMore: offset + pageSize < posts.countForCommunity(community.id),
      page,
    };
  });

  router.addAuthed('GET', '/community/by-slug/:communitySlug/posts/:postSlug/view', (ctx) =>
    view(postAccess.readableBySlug(ctx.params.communitySlug!, ctx.params.postSlug!, ctx.user.userId), ctx.user.userId),
  );

  router.addAuthed('GET', '/community/:communityId/posts/:postId/view', (ctx) =>
    view(postAccess.readable(ctx.params.communityId!, ctx.params.postId!, ctx.user.userId), ctx.user.userId),
  );

  router.addAuthed('GET', '/community/:communityId/posts/:postId/comments', (ctx) => {
    const { post } = postAccess.readable(ctx.params.communityId!, ctx.params.postId!, ctx.user.userId);
    const page = queryInteger(ctx.query, 'page', 1, 1, 100_000);
    const pageSize = queryInteger(ctx.query, 'pageSize', commentPageSize, 1, 100);
    const offset = (page - 1) * pageSize;
    const totalCount = postComments.countForPost(post.id);
    return {
      success: true,
      comments: postComments.listForPost(post.id, pageSize, offset).map(toPostComment),
      hasMore: offset + pageSize < totalCount,
      totalCount,
    };
  });

  router.addAuthed('POST', '/community/:communityId/posts/:postId/comments', (ctx) => {
    const { post } = postAccess.participating(ctx.params.communityId!, ctx.params.postId!, ctx.user.userId);
    if (!commentsOpen(post)) throw forbidden('Comments are turned off for this post');
    const content = requiredTrimmedText(ctx.body, 'content', maxCommentLength);
    const comment = postComments.insert({ postId: post.id, authorId: ctx.user.userId, content });
    services.webhookEvents.raise(post.community_id, 500, { commentId: comment.id, postId: post.id, authorId: ctx.user.userId, content });
    ctx.status = 201;
    return { success: true, comment: toPostComment(comment) };
  });

  // The comment's author removes it, and so do the community's admins and owner.
  router.addAuthed('DELETE', '/community/:communityId/comments/:commentId', (ctx) => {
    const community = postAccess.community(ctx.params.communityId!);
    const commentId = ctx.params.commentId!;
    const comment = isGuid(commentId) ? postComments.findById(commentId) : undefined;
    if (!comment || comment.community_id !== community.id) throw notFound('Comment not found');
    const mayDelete = comment.author_id === ctx.user.userId || isAdminRole(services.communities.roleOf(ctx.user.userId, community.id));
    if (!mayDelete) throw forbidden('You can only delete your own comments');
    postComments.delete(comment.id);
    return { success: true };
  });

  router.addAuthed('POST', '/community/:communityId/posts/:postId/like', (ctx) => {
    const { post } = postAccess.participating(ctx.params.communityId!, ctx.params.postId!, ctx.user.userId);
    const emoji = requestedReaction(ctx.body);
    return { success: true, ...postReactions.toggle(post.id, ctx.user.userId, emoji) };
  });
}
