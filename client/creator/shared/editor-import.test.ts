import { importedHtml } from './editor-import';

describe('importedHtml', () => {
  const cases: ReadonlyArray<[string, string, string]> = [
    ['Markdown is converted', '  # Title\n\n- a\n- b  ', '<h1>Title</h1><ul><li>a</li><li>b</li></ul>'],
    ['HTML is taken as it is, trimmed', '  <p>Hello <b>there</b></p>  ', '<p>Hello <b>there</b></p>'],
    ['a single bold span stays as typed', '**bold**', '**bold**'],
  ];

  it.each(cases)('%s', (_, text, html) => {
    expect(importedHtml(text)).toBe(html);
  });
});
