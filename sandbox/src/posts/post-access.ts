import type { CommunityRow, CommunityStore } from '../communities/community-store.js';
import { isLockedForPlans } from '../communities/content-access.js';
import type { PlanContentAccess } from '../communities/plan-content-access.js';
import { forbidden, notFound } from '../http/api-error.js';
import { isGuid } from '../http/field-checks.js';
import type { PurchaseStore } from '../shop/purchase-store.js';
import { postContentType } from '../shop/sold-content-kind.js';
import type { PostRow, PostStore } from './post-store.js';

export const postNotFound = 'Post not found';
export const paidPostRefusal = 'This post requires a paid subscription to access';

export interface ReadablePost {
  community: CommunityRow;
  post: PostRow;
  /** the viewer's role in the post's community, null for non-members */
  role: number | null;
}

/**
 * Who may do what with a community's posts. Any signed-in user reads free posts; paid posts need
 * the Paid role (on one of the post's plans, when it names any) or the post bought on its own. Commenting and reacting also need membership.
 */
export class PostAccess {
  constructor(
    private readonly communities: CommunityStore,
    private readonly posts: PostStore,
    private readonly purchases: PurchaseStore,
    private readonly planAccess: PlanContentAccess,
  ) {}

  community(communityId: string): CommunityRow {
    const community = isGuid(communityId) ? this.communities.findById(communityId) : undefined;
    if (!community) throw notFound('Community not found');
    return community;
  }

  /** A post named by ids; a post of another community is not found there. */
  readable(communityId: string, postId: string, userId: string): ReadablePost {
    const community = this.community(communityId);
    const post = isGuid(postId) ? this.posts.findById(postId) : undefined;
    return this.checkRead(community, post?.community_id === community.id ? post : undefined, userId);
  }

  /**
   * A post named by addresses. A community id or a post id in place of a slug is accepted too, since
   * pages fall back to slugs whenever either part of their address is not an id.
   */
  readableBySlug(communitySlug: string, postSlug: string, userId: string): ReadablePost {
    const community =
      (communitySlug.length <= 100 ? this.communities.findBySlug(communitySlug) : undefined) ??
      (isGuid(communitySlug) ? this.communities.findById(communitySlug) : undefined);
    if (!community) throw notFound('Community not found');
    let post = postSlug.length <= 200 ? this.posts.findBySlug(community.id, postSlug) : undefined;
    if (!post && isGuid(postSlug)) post = this.posts.findById(postSlug);
    return this.checkRead(community, post?.community_id === community.id ? post : undefined, userId);
  }

  /** Commenting and reacting: a readable post in a community the user belongs to. */
  participating(communityId: string, postId: string, userId: string): ReadablePost & { role: number } {
    const readable = this.readable(communityId, postId, userId);
    if (readable.role === null) throw forbidden('Join this community to take part');
    return { ...readable, role: readable.role };
  }

  private checkRead(community: CommunityRow, post: PostRow | undefined, userId: string): ReadablePost {
    // Drafts, archived and scheduled posts are as unknown to readers as missing ones.
    if (!post || !this.posts.isVisibleToMembers(post)) throw notFound(postNotFound);
    const membership = this.communities.membershipOf(userId, community.id);
    const role = membership?.role ?? null;
    const locked = isLockedForPlans(post.is_free === 1, { role, billingPlanId: membership?.billing_plan_id ?? null }, this.planAccess.plansOf(postContentType, post.id));
    if (locked && !this.purchases.hasContent(userId, postContentType, post.id)) throw forbidden(paidPostRefusal);
    return { community, post, role };
  }
}
