import { pageAge, topBarAge } from './notification-age';
import { chatActivityEntry, directMessageEntry, inboxEntry, latinInitials, mentionEntry, shortMessage } from './live-notification-entries';
import { entryFromStored } from './stored-notification';

const NOW = new Date('2026-03-31T12:00:00Z');
const ago = (milliseconds: number) => new Date(NOW.getTime() - milliseconds).toISOString();
const SECOND = 1000;
const MINUTE = 60 * SECOND;
const HOUR = 60 * MINUTE;
const DAY = 24 * HOUR;

describe('notification ages', () => {
  it.each([
    [59 * SECOND, 'Just now', 'just now'],
    [MINUTE, '1m ago', '1m ago'],
    [59 * MINUTE, '59m ago', '59m ago'],
    [HOUR, '1h ago', '1h ago'],
    [23 * HOUR, '23h ago', '23h ago'],
    [DAY, 'Yesterday', '1d ago'],
    [DAY + 23 * HOUR, 'Yesterday', '1d ago'],
    [2 * DAY, '2d ago', '2d ago'],
    [29 * DAY, '29d ago', '29d ago'],
    [30 * DAY, 'Mar 1', '1mo ago'],
    [95 * DAY, 'Dec 26', '3mo ago'],
  ])('%i ms old: bell "%s", page "%s"', (age, bell, page) => {
    expect(topBarAge(ago(age), NOW)).toBe(bell);
    expect(pageAge(ago(age), NOW)).toBe(page);
  });
});

describe('live entries', () => {
  const room = {
    roomId: 'r1',
    roomName: 'general',
    communityId: 'c1',
    authorName: 'Élodie van Dijk',
    messageSnippet: 'hello there',
    timestamp: '2026-03-31T11:59:00Z',
  };
  const author = { userId: 'u2', firstName: 'Sam', lastName: 'Stone', profileImageUrl: 'https://img.test/sam.png', profileColor: '#123456' };

  it('cuts a message of 81 characters to 80 and "..."', () => {
    const text = 'x'.repeat(81);
    expect(shortMessage(text)).toBe(`${'x'.repeat(80)}...`);
    expect(shortMessage('x'.repeat(80))).toBe('x'.repeat(80));
  });

  it.each([
    [['Sam', 'Stone'], 'SS'],
    [['élodie', '3van'], 'ÉV'],
    [['', null], '?'],
    [['123', '李'], '?'],
  ] as const)('initials of %o are "%s"', (words, initials) => {
    expect(latinInitials(words)).toBe(initials);
  });

  it('builds chat activity and mention entries from the room event', () => {
    expect(chatActivityEntry(room)).toEqual({
      id: 'chat_r1',
      type: 'chat',
      title: '#general',
      message: 'Élodie van Dijk: hello there',
      avatarUrl: undefined,
      avatarColor: '#5865f2',
      avatarInitials: 'ÉV',
      timestamp: '2026-03-31T11:59:00Z',
      isUnread: true,
      data: { roomId: 'r1', communityId: 'c1' },
    });
    const mention = mentionEntry({ ...room, timestamp: null, messageId: 'm1' }, NOW);
    expect(mention).toMatchObject({
      id: `mention_r1_${NOW.getTime()}`,
      type: 'mention',
      title: '@Mentioned in #general',
      timestamp: NOW.toISOString(),
      data: { roomId: 'r1', communityId: 'c1', messageId: 'm1' },
    });
  });

  it('builds direct-message and inbox entries from the message', () => {
    const message = { id: 'm9', content: 'hi', createdAt: '2026-03-31T11:00:00Z', author, chatRoomId: 'inbox_c1_u2' };
    expect(directMessageEntry(message, 'conv-1')).toMatchObject({
      id: 'dm_m9',
      type: 'dm',
      title: 'Sam Stone',
      avatarUrl: 'https://img.test/sam.png',
      avatarInitials: 'SS',
      data: { roomId: 'conv-1', otherUser: author },
    });
    expect(directMessageEntry({ ...message, author: null }, 'conv-1').title).toBe('Unknown');
    expect(inboxEntry(message, false)).toMatchObject({ id: 'inbox_m9', type: 'inbox', title: 'Sam Stone', data: message });
    expect(inboxEntry(message, true).title).toBe('Sam Stone (Broadcast)');
  });

  it('maps a stored notification to an entry', () => {
    expect(
      entryFromStored({ id: 'n1', type: 'mention', title: 't', createdAt: '2026-03-31T11:00:00Z', isRead: false, roomId: 'r1', communityId: 'c1', messageId: 'm1' }),
    ).toMatchObject({ id: 'n1', timestamp: '2026-03-31T11:00:00Z', isUnread: true, data: { roomId: 'r1', communityId: 'c1', messageId: 'm1' } });
  });
});
