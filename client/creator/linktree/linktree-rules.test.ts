import { moved, publicLinkAddress, withNewLink, withoutLink } from './linktree-rules';

const links = [
  { title: 'A', url: 'https://a.example.com', sortOrder: 0 },
  { title: 'B', url: 'https://b.example.com', sortOrder: 1 },
  { title: 'C', url: 'https://c.example.com', sortOrder: 2 },
];

describe('link page rules', () => {
  it('removing the middle of three renumbers the rest 0 and 1; moving swaps and renumbers; the ends stay', () => {
    expect(withoutLink(links, 1).map((link) => [link.title, link.sortOrder])).toEqual([
      ['A', 0],
      ['C', 1],
    ]);
    expect(moved(links, 2, -1).map((link) => [link.title, link.sortOrder])).toEqual([
      ['A', 0],
      ['C', 1],
      ['B', 2],
    ]);
    expect(moved(links, 0, -1)).toEqual(links);
  });

  it('a new link takes the largest sortOrder plus 1, or 1 for the first', () => {
    expect(withNewLink([]).at(-1)?.sortOrder).toBe(1);
    expect(withNewLink([{ title: 'x', url: 'https://x.example.com', sortOrder: 7 }]).at(-1)?.sortOrder).toBe(8);
  });

  it('the public page follows http, https and mailto only', () => {
    const cases: [string, string | null][] = [
      ['https://example.com/a', 'https://example.com/a'],
      ['mailto:caleb@example.com', 'mailto:caleb@example.com'],
      ['javascript:alert(1)', null],
      ['java\tscript:alert(1)', null],
      ['JAVASCRIPT:alert(1)', null],
      ['data:text/html,<b>x</b>', null],
      ['example.com', 'https://example.com'],
    ];
    for (const [address, href] of cases) expect(publicLinkAddress(address)).toBe(href);
  });
});
