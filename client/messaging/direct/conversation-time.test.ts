import { conversationTime } from './conversation-time';

describe('conversation list time', () => {
  const now = new Date('2026-05-20T12:00:00Z');
  it.each([
    ['no message', null, ''],
    ['30 seconds ago', '2026-05-20T11:59:30Z', 'now'],
    ['59 minutes ago', '2026-05-20T11:01:00Z', '59m'],
    ['5 hours ago', '2026-05-20T07:00:00Z', '5h'],
    ['6 days ago', '2026-05-14T12:00:00Z', '6d'],
  ] as const)('%s', (_label, at, text) => {
    expect(conversationTime(at, now)).toBe(text);
  });

  it('a week and more: the local month and day', () => {
    const at = '2026-05-01T12:00:00Z';
    expect(conversationTime(at, now)).toBe(new Date(at).toLocaleDateString(undefined, { month: 'short', day: 'numeric' }));
  });
});
