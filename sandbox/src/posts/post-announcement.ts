import type { CommunityRow } from '../communities/community-store.js';
import { MemberBroadcast, type MemberBroadcastParts } from '../mail/member-broadcast.js';
import type { PostRow } from './post-store.js';

/** The e-mail that tells a community's members about a new post, unless they turned post e-mails off. */
export class PostAnnouncement {
  private readonly broadcast: MemberBroadcast;

  constructor(private readonly parts: MemberBroadcastParts) {
    this.broadcast = new MemberBroadcast(parts);
  }

  /** The number of members mailed; null when the day's allowance was already spent. */
  announce(community: CommunityRow, post: PostRow): number | null {
    const postLink = `${this.parts.publicUrl}/app/community/${community.id}/post/${post.id}`;
    return this.broadcast.send(community, 'posts', post.author_id, { contentType: 'Post', title: post.title, excerpt: post.excerpt ?? null }, (member, unsubscribe) => ({
      subject: `New post in ${community.name}: ${post.title}`,
      body: [
        `Hi ${member.first_name}, ${community.name} has a new post: ${post.title}`,
        post.excerpt ?? '',
        `Read it: ${postLink}`,
        `Stop e-mails about new posts of ${community.name}: ${unsubscribe}`,
      ]
        .filter((line) => line !== '')
        .join('\n\n'),
    }));
  }
}
