import { DmConversationStore } from '../direct-messages/dm-conversation-store.js';
import { DmMessageStore } from '../direct-messages/dm-message-store.js';
import { dmNotificationText } from '../direct-messages/dm-notification-text.js';
import { NotificationStore } from '../notifications/notification-store.js';
import { demoConversationRooms, demoConversations, demoDmMessages, demoDmMessageId } from './demo-ids.js';
import type { DemoSocialContext } from './demo-social-seed.js';

/**
 * Mia's direct messages: a read conversation with Caleb, and one with Sam whose last three
 * messages she has not read (a link preview, an edited and a deleted one), each announced to her
 * by a stored notification until it was deleted. Her block of Priya is set with the other blocks.
 */
export function seedDemoDirectMessages({ db, personId, hoursFromNow }: DemoSocialContext): void {
  const conversations = new DmConversationStore(db);
  const messages = new DmMessageStore(db);
  const notifications = new NotificationStore(db);
  const mia = personId('member');
  const caleb = personId('creator');
  const sam = personId('sam');

  const withCaleb = conversations.create(mia, caleb, {
    id: demoConversations.miaCaleb,
    conversationId: demoConversationRooms.miaCaleb,
    createdAt: hoursFromNow(-24 * 6),
  });
  const history: [string, string, number][] = [
    [caleb, 'Hi Mia, thanks for joining Market Minds! Let me know if the course raises any questions.', -24 * 6],
    [mia, 'Thanks Caleb! The index fund lessons were really clear.', -24 * 6 + 1],
    [caleb, 'Glad to hear it. The Weekly Market Review covers rebalancing next.', -24 * 5],
    [mia, 'I will be there. Do you rebalance by date or by drift?', -24 * 5 + 2],
    [caleb, 'By drift, with a 5% band. Fewer trades that way.', -24 * 4],
    [mia, 'Makes sense, I will try that.', -24 * 4 + 1],
  ];
  history.forEach(([author, content, hours], index) => {
    messages.insert({
      id: demoDmMessageId(index + 1),
      conversationId: withCaleb.id,
      authorId: author,
      content,
      replyToMessageId: index === 1 ? demoDmMessages.miaCalebFirst : null,
      attachments: {},
      createdAt: hoursFromNow(hours),
    });
  });
  db.prepare('INSERT INTO dm_message_reactions (message_id, user_id, emoji, created_at) VALUES (?, ?, ?, ?)').run(
    demoDmMessages.miaCalebReply,
    caleb,
    '👍',
    hoursFromNow(-24 * 6 + 2),
  );
  conversations.markRead(withCaleb.id, mia, hoursFromNow(-24 * 4 + 2));
  conversations.markRead(withCaleb.id, caleb, hoursFromNow(-24 * 4 + 2));

  const withSam = conversations.create(mia, sam, {
    id: demoConversations.miaSam,
    conversationId: demoConversationRooms.miaSam,
    createdAt: hoursFromNow(-30),
  });
  messages.insert({
    id: demoDmMessages.miaToSam,
    conversationId: withSam.id,
    authorId: mia,
    content: 'Sam, which chip makers did the Pro Deep Dive cover?',
    replyToMessageId: null,
    attachments: {},
    createdAt: hoursFromNow(-30),
  });
  conversations.markRead(withSam.id, mia, hoursFromNow(-30));
  const preview = messages.insert({
    id: demoDmMessages.samLinkPreview,
    conversationId: withSam.id,
    authorId: sam,
    content: 'Here is the write-up I mentioned: https://www.example.com/semiconductors',
    replyToMessageId: null,
    attachments: {},
    linkPreview: {
      url: 'https://www.example.com/semiconductors',
      siteName: 'Example Research',
      title: 'Semiconductors: the cycle explained',
      description: 'Why chip stocks move together, and what breaks the pattern.',
    },
    createdAt: hoursFromNow(-0.9),
  });
  const edited = messages.insert({
    id: demoDmMessages.samEdited,
    conversationId: withSam.id,
    authorId: sam,
    content: 'The three big foundries, plus two equipment makers.',
    replyToMessageId: demoDmMessages.miaToSam,
    attachments: {},
    createdAt: hoursFromNow(-0.6),
  });
  db.prepare('UPDATE dm_messages SET edited_at = ? WHERE id = ?').run(hoursFromNow(-0.5), edited.id);
  const deleted = messages.insert({
    id: demoDmMessages.samDeleted,
    conversationId: withSam.id,
    authorId: sam,
    content: 'Wrong chat, sorry',
    replyToMessageId: null,
    attachments: {},
    createdAt: hoursFromNow(-0.3),
  });
  const samRow = db.prepare('SELECT first_name, last_name, profile_image_url, profile_color FROM users WHERE id = ?').get(sam) as {
    first_name: string;
    last_name: string;
    profile_image_url: string | null;
    profile_color: string | null;
  };
  for (const row of [preview, edited, deleted]) {
    notifications.add({
      userId: mia,
      type: 'dm',
      title: `${samRow.first_name} ${samRow.last_name}`,
      message: dmNotificationText(row),
      avatarUrl: samRow.profile_image_url,
      avatarColor: samRow.profile_color ?? '#5865f2',
      avatarInitials: `${samRow.first_name[0]}${samRow.last_name[0]}`.toUpperCase(),
      roomId: withSam.id,
      communityId: 'dm',
      messageId: row.id,
      createdAt: row.created_at,
    });
  }
  conversations.markRead(withSam.id, sam, deleted.created_at);
  // Deleted as a sender deletes: the words and the notification go, the place stays.
  messages.markDeleted(deleted.id);
}
