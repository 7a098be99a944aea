import { visibleToMembers } from '../posts/post-store.js';

/**
 * The kinds of content that can be sold one by one: the value checkout sends, the label the shop
 * groups them under, and where their title, description and picture come from.
 */
export interface SoldContentKind {
  value: string;
  label: string;
  /** SQL giving id, title, description and thumbnail_url of one piece (bound: content id, community id) */
  details: string;
}

/** A post bought on its own opens for its buyer like a free post. */
export const postContentType = 'post';

export const soldContentKinds: readonly SoldContentKind[] = [
  {
    value: postContentType,
    label: 'Posts',
    // Only a post members can read is on sale.
    details: `SELECT id, title, excerpt AS description, hero_image_url AS thumbnail_url FROM posts p WHERE id = ? AND community_id = ? AND ${visibleToMembers('p')}`,
  },
];

export function soldContentKind(value: string): SoldContentKind | undefined {
  return soldContentKinds.find((kind) => kind.value === value);
}
