import type { Db } from '../db/database.js';
import { visibleToMembers, type PostStore } from '../posts/post-store.js';
import type { PostSummaryBuilder } from '../posts/post-summary.js';
import type { ReactionStore } from '../social/reaction-store.js';
import { toStatusPost } from '../status-posts/status-post-record.js';
import type { StatusPostStore } from '../status-posts/status-post-store.js';
import { encodeFeedCursor, type FeedPosition } from './feed-cursor.js';

/** Wire values of `type`: a community post or a member's status post. */
export const FeedItemType = { BlogPost: 0, StatusPost: 1 } as const;

export const defaultMemberFeedPageSize = 20;
export const maxMemberFeedPageSize = 50;

interface FeedRow {
  type: number;
  id: string;
  sort_date: string;
  is_discovery: number;
}

/**
 * Everything a member's feed holds, as rows of (type, id, date): posts of their communities (paid
 * ones too, marked locked for them later), free posts of other communities in their interests, and
 * status posts of their own, of people they follow and of members of their communities. People
 * blocked either way are left out.
 */
const feedItems = `
  WITH mine AS (SELECT community_id FROM memberships WHERE user_id = @me),
  discovered AS (
    SELECT c.id FROM communities c
    WHERE c.id NOT IN (SELECT community_id FROM mine)
      AND EXISTS (SELECT 1 FROM user_interests i WHERE i.user_id = @me AND lower(i.category) = lower(c.category))
  ),
  authors AS (
    SELECT @me AS id
    UNION SELECT followed_id FROM user_follows WHERE follower_id = @me
    UNION SELECT m.user_id FROM memberships m WHERE m.community_id IN (SELECT community_id FROM mine)
  ),
  items AS (
    SELECT ${FeedItemType.BlogPost} AS type, p.id, p.published_at AS sort_date, 0 AS is_discovery
      FROM posts p WHERE p.community_id IN (SELECT community_id FROM mine) AND ${visibleToMembers('p')}
    UNION ALL
    SELECT ${FeedItemType.BlogPost}, p.id, p.published_at, 1
      FROM posts p WHERE p.is_free = 1 AND p.community_id IN (SELECT id FROM discovered) AND ${visibleToMembers('p')}
    UNION ALL
    SELECT ${FeedItemType.StatusPost}, sp.id, sp.created_at, 0
      FROM status_posts sp
      WHERE sp.author_id IN (SELECT id FROM authors)
        AND sp.author_id NOT IN (SELECT blocked_id FROM user_blocks WHERE blocker_id = @me)
        AND sp.author_id NOT IN (SELECT blocker_id FROM user_blocks WHERE blocked_id = @me)
  )`;

export interface MemberFeedPage {
  items: Record<string, unknown>[];
  posts: Record<string, unknown>[];
  nextCursor: string | null;
  hasMore: boolean;
  totalCount: number;
}

/**
 * The signed-in member's merged feed, newest first. Pages follow a position (date, then id) rather
 * than an offset, so items added on top while someone scrolls neither repeat nor skip items below.
 */
export class MemberFeed {
  constructor(
    private readonly parts: {
      db: Db;
      posts: PostStore;
      postSummaries: PostSummaryBuilder;
      statusPosts: StatusPostStore;
      statusPostReactions: ReactionStore;
    },
  ) {}

  page(userId: string, after: FeedPosition | null, pageSize: number): MemberFeedPage {
    const { db, posts, postSummaries, statusPosts, statusPostReactions } = this.parts;
    const rows = db
      .prepare(
        `${feedItems}
         SELECT type, id, sort_date, is_discovery FROM items
         WHERE @afterDate IS NULL OR sort_date < @afterDate OR (sort_date = @afterDate AND id < @afterId)
         ORDER BY sort_date DESC, id DESC LIMIT @limit`,
      )
      .all({ me: userId, afterDate: after?.sortDate ?? null, afterId: after?.id ?? null, limit: pageSize + 1 }) as FeedRow[];
    const hasMore = rows.length > pageSize;
    const shown = rows.slice(0, pageSize);
    const totalCount = (db.prepare(`${feedItems} SELECT COUNT(*) AS n FROM items`).get({ me: userId }) as { n: number }).n;

    const postRows = shown.filter((row) => row.type === FeedItemType.BlogPost).flatMap((row) => posts.findById(row.id) ?? []);
    const summaries = new Map(postSummaries.summaries(postRows, userId).map((summary) => [summary.id as string, summary]));
    const statusRows = shown.filter((row) => row.type === FeedItemType.StatusPost).flatMap((row) => statusPosts.findById(row.id) ?? []);
    const reactions = statusPostReactions.stateOf(
      statusRows.map((row) => row.id),
      userId,
    );
    const statuses = new Map(statusRows.map((row) => [row.id, toStatusPost(row, reactions.get(row.id)!)]));

    const items = shown.map((row) =>
      row.type === FeedItemType.StatusPost
        ? { type: row.type, statusPost: statuses.get(row.id), sortDate: row.sort_date, isDiscovery: false }
        : { type: row.type, blogPost: summaries.get(row.id), sortDate: row.sort_date, isDiscovery: row.is_discovery === 1 },
    );
    const last = shown.at(-1);
    return {
      items,
      posts: [...summaries.values()],
      nextCursor: hasMore && last ? encodeFeedCursor({ sortDate: last.sort_date, id: last.id }) : null,
      hasMore,
      totalCount,
    };
  }
}
