import { MemberRole } from '../communities/member-role.js';
import { generatedFileSize, generatedMediaPath } from '../media/generated-media.js';
import type { LinkPreview, MessageAttachments, MessageMention } from '../chat/chat-message-store.js';
import {
  demoChatMessageId,
  demoChatMessages,
  demoCommunities,
  demoGeneralMessageCount,
  demoMediaPath,
  demoPlaybackIds,
  demoRoomGroups,
  demoRooms,
} from './demo-ids.js';
import type { DemoSocialContext } from './demo-social-seed.js';

interface DemoMessage {
  id: string;
  author: string;
  content: string;
  createdAt: string;
  replyTo?: string;
  attachments?: MessageAttachments;
  mentions?: MessageMention[];
  linkPreview?: LinkPreview;
  videoStatus?: number;
  playbackId?: string;
}

const talk = [
  'Anyone else watching the bond market this week?',
  'Yields are up again, my savings account finally pays something.',
  'I added to my index fund position this morning.',
  'Does anyone rebalance quarterly or just once a year?',
  'Once a year for me, less tinkering.',
  'Earnings season starts next week, buckle up.',
  'The weekly notes were great, thanks Caleb.',
  'What do you all think about dividend ETFs?',
  'I like them for the steady income, but watch the fees.',
  'Fees matter more than people think over 30 years.',
  'Just finished the Investing Basics course, recommended.',
  'Is anyone tracking the Fed minutes today?',
  'Markets shrugged it off, as usual.',
  'Dollar-cost averaging keeps me sane on red days.',
  'Same here, automatic transfers every payday.',
  'Tech had a rough afternoon.',
  'Energy is holding up better than I expected.',
  'Small caps are finally moving.',
  'Reminder: the Weekly Market Review is live soon.',
  'Good point about emergency funds before investing.',
  'Six months of expenses is my rule of thumb.',
  'Does anyone use the portfolio tracker from the Spreadsheets folder?',
  'Yes, the allocation tab is handy.',
  'Quiet day, nothing to trade.',
  'Best kind of day for long-term investors.',
];
const speakers = ['sam', 'priya', 'leo', 'creator', 'member', 'pending'];

/**
 * Market Minds' chat: the room group "Trading Floor" with the paid pro-picks and the free charts
 * room; Caleb's picks in pro-picks; two days of #general with a reply, reactions, a link preview, a bot card, a picture, a file
 * and two videos; Caleb's announcements. Mia has read #general up to five messages before its end.
 */
export function seedDemoChat({ db, personId, hoursFromNow, mediaBaseUrl }: DemoSocialContext): void {
  db.prepare('INSERT INTO chat_room_groups (id, community_id, name, sort_order, created_at) VALUES (?, ?, ?, ?, ?)').run(
    demoRoomGroups.tradingFloor,
    demoCommunities.marketMinds,
    'Trading Floor',
    0,
    hoursFromNow(-24 * 30),
  );
  db.prepare('UPDATE chat_rooms SET group_id = ? WHERE id = ?').run(demoRoomGroups.tradingFloor, demoRooms.marketsProPicks);
  db.prepare(
    `INSERT INTO chat_rooms (id, community_id, name, min_role, sort_order, emoji, description, is_admin_only, group_id)
     VALUES (?, ?, 'charts', ?, 3, '📊', 'Chart reads and setups', 0, ?)`,
  ).run(demoRooms.marketsCharts, demoCommunities.marketMinds, MemberRole.Member, demoRoomGroups.tradingFloor);

  const publicUrl = mediaBaseUrl.slice(0, -demoMediaPath.length);
  const general = generalMessages(personId, hoursFromNow, mediaBaseUrl, `${publicUrl}${generatedMediaPath}`);
  const announcements: DemoMessage[] = [
    { id: demoChatMessages.announcements[0], author: 'creator', content: 'Welcome to Market Minds! Start with the Getting Started page and say hello in #general.', createdAt: hoursFromNow(-72) },
    { id: demoChatMessages.announcements[1], author: 'creator', content: 'The Weekly Market Review moves to Thursdays from next week.', createdAt: hoursFromNow(-30) },
    { id: demoChatMessages.announcements[2], author: 'creator', content: 'New lesson in Investing Basics: "What an Index Fund Holds", with video.', createdAt: hoursFromNow(-6) },
  ];

  const proPicks: DemoMessage[] = [
    { id: demoChatMessages.proPicks[0], author: 'creator', content: 'NVDA added to Pro Picks: entry notes are on the list.', createdAt: hoursFromNow(-26) },
    { id: demoChatMessages.proPicks[1], author: 'sam', content: 'Thanks! Sizing it at half a position for now.', createdAt: hoursFromNow(-25.5) },
    { id: demoChatMessages.proPicks[2], author: 'creator', content: 'ASML is in as well this morning.', createdAt: hoursFromNow(-4) },
  ];

  const insert = db.prepare(
    `INSERT INTO chat_messages (id, room_id, author_id, content, reply_to_message_id, attachments, mentions, created_at,
       link_preview, video_status, mux_playback_id)
     VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)`,
  );
  const store = (roomId: string, message: DemoMessage) =>
    insert.run(
      message.id,
      roomId,
      personId(message.author),
      message.content,
      message.replyTo ?? null,
      JSON.stringify(message.attachments ?? {}),
      JSON.stringify(message.mentions ?? []),
      message.createdAt,
      message.linkPreview ? JSON.stringify(message.linkPreview) : null,
      message.videoStatus ?? 0,
      message.playbackId ?? null,
    );
  for (const message of general) store(demoRooms.marketsGeneral, message);
  for (const message of announcements) store(demoRooms.marketsAnnouncements, message);
  for (const message of proPicks) store(demoRooms.marketsProPicks, message);

  const react = db.prepare('INSERT INTO chat_message_reactions (message_id, user_id, emoji, created_at) VALUES (?, ?, ?, ?)');
  const reactions: [string, string, string[]][] = [
    [demoChatMessages.mostReacted, '👍', ['member', 'sam', 'leo']],
    [demoChatMessages.mostReacted, '🔥', ['priya']],
    [demoChatMessages.linkPreview, '❤️', ['sam']],
    [demoChatMessages.botCard, '👍', ['sam', 'leo']],
    [demoChatMessages.readyVideo, '🎉', ['member']],
    [demoChatMessages.announcements[2], '🎉', ['sam', 'priya']],
  ];
  let step = 0;
  for (const [messageId, emoji, who] of reactions) {
    for (const person of who) react.run(messageId, personId(person), emoji, hoursFromNow(-3.6 + (step++ * 0.001)));
  }

  const read = db.prepare('INSERT INTO chat_room_reads (room_id, user_id, last_read_at) VALUES (?, ?, ?)');
  const lastRead = general.find((message) => message.id === demoChatMessages.miaLastRead)!;
  read.run(demoRooms.marketsGeneral, personId('member'), lastRead.createdAt);
  read.run(demoRooms.marketsAnnouncements, personId('member'), announcements.at(-1)!.createdAt);

  // Mia's bell: Sam's greeting as read room activity, his mention of her unread.
  const notify = db.prepare(
    `INSERT INTO notifications (id, user_id, type, title, message, avatar_color, avatar_initials, room_id, community_id, message_id, created_at, read_at)
     VALUES (?, ?, ?, ?, ?, '#7289da', 'SL', ?, ?, ?, ?, ?)`,
  );
  const greeting = general.find((message) => message.id === demoChatMessages.inflationGreeting)!;
  const mention = general.find((message) => message.id === demoChatMessages.mentionOfMia)!;
  notify.run('d3000000-0000-4000-8000-000000000001', personId('member'), 'chat', '#general', `Sam Lee: ${greeting.content}`, demoRooms.marketsGeneral, demoCommunities.marketMinds, greeting.id, greeting.createdAt, hoursFromNow(-2.5));
  notify.run('d3000000-0000-4000-8000-000000000002', personId('member'), 'mention', '@Mentioned in #general', `Sam Lee: ${mention.content}`, demoRooms.marketsGeneral, demoCommunities.marketMinds, mention.id, mention.createdAt, null);
}

/** Messages 1 to 75 spread over two days (now and then a second line by the same author two minutes on), then the five Mia has not read. */
function generalMessages(personId: (key: string) => string, hoursFromNow: (hours: number) => string, mediaBaseUrl: string, generatedBaseUrl: string): DemoMessage[] {
  const messages: DemoMessage[] = [];
  const firstHours = -48;
  const lastReadHours = -3.5;
  const read = 75;
  for (let n = 1; n <= read; n++) {
    const previous = messages.at(-1);
    const sameAuthor = previous !== undefined && n % 7 === 3;
    const author = sameAuthor ? previous.author : speakers[(n * 5) % speakers.length]!;
    const createdAt = sameAuthor
      ? new Date(Date.parse(previous.createdAt) + 120_000).toISOString()
      : hoursFromNow(firstHours + ((n - 1) * (lastReadHours - firstHours)) / (read - 1));
    messages.push({ id: demoChatMessageId(n), author, content: talk[(n - 1) % talk.length]!, createdAt });
  }
  const at = (id: string) => messages.find((message) => message.id === id)!;
  Object.assign(at(demoChatMessages.replied), { author: 'leo', content: 'Which index fund would you start with, total market or S&P 500?' });
  Object.assign(at(demoChatMessages.reply), {
    author: 'priya',
    content: 'Total market for me: one fund, every company.',
    replyTo: demoChatMessages.replied,
  });
  Object.assign(at(demoChatMessages.linkPreview), {
    author: 'leo',
    content: 'Good read on fund costs: https://www.example.org/articles/fund-costs',
    linkPreview: {
      url: 'https://www.example.org/articles/fund-costs',
      siteName: 'Example Finance',
      title: 'What Fund Costs Do to Thirty Years of Saving',
      description: 'A one-point fee difference, compounded, in three charts.',
      imageUrl: `${mediaBaseUrl}/market-chart.svg`,
    },
  });
  // A bot card: the card first, the words shown before it after.
  Object.assign(at(demoChatMessages.botCard), {
    author: 'creator',
    content:
      '[card]{"color":"#48bb78","title":"AAPL: added to position","fields":[{"label":"Price","value":"$187.20"},{"label":"Size","value":"5%"},{"label":"Stop loss","value":"$171.00"}]}[/card]New alert from Core Portfolio',
  });
  Object.assign(at(demoChatMessages.image), { author: 'sam', content: '\u200b', attachments: { imageUrls: [`${mediaBaseUrl}/market-chart.svg`] } });
  Object.assign(at(demoChatMessages.file), {
    author: 'creator',
    content: 'The guide from Thursday, as promised.',
    attachments: {
      fileUrl: `${generatedBaseUrl}/index-fund-guide.pdf`,
      fileName: 'Index Fund Guide.pdf',
      fileSize: generatedFileSize('index-fund-guide.pdf'),
      fileContentType: 'application/pdf',
    },
  });
  Object.assign(at(demoChatMessages.readyVideo), { author: 'creator', content: '\u200b', videoStatus: 3, playbackId: demoPlaybackIds.generalChatVideo });
  Object.assign(at(demoChatMessages.processingVideo), { author: 'creator', content: 'Replay of this morning coming up.', videoStatus: 2 });

  const mia = { name: 'Mia Fischer', userId: personId('member') };
  const unread: [string, number, string, MessageMention[]?][] = [
    ['sam', -3, 'Morning all, inflation numbers are out at 8:30.'],
    ['leo', -2.5, 'Hotter than expected, futures are down.'],
    ['sam', -2, '@Mia Fischer your index fund question is answered in the notes.', [mia]],
    ['priya', -1.5, 'Long-term it is noise, I am not changing anything.'],
    ['creator', -1, 'Good discussion today. Notes for the week go out tonight.'],
  ];
  unread.forEach(([author, hours, content, mentions], index) =>
    messages.push({ id: demoChatMessageId(read + 1 + index), author, content, createdAt: hoursFromNow(hours), mentions }),
  );
  if (messages.length !== demoGeneralMessageCount) throw new Error('the demo #general has the wrong number of messages');
  return messages;
}
