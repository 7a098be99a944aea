import type { CommunityRow } from '../communities/community-store.js';
import type { Db } from '../db/database.js';
import type { SandboxClock } from '../clock/sandbox-clock.js';
import type { BroadcastContentType, BroadcastHistory } from './broadcast-history.js';
import type { EmailBroadcastQuota } from './email-broadcast-quota.js';
import { deliverMail } from './mail-delivery.js';
import type { Outbox } from './outbox.js';
import type { EmailContentType, UnsubscribeLinks } from './unsubscribe-links.js';

export interface BroadcastRecipient {
  id: string;
  email: string;
  first_name: string;
}

export interface BroadcastMail {
  subject: string;
  body: string;
}

/** What the community's e-mail history shows of the broadcast. */
export interface BroadcastSummary {
  contentType: BroadcastContentType;
  title: string;
  excerpt: string | null;
}

export interface MemberBroadcastParts {
  db: Db;
  outbox: Outbox;
  unsubscribeLinks: UnsubscribeLinks;
  quota: EmailBroadcastQuota;
  history: BroadcastHistory;
  clock: SandboxClock;
  publicUrl: string;
}

/**
 * One e-mail to a community's members about new content: taken from the community's daily
 * allowance, sent to every member who has not turned that kind of e-mail off (the sender
 * excepted), each with the member's own unsubscribe link.
 */
export class MemberBroadcast {
  constructor(private readonly parts: MemberBroadcastParts) {}

  /** The number of members mailed; null when the day's allowance was already spent. */
  send(
    community: CommunityRow,
    category: EmailContentType,
    senderId: string | null,
    summary: BroadcastSummary,
    compose: (member: BroadcastRecipient, unsubscribeUrl: string) => BroadcastMail,
  ): number | null {
    const { db, outbox, unsubscribeLinks, quota, history, clock, publicUrl } = this.parts;
    if (!quota.trySpend(community.id)) return null;
    const recipients = db
      .prepare(
        `SELECT u.id, u.email, u.first_name FROM memberships m JOIN users u ON u.id = m.user_id
         WHERE m.community_id = @communityId AND u.deleted_at IS NULL AND u.id IS NOT @senderId
           AND NOT EXISTS (SELECT 1 FROM email_opt_outs o WHERE o.user_id = u.id AND o.community_id = m.community_id AND o.content_type = @category)
         ORDER BY m.joined_at, u.id`,
      )
      .all({ communityId: community.id, senderId, category }) as BroadcastRecipient[];
    let delivered = 0;
    for (const member of recipients) {
      const unsubscribe = `${publicUrl}/unsubscribe?token=${encodeURIComponent(unsubscribeLinks.issue(member.id, community.id, category))}`;
      const mail = compose(member, unsubscribe);
      if (deliverMail(outbox, member.email, mail.subject, mail.body, unsubscribe)) delivered += 1;
    }
    const failed = recipients.length - delivered;
    history.add({
      communityId: community.id,
      contentType: summary.contentType,
      title: summary.title,
      htmlBody: null,
      excerpt: summary.excerpt,
      authorId: senderId,
      status: recipients.length > 0 && delivered === 0 ? 'Failed' : 'Sent',
      recipientsCount: recipients.length,
      successCount: delivered,
      failureCount: failed,
      createdAt: clock.now().toISOString(),
    });
    return recipients.length;
  }
}
