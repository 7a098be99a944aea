import { ContentKind } from '../communities/content-kind.js';
import type { Db } from '../db/database.js';
import type { DigitalProductRow } from './shop-records.js';

/** Digital products, kept among the community content; the shop lists the published ones. */
export class DigitalProductStore {
  constructor(private readonly db: Db) {}

  listForCommunity(communityId: string): DigitalProductRow[] {
    return this.db
      .prepare('SELECT * FROM community_content WHERE community_id = ? AND kind = ? AND product_status = 1 ORDER BY created_at DESC, id')
      .all(communityId, ContentKind.DigitalProduct) as DigitalProductRow[];
  }

  find(communityId: string, productId: string): DigitalProductRow | undefined {
    return this.db
      .prepare('SELECT * FROM community_content WHERE id = ? AND community_id = ? AND kind = ?')
      .get(productId, communityId, ContentKind.DigitalProduct) as DigitalProductRow | undefined;
  }
}
