import { NotificationEntry } from './notification-entry';
import { clickReads, inboxCommunityId, notificationDestination, ShellPlace } from './notification-destination';

const member: ShellPlace = { adminMode: false, currentCommunityId: 'current' };
const entry = (type: string, data?: NotificationEntry['data']): NotificationEntry => ({ id: 'e', type, title: 't', isUnread: true, data });

describe('where a notification click leads', () => {
  it.each([
    ['a live direct message', entry('dm', { roomId: 'conv', otherUser: { userId: 'u2' } }), member, { kind: 'conversation', conversationId: 'conv', otherUserId: 'u2' }],
    ['a stored direct message', entry('dm', { roomId: 'conv' }), member, { kind: 'conversation', conversationId: 'conv', otherUserId: null }],
    ['room activity', entry('chat', { roomId: 'r', communityId: 'c' }), member, { kind: 'room', roomId: 'r', communityId: 'c', messageId: null }],
    ['a mention', entry('mention', { roomId: 'r', communityId: 'c', messageId: 'm' }), member, { kind: 'room', roomId: 'r', communityId: 'c', messageId: 'm' }],
    ['inbox in admin mode', entry('inbox', { communityId: 'c' }), { adminMode: true, currentCommunityId: null }, { kind: 'address', url: '/app/admin/inbox' }],
    ['inbox with a community id', entry('inbox', { communityId: 'c', chatRoomId: 'inbox_x_u' }), member, { kind: 'address', url: '/app/community/c/inbox' }],
    ['inbox named by its channel only', entry('inbox', { chatRoomId: 'inbox_abc' }), member, { kind: 'address', url: '/app/community/abc/inbox' }],
    ['inbox without either', entry('inbox', {}), member, { kind: 'address', url: '/app/community/current/inbox' }],
    ['inbox with nothing current', entry('inbox', {}), { adminMode: false, currentCommunityId: null }, { kind: 'none' }],
    ['an entry without data', entry('mention'), member, { kind: 'none' }],
    ['another type', entry('system', { roomId: 'r' }), member, { kind: 'none' }],
  ] as const)('%s', (_, clicked, place, destination) => {
    expect(notificationDestination(clicked, place)).toEqual(destination);
  });

  it.each([
    ['inbox_c1_u1', 'c1'],
    ['inbox_abc', 'abc'],
    ['inbox', null],
    [null, null],
  ])('the community of channel %s is %s', (channel, id) => {
    expect(inboxCommunityId(channel)).toBe(id);
  });

  // Entries that lead nowhere (no room, no community) are still read once clicked.
  it.each([
    ['room activity without a room', entry('chat', {}), { inList: true, onServer: false }],
    ['a mention without a room', entry('mention', { communityId: 'c' }), { inList: true, onServer: true }],
    ['inbox with nothing current', entry('inbox', {}), { inList: true, onServer: false }],
    ['a direct message (read when its conversation opens)', entry('dm', { roomId: 'conv' }), { inList: false, onServer: false }],
    ['a mention without data', entry('mention'), { inList: false, onServer: false }],
    ['another type', entry('system', { roomId: 'r' }), { inList: false, onServer: false }],
  ] as const)('a click on %s reads it: %o', (_, clicked, reads) => {
    expect(clickReads(clicked)).toEqual(reads);
  });
});
