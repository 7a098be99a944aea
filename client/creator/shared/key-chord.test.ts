import { isApplePlatform, keyChord } from './key-chord';

describe('keyChord', () => {
  it('says Ctrl+ elsewhere and the command sign on Apple systems', () => {
    expect(keyChord('Z', false)).toBe('Ctrl+Z');
    expect(keyChord('B', true)).toBe('⌘B');
  });

  it('tells Apple systems by their user agent', () => {
    expect(isApplePlatform({ userAgent: 'Mozilla/5.0 (Macintosh; Intel Mac OS X 14_0)' })).toBe(true);
    expect(isApplePlatform({ userAgent: 'Mozilla/5.0 (X11; Linux x86_64)' })).toBe(false);
    expect(isApplePlatform(undefined)).toBe(false);
  });
});
