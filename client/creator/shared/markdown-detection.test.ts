import { looksLikeMarkdown, markdownScore } from './markdown-detection';

describe('markdownScore', () => {
  const cases: ReadonlyArray<[string, string, number]> = [
    ['a single bold span', '**bold**', 1],
    ['plain prose', 'Just a sentence, nothing more.', 0],
    ['a heading', '## Title', 1],
    ['seven hashes are no heading', '####### Title', 0],
    ['a hash without a blank', '#hashtag', 0],
    ['a bullet of each kind', '- a\n* b\n+ c', 3],
    ['a numbered line', '12. twelfth', 1],
    ['a quote', '> quoted', 1],
    ['a lone quote marker', '>', 0],
    ['rules of each kind', '---\n***\n___', 3],
    ['a mixed rule is no rule', '-*-', 0],
    ['indented lines are trimmed first', '   - item', 1],
    ['a fence line scores two', '```\ncode', 2],
    ['both fences score', '```\ncode\n```', 4],
    ['emphasis', 'an *emphasised* word', 1],
    ['strikethrough', 'a ~~gone~~ word', 1],
    ['inline code', 'run `npm ci`', 1],
    ['a link', 'see [docs](https://example.com)', 1],
    ['inline kinds count once each', '**a** **b** **c**', 1],
    ['bold and emphasis', '**a** and *b*', 2],
    ['a heading and a link', '# Title\n[a](b)', 2],
  ];

  it.each(cases)('%s', (_, text, score) => {
    expect(markdownScore(text)).toBe(score);
  });
});

describe('looksLikeMarkdown', () => {
  const cases: ReadonlyArray<[string, boolean]> = [
    ['**bold**', false],
    ['plain text', false],
    ['- one\n- two', true],
    ['# Title\nbody', false],
    ['# Title\n**bold** body', true],
    ['```\nx', true],
    ['', false],
  ];

  it.each(cases)('%j is Markdown: %s', (text, expected) => {
    expect(looksLikeMarkdown(text)).toBe(expected);
  });
});
