import type { CommunityRow } from '../communities/community-store.js';
import type { Db } from '../db/database.js';
import type { EmailBroadcastQuota } from '../mail/email-broadcast-quota.js';
import type { Outbox } from '../mail/outbox.js';
import type { UnsubscribeLinks } from '../mail/unsubscribe-links.js';
import type { PostRow } from './post-store.js';

interface Recipient {
  id: string;
  email: string;
  first_name: string;
}

/**
 * The e-mail that tells a community's members about a new post: one broadcast, taken from the
 * community's daily allowance, to every member who has not turned post e-mails off (the author
 * excepted). Each mail carries the member's own unsubscribe link.
 */
export class PostAnnouncement {
  constructor(
    private readonly parts: {
      db: Db;
      outbox: Outbox;
      unsubscribeLinks: UnsubscribeLinks;
      quota: EmailBroadcastQuota;
      publicUrl: string;
    },
  ) {}

  /** The number of members mailed; null when the day's allowance was already spent. */
  announce(community: CommunityRow, post: PostRow): number | null {
    const { db, outbox, unsubscribeLinks, quota, publicUrl } = this.parts;
    if (!quota.trySpend(community.id)) return null;
    const recipients = db
      .prepare(
        `SELECT u.id, u.email, u.first_name FROM memberships m JOIN users u ON u.id = m.user_id
         WHERE m.community_id = @communityId AND u.deleted_at IS NULL AND u.id IS NOT @authorId
           AND NOT EXISTS (SELECT 1 FROM email_opt_outs o WHERE o.user_id = u.id AND o.community_id = m.community_id AND o.content_type = 'posts')
         ORDER BY m.joined_at, u.id`,
      )
      .all({ communityId: community.id, authorId: post.author_id }) as Recipient[];
    const postLink = `${publicUrl}/app/community/${community.id}/post/${post.id}`;
    for (const member of recipients) {
      const unsubscribe = `${publicUrl}/unsubscribe?token=${encodeURIComponent(unsubscribeLinks.issue(member.id, community.id, 'posts'))}`;
      const body = [
        `Hi ${member.first_name}, ${community.name} has a new post: ${post.title}`,
        post.excerpt ?? '',
        `Read it: ${postLink}`,
        `Stop e-mails about new posts of ${community.name}: ${unsubscribe}`,
      ]
        .filter((line) => line !== '')
        .join('\n\n');
      outbox.send(member.email, `New post in ${community.name}: ${post.title}`, body, unsubscribe);
    }
    return recipients.length;
  }
}
