import type { CommunityRow } from '../communities/community-store.js';
import { MemberBroadcast, type MemberBroadcastParts } from '../mail/member-broadcast.js';
import type { CommunityEventRow } from './community-event-store.js';

/** The e-mail that tells a community's members about an event, unless they turned event e-mails off. */
export class EventAnnouncement {
  private readonly broadcast: MemberBroadcast;

  constructor(private readonly parts: MemberBroadcastParts) {
    this.broadcast = new MemberBroadcast(parts);
  }

  /** The number of members mailed; null when the day's allowance was already spent. */
  announce(community: CommunityRow, event: CommunityEventRow, senderId: string): number | null {
    const link = `${this.parts.publicUrl}/app/community/${community.id}/event/${event.id}`;
    const when = new Date(event.event_date_utc).toUTCString().replace('GMT', 'UTC');
    return this.broadcast.send(community, 'events', senderId, { contentType: 'Event', title: event.title, excerpt: event.description ?? null }, (member, unsubscribe) => ({
      subject: `${community.name}: ${event.title}`,
      body: [
        `Hi ${member.first_name}, ${community.name} has an event for you: ${event.title}`,
        `When: ${when}`,
        `See it: ${link}`,
        `Stop e-mails about events of ${community.name}: ${unsubscribe}`,
      ].join('\n\n'),
    }));
  }
}
