import { markdownToHtml } from './markdown-to-html';

describe('markdownToHtml blocks', () => {
  const cases: ReadonlyArray<[string, string, string]> = [
    ['a paragraph', 'hello world', '<p>hello world</p>'],
    ['lines of one paragraph joined with blanks', 'one\ntwo\n  three', '<p>one two three</p>'],
    ['blank lines split paragraphs', 'one\n\n\ntwo', '<p>one</p><p>two</p>'],
    ['headings 1 to 6', '# a\n###### f', '<h1>a</h1><h6>f</h6>'],
    ['seven hashes are a paragraph', '####### g', '<p>####### g</p>'],
    ['a rule', '---', '<hr>'],
    ['rules of stars and underscores', '***\n___', '<hr><hr>'],
    ['a paragraph ends at a block line', 'text\n## Head', '<p>text</p><h2>Head</h2>'],
    ['a quote with line breaks', '> one\n>\n> two', '<blockquote><p>one<br><br>two</p></blockquote>'],
    ['a bullet list', '- a\n* b\n+ c', '<ul><li>a</li><li>b</li><li>c</li></ul>'],
    ['one blank line between items', '- a\n\n- b', '<ul><li>a</li><li>b</li></ul>'],
    ['two blank lines end the list', '- a\n\n\n- b', '<ul><li>a</li></ul><ul><li>b</li></ul>'],
    ['a numbered list', '1. a\n2. b\n\n3. c', '<ol><li>a</li><li>b</li><li>c</li></ol>'],
    ['a numbered list after a bullet list', '- a\n1. b', '<ul><li>a</li></ul><ol><li>b</li></ol>'],
    ['fenced code escaped and kept as typed', '```js\n<b>**x**</b>\n  indented\n```\nafter', '<pre><code>&lt;b&gt;**x**&lt;/b&gt;\n  indented</code></pre><p>after</p>'],
    ['an unclosed fence runs to the end', '```\ncode', '<pre><code>code</code></pre>'],
    ['Windows line ends', '# a\r\nb', '<h1>a</h1><p>b</p>'],
    ['raw HTML is text', '<script>alert(1)</script>', '<p>&lt;script&gt;alert(1)&lt;/script&gt;</p>'],
    ['an empty text', '', ''],
  ];

  it.each(cases)('%s', (_, markdown, html) => {
    expect(markdownToHtml(markdown)).toBe(html);
  });
});

describe('markdownToHtml inline', () => {
  const cases: ReadonlyArray<[string, string, string]> = [
    ['bold italic', '***both***', '<p><strong><em>both</em></strong></p>'],
    ['bold', '**bold**', '<p><strong>bold</strong></p>'],
    ['italic', '*it*', '<p><em>it</em></p>'],
    ['strikethrough', '~~gone~~', '<p><s>gone</s></p>'],
    ['underline', '__under__', '<p><u>under</u></p>'],
    ['single underscores stay', 'snake_case_name', '<p>snake_case_name</p>'],
    ['code keeps its stars', '`a *b* c`', '<p><code>a *b* c</code></p>'],
    ['code is escaped', '`<i>`', '<p><code>&lt;i&gt;</code></p>'],
    ['a link', '[docs](https://example.com/a?b=1&c=2)', '<p><a href="https://example.com/a?b=1&amp;c=2">docs</a></p>'],
    ['a link with formatted text', '[**go**](https://x.example)', '<p><a href="https://x.example"><strong>go</strong></a></p>'],
    ['stars in an address stay', '[a](https://x.example/*b*)', '<p><a href="https://x.example/*b*">a</a></p>'],
    ['a quote cannot leave the address', '[a](https://x.example/"onmouseover=alert(1))', '<p><a href="https://x.example/&quot;onmouseover=alert(1)">a</a></p>'],
    ['a script link is plain text', '[x](javascript:alert(1))', '<p>x</p>'],
    ['a script link in capitals is plain text', '[x](JavaScript:alert(1))', '<p>x</p>'],
    ['the other script scheme', '[x](vbscript:msgbox)', '<p>x</p>'],
    ['a data address is plain text', '[x](data:text/html;base64,PHNjcmlwdD4=)', '<p>x</p>'],
    ['a mail link stays', '[mail](mailto:a@b.example)', '<p><a href="mailto:a@b.example">mail</a></p>'],
    ['markup in a heading', '## A **b**', '<h2>A <strong>b</strong></h2>'],
    ['markup in list items', '- *a*\n- `b`', '<ul><li><em>a</em></li><li><code>b</code></li></ul>'],
    ['a forged marker is dropped', 'a\u00000\u0000b `c`', '<p>a0b <code>c</code></p>'],
  ];

  it.each(cases)('%s', (_, markdown, html) => {
    expect(markdownToHtml(markdown)).toBe(html);
  });
});
