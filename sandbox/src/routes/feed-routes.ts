import { decodeFeedCursor } from '../feed/feed-cursor.js';
import { defaultMemberFeedPageSize, maxMemberFeedPageSize } from '../feed/member-feed.js';
import { queryInteger } from '../http/query-numbers.js';
import type { Router } from '../http/router.js';
import type { SandboxServices } from '../sandbox-services.js';

/** The public landing page's picks, and the signed-in member's merged feed paged by cursor. */
export function addFeedRoutes(router: Router, { directory, memberFeed }: SandboxServices): void {
  router.add('GET', '/feed/featured', 'none', () => ({ success: true, featuredCommunities: directory.featured() }));

  router.addAuthed('GET', '/feed', (ctx) => {
    const pageSize = queryInteger(ctx.query, 'pageSize', defaultMemberFeedPageSize, 1, maxMemberFeedPageSize);
    const cursor = ctx.query.get('cursor');
    const after = cursor === null || cursor === '' ? null : decodeFeedCursor(cursor);
    return { success: true, ...memberFeed.page(ctx.user.userId, after, pageSize) };
  });
}
