import type { Db } from '../db/database.js';
import { compactRecord } from '../http/compact-record.js';
import { isLockedForPlans, type MemberStanding } from '../communities/content-access.js';
import type { PlanContentAccess } from '../communities/plan-content-access.js';
import { flatAuthorFields } from '../social/author-fields.js';
import { plainTextPreview } from '../social/plain-text-preview.js';
import type { ReactionStore } from '../social/reaction-store.js';
import type { PurchaseStore } from '../shop/purchase-store.js';
import { postContentType } from '../shop/sold-content-kind.js';
import { commentsOpen, type PostRow } from './post-store.js';

export const previewLength = 300;

/**
 * Builds posts as every list shows them (community home, feeds), for one viewer: their
 * reactions and lock state depend on who looks. Roles, plans and reactions are read once per list.
 */
export class PostSummaryBuilder {
  constructor(
    private readonly db: Db,
    private readonly reactions: ReactionStore,
    private readonly purchases: PurchaseStore,
    private readonly planAccess: PlanContentAccess,
  ) {}

  /** `viewerId` is empty for a visitor who is not signed in. */
  summaries(rows: readonly PostRow[], viewerId: string): Record<string, unknown>[] {
    const standings = this.standingsOf(viewerId);
    const plans = this.planAccess.plansOfMany(
      postContentType,
      rows.map((row) => row.id),
    );
    const bought = this.purchases.contentIdsOf(viewerId, postContentType);
    const states = this.reactions.stateOf(
      rows.map((row) => row.id),
      viewerId,
    );
    return rows.map((row) => {
      const standing = standings.get(row.community_id) ?? { role: null, billingPlanId: null };
      const isLocked = isLockedForPlans(row.is_free === 1, standing, plans.get(row.id) ?? []) && !bought.has(row.id);
      return compactRecord({
        id: row.id,
        communityId: row.community_id,
        communityName: row.community_name,
        communityIconUrl: row.community_icon_url ?? undefined,
        communityBannerColor: row.community_banner_color ?? undefined,
        title: row.title,
        slug: row.slug ?? undefined,
        // A locked post shows only what its creator wrote to be seen before paying.
        contentPreview: isLocked ? (row.excerpt ?? '') : plainTextPreview(row.content, previewLength),
        excerpt: row.excerpt ?? undefined,
        heroImageUrl: row.hero_image_url ?? undefined,
        muxPlaybackId: row.mux_playback_id ?? undefined,
        videoStatus: row.video_status,
        isFree: row.is_free === 1,
        isLocked,
        ...authorOf(row),
        publishedAt: row.published_at,
        ...states.get(row.id)!,
        commentCount: row.comment_count,
        commentsEnabled: commentsOpen(row),
      });
    });
  }

  summary(row: PostRow, viewerId: string): Record<string, unknown> {
    return this.summaries([row], viewerId)[0]!;
  }

  private standingsOf(viewerId: string): Map<string, MemberStanding> {
    if (!viewerId) return new Map();
    const rows = this.db.prepare('SELECT community_id, role, billing_plan_id FROM memberships WHERE user_id = ?').all(viewerId) as {
      community_id: string;
      role: number;
      billing_plan_id: string | null;
    }[];
    return new Map(rows.map((row) => [row.community_id, { role: row.role, billingPlanId: row.billing_plan_id }]));
  }
}

/** A seeded author is named only: no account, so no username or picture. */
export function authorOf(row: PostRow): Record<string, unknown> {
  if (row.seeded_author_id !== null) {
    return compactRecord({
      authorId: row.seeded_author_id,
      authorName: row.seeded_author_name ?? '',
      authorProfileColor: row.seeded_author_color ?? undefined,
    });
  }
  if (row.author_id === null) return { authorName: '' };
  return flatAuthorFields({ ...row, author_id: row.author_id });
}
