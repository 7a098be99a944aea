import type { DemoSocialContext } from './demo-social-seed.js';
import { demoCommunities, demoContent, demoPosts } from './demo-ids.js';
import { PurchaseStore } from '../shop/purchase-store.js';
import { ShopContentStore } from '../shop/shop-content-store.js';
import { postContentType } from '../shop/sold-content-kind.js';

/** The paid deep dive sold on its own, and the outside product Mia has bought. */
export function seedDemoShop({ db, personId }: DemoSocialContext): void {
  new ShopContentStore(db).offer(demoCommunities.marketMinds, postContentType, demoPosts.proDeepDive, 4.99);
  new PurchaseStore(db).recordProduct(personId('member'), demoContent.coachingCall);
}
