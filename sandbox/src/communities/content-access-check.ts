import type { Db } from '../db/database.js';
import { badRequest, notFound } from '../http/api-error.js';
import { compactRecord } from '../http/compact-record.js';
import { isGuid } from '../http/field-checks.js';
import type { PurchaseStore } from '../shop/purchase-store.js';
import type { ShopContentStore } from '../shop/shop-content-store.js';
import type { CommunityRow, CommunityStore } from './community-store.js';
import { ContentKind } from './content-kind.js';
import { isLockedForPlans } from './content-access.js';
import type { PlanContentAccess } from './plan-content-access.js';
import { planContentKind } from './plan-content-kind.js';
import { visibleToMembers } from '../posts/post-store.js';
import { isAdminRole, MemberRole } from './member-role.js';

/** Why a viewer may open an item, or 'locked' when they may not. */
export type AccessReason = 'free' | 'staff' | 'membership' | 'purchase' | 'locked';

/** The item kinds that can be asked about, and where each is kept (bound: item id, community id). */
const itemSources: Record<string, string> = {
  post: `SELECT is_free, 0 AS price FROM posts p WHERE id = ? AND community_id = ? AND ${visibleToMembers('p')}`,
  course: 'SELECT is_free, 0 AS price FROM courses WHERE id = ? AND community_id = ?',
  event: 'SELECT is_free, 0 AS price FROM community_events WHERE id = ? AND community_id = ?',
  ...Object.fromEntries(
    Object.values(ContentKind).map((kind) => [kind, `SELECT is_free, price FROM community_content WHERE id = ? AND community_id = ? AND kind = '${kind}'`]),
  ),
};

export const contentAccessTypes = Object.keys(itemSources);

/**
 * Whether a viewer (null: not signed in) may open one item of a community. Paid items open from the
 * Paid role up, or when bought on their own; products are always bought on their own, and staff
 * open everything.
 */
export class ContentAccessCheck {
  constructor(
    private readonly db: Db,
    private readonly communities: CommunityStore,
    private readonly purchases: PurchaseStore,
    private readonly shopContent: ShopContentStore,
    private readonly planAccess: PlanContentAccess,
  ) {}

  check(community: CommunityRow, contentType: string, contentId: string, userId: string | null): Record<string, unknown> {
    const source = Object.hasOwn(itemSources, contentType) ? itemSources[contentType] : undefined;
    if (!source) throw badRequest(`contentType must be one of ${contentAccessTypes.join(', ')}`);
    const item = isGuid(contentId) ? (this.db.prepare(source).get(contentId, community.id) as { is_free: number; price: number } | undefined) : undefined;
    if (!item) throw notFound('Content not found');
    const isProduct = contentType === ContentKind.DigitalProduct;
    const soldAlone = isProduct ? (item.is_free === 1 ? undefined : item.price) : this.shopContent.find(community.id, contentType, contentId)?.price;
    const reason = this.reason(community.id, contentType, contentId, item.is_free === 1, isProduct, userId);
    return compactRecord({
      contentType,
      contentId,
      hasAccess: reason !== 'locked',
      reason,
      isFree: item.is_free === 1,
      price: reason === 'locked' ? soldAlone : undefined,
    });
  }

  private reason(communityId: string, contentType: string, contentId: string, isFree: boolean, isProduct: boolean, userId: string | null): AccessReason {
    if (isFree) return 'free';
    const membership = userId ? this.communities.membershipOf(userId, communityId) : undefined;
    const role = membership?.role ?? null;
    if (isAdminRole(role)) return 'staff';
    // Every kind a plan can open names the plans that open it; without any, every paying member opens it.
    const planIds = planContentKind(contentType) ? this.planAccess.plansOf(contentType, contentId) : [];
    const standing = { role, billingPlanId: membership?.billing_plan_id ?? null };
    if (!isProduct && role !== null && role >= MemberRole.Paid && !isLockedForPlans(false, standing, planIds)) return 'membership';
    if (!userId) return 'locked';
    const bought = isProduct ? this.purchases.hasProduct(userId, contentId) : this.purchases.hasContent(userId, contentType, contentId);
    return bought ? 'purchase' : 'locked';
  }
}
