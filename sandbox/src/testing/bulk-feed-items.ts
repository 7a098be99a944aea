import type { Db } from '../db/database.js';
import { PostStore } from '../posts/post-store.js';
import { StatusPostStore } from '../status-posts/status-post-store.js';

export const bulkFeedItemLimit = 1000;

/** Pictures that ship with the sandbox, so that a long feed shows real images without new files. */
const pictures = ['meetup-1.svg', 'meetup-2.svg', 'meetup-3.svg', 'meetup-4.svg', 'ridge-30k.svg', 'market-chart.svg', 'studio-1.svg', 'studio-2.svg', 'studio-3.svg', 'race-day-1.svg'];

export interface BulkFeedItems {
  memberId: string;
  count: number;
  withImages: boolean;
  /** a community of the member: every second item is then a post there by its owner, the rest status posts of the member */
  community: { id: string; ownerId: string } | null;
  /** where the pictures are served, e.g. http://127.0.0.1:5080/demo-media */
  mediaBaseUrl: string;
}

export interface BulkFeedCounts {
  statusPosts: number;
  posts: number;
}

/**
 * Items for one member's feed, a minute apart going back from now, so that they page in a known
 * order. Status posts carry one to four pictures, posts a hero image. One transaction.
 */
export function createFeedItems(db: Db, request: BulkFeedItems): BulkFeedCounts {
  const posts = new PostStore(db);
  const statusPosts = new StatusPostStore(db);
  const picture = (n: number) => `${request.mediaBaseUrl}/${pictures[n % pictures.length]}`;
  const now = Date.now();
  return db.transaction(() => {
    const counts: BulkFeedCounts = { statusPosts: 0, posts: 0 };
    for (let n = 0; n < request.count; n++) {
      const at = new Date(now - (n + 1) * 60_000).toISOString();
      const number = n + 1;
      if (request.community !== null && n % 2 === 1) {
        posts.insert({
          communityId: request.community.id,
          title: `Feed post ${number}`,
          excerpt: `Notes from week ${number}: what went well, what to try next and a question for everyone.`,
          content: `<p>Notes from week ${number}.</p>`,
          heroImageUrl: request.withImages ? picture(n) : null,
          isFree: true,
          authorId: request.community.ownerId,
          publishedAt: at,
        });
        counts.posts++;
      } else {
        const imageCount = request.withImages ? (n % 4) + 1 : 0;
        statusPosts.insert({
          authorId: request.memberId,
          content: `Status ${number}: a short update on training, reading and the week ahead.`,
          imageUrls: Array.from({ length: imageCount }, (_, k) => picture(n + k)),
          createdAt: at,
        });
        counts.statusPosts++;
      }
    }
    return counts;
  })();
}
