import { safeLink } from './safe-link';

describe('typed web addresses', () => {
  it.each([
    ['https://example.com', 'https://example.com'],
    ['http://example.com/a?b=1#c', 'http://example.com/a?b=1#c'],
    ['HTTPS://Example.com/', 'https://example.com/'],
    ['example.com', 'https://example.com'],
    ['  www.example.com/path  ', 'https://www.example.com/path'],
    ['example.com:8080/x', 'https://example.com:8080/x'],
    ['javascript:alert(1)', null],
    ['JavaScript:alert(document.cookie)', null],
    ['data:text/html,<script>alert(1)</script>', null],
    ['mailto:someone@example.com', null],
    ['ftp://example.com', null],
    ['//evil.example.com', null],
    ['not an address', null],
    ['none', null],
    ['', null],
    [null, null],
    ['https://', null],
  ])('%s → %s', (typed, link) => {
    expect(safeLink(typed)).toBe(link);
  });
});
