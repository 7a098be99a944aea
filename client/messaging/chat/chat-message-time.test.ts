import { bannerSnippet, chatFileSize, chatMessageTime } from './chat-message-time';

describe('chat message texts', () => {
  const now = new Date(2026, 4, 10, 18, 0);
  it.each([
    ['today', new Date(2026, 4, 10, 15, 7), 'Today at 3:07 PM'],
    ['just after midnight', new Date(2026, 4, 10, 0, 5), 'Today at 12:05 AM'],
    ['yesterday', new Date(2026, 4, 9, 9, 15), 'Yesterday at 9:15 AM'],
    ['earlier', new Date(2026, 3, 2, 9, 15), '04/02/2026'],
  ])('%s', (_label, date, text) => {
    expect(chatMessageTime(date.toISOString(), now)).toBe(text);
  });

  it.each([
    [1023, '1023 B'],
    [1536, '1.5 KB'],
    [3 * 1048576 + 200000, '3.2 MB'],
  ])('%s bytes read %s', (bytes, text) => {
    expect(chatFileSize(bytes)).toBe(text);
  });

  it('cuts banner quotes after 80 characters', () => {
    expect([bannerSnippet('a'.repeat(80)), bannerSnippet('a'.repeat(81))]).toEqual(['a'.repeat(80), `${'a'.repeat(80)}...`]);
  });
});
