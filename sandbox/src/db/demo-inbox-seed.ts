import { demoCommunities, demoInboxMessageId } from './demo-ids.js';
import type { DemoSocialContext } from './demo-social-seed.js';

/**
 * Support-inbox threads: Sam's in Market Minds waits for Caleb (unread), Priya's was answered and
 * read by both sides; Mia's in Trail Runners Club (the default label) was answered by Caleb, an admin there.
 */
export function seedDemoInbox({ db, personId, hoursFromNow }: DemoSocialContext): void {
  const thread = db.prepare(
    `INSERT INTO inbox_threads (id, community_id, member_id, is_read_by_admin, is_read_by_member, last_message_at, last_message_snippet, created_at)
     VALUES (?, ?, ?, ?, ?, ?, ?, ?)`,
  );
  const message = db.prepare('INSERT INTO inbox_messages (id, thread_id, author_id, content, is_broadcast, created_at) VALUES (?, ?, ?, ?, 0, ?)');
  let next = 1;
  const conversation = (communityId: string, memberKey: string, readByAdmin: boolean, lines: [author: string, text: string, hoursAgo: number][]) => {
    const id = `inbox_${communityId}_${personId(memberKey)}`;
    const [, lastText, lastHoursAgo] = lines[lines.length - 1]!;
    thread.run(id, communityId, personId(memberKey), readByAdmin ? 1 : 0, 1, hoursFromNow(-lastHoursAgo), lastText.slice(0, 100), hoursFromNow(-lines[0]![2]));
    for (const [author, text, hoursAgo] of lines) message.run(demoInboxMessageId(next++), id, personId(author), text, hoursFromNow(-hoursAgo));
  };
  conversation(demoCommunities.marketMinds, 'priya', true, [
    ['priya', 'Hi Caleb, is the Investing Basics course still free?', 30],
    ['creator', 'Yes, it stays free for every member.\nEnjoy!', 29],
    ['priya', 'Great, thank you!', 28],
  ]);
  conversation(demoCommunities.marketMinds, 'sam', false, [['sam', 'Could you share the slides from the last Q&A?', 2]]);
  conversation(demoCommunities.trailRunners, 'member', true, [
    ['member', 'When does the next group run start?', 50],
    ['creator', 'Saturday at 8, from the north trailhead.', 49],
  ]);
}
