import { ChatMessage } from './chat-message';
import { linkPreviewView, messageImageSources, webAddress } from './chat-web-address';

const message = (fields: Partial<ChatMessage>): ChatMessage => ({
  id: 'm',
  chatRoomId: 'r',
  communityId: 'c',
  author: { userId: 'u' },
  content: '',
  createdAt: '2027-01-01T00:00:00Z',
  reactions: [],
  ...fields,
});

describe('stored addresses of a message', () => {
  it.each<[unknown, string | null]>([
    ['https://cdn.example.com/a.png', 'https://cdn.example.com/a.png'],
    ['  HTTP://example.com/f.pdf ', 'http://example.com/f.pdf'],
    ['javascript:alert(1)', null],
    ['data:image/svg+xml,<svg onload=alert(1)>', null],
    ['JaVaScRiPt:alert(1)', null],
    ['//evil.example/x', null],
    ['example.com/a.png', null],
    ['/uploads/a.png', null],
    ['https://', null],
    [42, null],
    [null, null],
  ])('%s -> %s', (value, expected) => {
    expect(webAddress(value)).toBe(expected);
  });

  it('keeps only the safe pictures, from the list or the single older field', () => {
    expect(messageImageSources(message({ imageUrls: ['https://a.io/1.png', 'javascript:x', 'data:image/png;base64,AA'] }))).toEqual(['https://a.io/1.png']);
    expect(messageImageSources(message({ imageUrl: 'https://a.io/old.png' }))).toEqual(['https://a.io/old.png']);
    expect(messageImageSources(message({ imageUrl: 'data:image/png;base64,AA' }))).toEqual([]);
  });

  it('shows an unsafe preview unlinked, with its texts as they came', () => {
    expect(linkPreviewView({ url: 'javascript:alert(1)', title: '<b>t</b>', imageUrl: 'data:x' })).toEqual({
      href: null,
      address: 'javascript:alert(1)',
      siteName: '',
      title: '<b>t</b>',
      description: '',
      imageSrc: null,
    });
    expect(linkPreviewView({ url: 'https://a.io/p', siteName: 'A', imageUrl: 'https://a.io/i.png' })).toMatchObject({ href: 'https://a.io/p', imageSrc: 'https://a.io/i.png' });
    expect(linkPreviewView({ url: '  ' })).toBeNull();
    expect(linkPreviewView(null)).toBeNull();
  });
});
