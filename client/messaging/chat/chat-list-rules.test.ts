import { applyLiveMessage, applyNewestPage, firstUnreadId, prependPage, startsBlock, toggleReactionLocally } from './chat-list-rules';
import { ChatMessage } from './chat-message';

function message(id: string, fields: Partial<ChatMessage> = {}): ChatMessage {
  return { id, chatRoomId: 'r', communityId: 'c', author: { userId: 'sam' }, content: id, createdAt: `2026-05-01T10:00:${id.slice(-2).padStart(2, '0')}Z`, reactions: [], ...fields };
}

const ids = (list: readonly ChatMessage[]) => list.map((shown) => shown.id);

describe('a live message on the shown list', () => {
  const mine = message('__optimistic_1', { author: { userId: 'me' }, content: 'hello', createdAt: '2026-05-01T10:00:59Z' });
  const shown = [message('m01'), message('m05'), mine];
  const pending = new Set([mine.id]);

  it.each([
    ['a new one goes in by time, before my pending one', message('m03'), ['m01', 'm03', 'm05', '__optimistic_1'], true],
    ["another member's arrival keeps my pending one", message('m09', { content: 'hello' }), ['m01', 'm05', 'm09', '__optimistic_1'], true],
    ['my own arrival replaces my pending one', message('m09', { author: { userId: 'me' }, content: 'hello' }), ['m01', 'm05', 'm09'], true],
    ['an edit of a message not shown is not added', message('m07', { editedAt: '2026-05-01T11:00:00Z' }), ['m01', 'm05', '__optimistic_1'], false],
    ['a deletion of a message not shown is not added', message('m07', { isDeleted: true }), ['m01', 'm05', '__optimistic_1'], false],
    ['a shown one is replaced in place', message('m05', { content: 'edited' }), ['m01', 'm05', '__optimistic_1'], false],
  ] as const)('%s', (_label, arriving, expected, added) => {
    const outcome = applyLiveMessage(shown, arriving, 'me', pending);
    expect([ids(outcome.list), outcome.added]).toEqual([expected, added]);
  });

  it('keeps a deleted shown message as a deleted row, with the fields it had', () => {
    const outcome = applyLiveMessage(shown, { ...message('m05'), isDeleted: true, content: '' }, 'me', pending);
    expect(outcome.list[1]).toMatchObject({ id: 'm05', isDeleted: true, content: '' });
  });
});

describe('the newest page fetched again', () => {
  it('applies edits and deletions, and puts missed messages in order', () => {
    const list = [message('m01'), message('m03'), message('m05')];
    const page = [message('m03', { isDeleted: true }), message('m04', { editedAt: 'x' }), message('m05', { content: 'edited' }), message('m06')];
    const outcome = applyNewestPage(list, page);
    expect(ids(outcome.list)).toEqual(['m01', 'm03', 'm04', 'm05', 'm06']);
    expect([outcome.list[1]!.isDeleted, outcome.list[3]!.content, outcome.replaced, outcome.added]).toEqual([true, 'edited', false, 2]);
  });

  it('replaces the list when the page no longer reaches the newest shown message', () => {
    const outcome = applyNewestPage([message('m01'), message('m02')], [message('m20'), message('m21')]);
    expect([ids(outcome.list), outcome.replaced]).toEqual([['m20', 'm21'], true]);
  });

  it('does not fill in older history than is shown', () => {
    const outcome = applyNewestPage([message('m05'), message('m06')], [message('m04'), message('m05'), message('m06')]);
    expect(ids(outcome.list)).toEqual(['m05', 'm06']);
  });

  it('does not double an older page that overlaps', () => {
    expect(ids(prependPage([message('m03'), message('m04')], [message('m02'), message('m03')]))).toEqual(['m02', 'm03', 'm04']);
  });
});

describe('reaction toggling', () => {
  it.each([
    ['adds an entry', [], [{ emoji: '👍', count: 1, userIds: ['me'] }]],
    ['joins an entry', [{ emoji: '👍', count: 1, userIds: ['sam'] }], [{ emoji: '👍', count: 2, userIds: ['sam', 'me'] }]],
    ['leaves an entry', [{ emoji: '👍', count: 2, userIds: ['sam', 'me'] }], [{ emoji: '👍', count: 1, userIds: ['sam'] }]],
    ['drops an emptied entry', [{ emoji: '👍', count: 1, userIds: ['me'] }], []],
  ])('%s', (_label, before, after) => {
    expect(toggleReactionLocally(before, '👍', 'me')).toEqual(after);
  });
});

describe('message blocks and the "NEW" mark', () => {
  const first = message('a', { createdAt: '2026-05-01T10:00:00Z' });
  it.each([
    ['the first message', undefined, message('b'), true],
    ['299 seconds later', first, message('b', { createdAt: '2026-05-01T10:04:59Z' }), false],
    ['301 seconds later', first, message('b', { createdAt: '2026-05-01T10:05:01Z' }), true],
    ['a reply', first, message('b', { createdAt: '2026-05-01T10:00:01Z', replyToMessageId: 'a' }), true],
    ['another author', first, message('b', { createdAt: '2026-05-01T10:00:01Z', author: { userId: 'mia' } }), true],
    ["the same member's bot", first, message('b', { createdAt: '2026-05-01T10:00:01Z', isBot: true }), true],
  ])('%s', (_label, previous, next, header) => {
    expect(startsBlock(previous, next)).toBe(header);
  });

  it('stands before the first message after the last read time, and nowhere without one', () => {
    const list = [message('m01'), message('m02'), message('m03')];
    expect([firstUnreadId(list, '2026-05-01T10:00:01Z'), firstUnreadId(list, '2026-05-01T10:00:03Z'), firstUnreadId(list, null)]).toEqual(['m02', null, null]);
  });
});
