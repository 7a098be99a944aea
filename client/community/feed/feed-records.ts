import { CursorPage } from '../../core/records/result-envelope';
import { PostSummary } from '../social/post-records';
import { StatusPost } from '../social/status-post';

/** The wire value of a status post in the feed; every other value is a community post. */
export const WIRE_STATUS_POST = 1;

/** One element of the feed as the platform sends it. */
export interface FeedWireItem {
  type?: number | null;
  blogPost?: PostSummary | null;
  statusPost?: StatusPost | null;
  sortDate?: string | null;
  isDiscovery?: boolean | null;
}

export interface FeedAnswer extends CursorPage {
  items?: FeedWireItem[] | null;
  /** Sent beside the items; kept, not shown. */
  posts?: unknown[] | null;
  totalCount?: number | null;
}

export type FeedItemType = 'StatusPost' | 'BlogPost';

/** One entry of the merged feed, in the server's order. */
export interface FeedItem {
  key: string;
  type: FeedItemType;
  blogPost?: PostSummary;
  statusPost?: StatusPost;
  sortDate: string;
  isDiscovery: boolean;
}

/**
 * The client's entry for one element. `position` is the element's place in the whole list, so
 * an element without its record still gets a key no other entry has.
 */
export function toFeedItem(wire: FeedWireItem, position: number): FeedItem {
  const type: FeedItemType = wire.type === WIRE_STATUS_POST ? 'StatusPost' : 'BlogPost';
  const item: FeedItem = { key: '', type, sortDate: wire.sortDate ?? '', isDiscovery: wire.isDiscovery === true };
  if (wire.blogPost) item.blogPost = wire.blogPost;
  if (wire.statusPost) item.statusPost = wire.statusPost;
  item.key = feedItemKey(item, position);
  return item;
}

export function feedItemKey(item: Pick<FeedItem, 'blogPost' | 'statusPost'>, position: number): string {
  if (item.blogPost) return `blog-${item.blogPost.id}`;
  if (item.statusPost) return `status-${item.statusPost.id}`;
  return `item-${position}`;
}

/** Drawn only with the record its type names. */
export function isDrawable(item: FeedItem): boolean {
  return item.type === 'StatusPost' ? !!item.statusPost : !!item.blogPost;
}

/** A status post just written, as the top entry of the feed. */
export function postedStatusItem(post: StatusPost): FeedItem {
  return { key: `status-${post.id}`, type: 'StatusPost', statusPost: post, sortDate: post.createdAt, isDiscovery: false };
}
