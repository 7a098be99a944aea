import type { ShopContentStore } from '../shop/shop-content-store.js';
import type { PlanContentAccess } from './plan-content-access.js';

/** How an editor's save opens a paid piece: the plans that open it and its own shop price. */
export interface PaidAccessChoice {
  planIds: readonly string[];
  oneTimePurchasePrice: number | null;
}

/** The plans and shop price of one piece of content (a post, course or event), written and removed together. */
export class PaidAccessSaving {
  constructor(
    private readonly planAccess: PlanContentAccess,
    private readonly shopContent: ShopContentStore,
  ) {}

  save(communityId: string, contentType: string, contentId: string, choice: PaidAccessChoice): void {
    this.planAccess.replace(communityId, contentType, contentId, choice.planIds);
    if (choice.oneTimePurchasePrice === null) this.shopContent.withdraw(contentType, contentId);
    else this.shopContent.offer(communityId, contentType, contentId, choice.oneTimePurchasePrice);
  }

  /** For a piece being deleted: no plan opens it and the shop no longer offers it. */
  remove(contentType: string, contentId: string): void {
    this.planAccess.removeItem(contentType, contentId);
    this.shopContent.withdraw(contentType, contentId);
  }
}
