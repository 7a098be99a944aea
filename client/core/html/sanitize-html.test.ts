import { cleanStyle, sanitizeHtml } from './sanitize-html';

/** Everything an attacker could use, looked for in the cleaned markup as a browser would read it. */
function problemsIn(markup: string): string[] {
  const template = document.createElement('template');
  template.innerHTML = markup;
  const problems: string[] = [];
  for (const element of Array.from(template.content.querySelectorAll('*'))) {
    const tag = element.tagName.toLowerCase();
    if (['script', 'iframe', 'object', 'embed', 'base', 'meta', 'link', 'svg', 'math', 'form', 'style', 'frame', 'template', 'noscript'].includes(tag)) {
      problems.push(`element ${tag}`);
    }
    for (const attribute of Array.from(element.attributes)) {
      const name = attribute.name.toLowerCase();
      const value = attribute.value.replace(/[\u0000-\u0020]/g, '').toLowerCase();
      if (name.startsWith('on')) problems.push(`handler ${name}`);
      if (['srcset', 'formaction', 'xlink:href', 'action', 'srcdoc'].includes(name)) problems.push(`attribute ${name}`);
      if (/^(javascript|vbscript):/.test(value)) problems.push(`script address in ${name}`);
      if (value.startsWith('data:') && !(name === 'src' && value.startsWith('data:image/'))) problems.push(`data address in ${name}`);
      if (name === 'style' && /expression|url\(|@import|-moz-binding|behavior|javascript/i.test(attribute.value)) problems.push(`style ${attribute.value}`);
      if (name === 'http-equiv') problems.push('refresh');
    }
  }
  return problems;
}

describe('sanitizeHtml', () => {
  it.each([
    ['script', '<p>hi</p><script>alert(1)</script>'],
    ['script nested in markup', '<div><p><script>alert(1)</script></p></div>'],
    ['script split by a removed element', '<scr<script>ipt>alert(1)</script>'],
    ['handler', '<img src="x.png" onerror="alert(1)">'],
    ['handler in another case', '<p OnMouseOver="alert(1)">x</p>'],
    ['handler on body', '<body onload="alert(1)"><p>x</p></body>'],
    ['javascript link', '<a href="javascript:alert(1)">x</a>'],
    ['javascript link in mixed case', '<a href="JaVaScRiPt:alert(1)">x</a>'],
    ['javascript link with a tab', '<a href="java\tscript:alert(1)">x</a>'],
    ['javascript link with an encoded tab', '<a href="java&#9;script:alert(1)">x</a>'],
    ['javascript link with an encoded newline', '<a href="java&#10;script:alert(1)">x</a>'],
    ['javascript link with a control character', '<a href="&#1;javascript:alert(1)">x</a>'],
    ['javascript link entity-encoded', '<a href="&#106;&#97;&#118;&#97;&#115;&#99;&#114;&#105;&#112;&#116;&#58;alert(1)">x</a>'],
    ['javascript link with leading spaces', '<a href="   javascript:alert(1)">x</a>'],
    ['vbscript link', '<a href="VBScript:msgbox(1)">x</a>'],
    ['data link', '<a href="data:text/html,<script>alert(1)</script>">x</a>'],
    ['data image as a link', '<a href="data:image/png;base64,AAAA">x</a>'],
    ['data page as a frame', '<iframe src="data:text/html,hi"></iframe>'],
    ['data page as a picture', '<img src="data:text/html;base64,PHNjcmlwdD4=">'],
    ['srcset', '<img src="a.png" srcset="javascript:alert(1) 1x">'],
    ['poster', '<video poster="javascript:alert(1)"></video>'],
    ['formaction', '<form><button formaction="javascript:alert(1)">x</button></form>'],
    ['xlink:href', '<svg><a xlink:href="javascript:alert(1)"><text>x</text></a></svg>'],
    ['svg with script', '<svg><script>alert(1)</script></svg>'],
    ['svg onload', '<svg onload="alert(1)"></svg>'],
    ['math', '<math><mtext><table><mglyph><style><img src=x onerror=alert(1)></style></mglyph></table></mtext></math>'],
    ['iframe srcdoc', '<iframe srcdoc="<script>alert(1)</script>"></iframe>'],
    ['object', '<object data="x.swf"></object>'],
    ['embed', '<embed src="x.swf">'],
    ['base', '<base href="https://evil.example/">'],
    ['meta refresh', '<meta http-equiv="refresh" content="0;url=https://evil.example/">'],
    ['style element', '<style>body{display:none}</style><p>x</p>'],
    ['style expression', '<p style="width: expression(alert(1))">x</p>'],
    ['style url', '<p style="background: url(https://evil.example/track.png)">x</p>'],
    ['style url with spaces', '<p style="background: url (https://evil.example/t.png)">x</p>'],
    ['style CSS escape', '<p style="background: u\\72l(https://evil.example/t.png)">x</p>'],
    ['style comment splitting a word', '<p style="background: ur/**/l(https://evil.example/t.png)">x</p>'],
    ['style import', '<p style="@import \'https://evil.example/x.css\'; color: red">x</p>'],
    ['style binding', '<p style="-moz-binding: url(x.xml#x)">x</p>'],
    ['style behaviour', '<p style="behavior: url(x.htc)">x</p>'],
    ['noscript mutation', '<noscript><p title="</noscript><img src=x onerror=alert(1)>"></noscript>'],
    ['template mutation', '<template><img src=x onerror=alert(1)></template>'],
    ['comment mutation', '<!--<img src="--><img src=x onerror=alert(1)//">'],
    ['form controls', '<form action="https://evil.example"><input name="password"><button>Go</button></form>'],
  ])('%s leaves nothing that runs or leaves the app', (_vector, markup) => {
    const cleaned = sanitizeHtml(markup);
    expect(problemsIn(cleaned)).toEqual([]);
    expect(cleaned).not.toMatch(/alert\(1\)"?\s*>/);
  });

  it.each([
    ['a table', '<table><thead><tr><th>A</th></tr></thead><tbody><tr><td>1</td></tr></tbody></table>'],
    ['an https picture', '<img src="https://cdn.example/a.png" alt="chart">'],
    ['an inline PNG', '<img src="data:image/png;base64,iVBORw0KGgo=" alt="dot">'],
    ['headings, lists and emphasis', '<h2>Title</h2><ul><li><strong>one</strong></li><li><em>two</em></li></ul>'],
    ['a plain style', '<p style="color: red; text-align: center;">x</p>'],
  ])('keeps %s', (_label, markup) => {
    expect(sanitizeHtml(markup)).toBe(markup);
  });

  it('opens outside links in a new window without the app as opener, and keeps in-app links as they are', () => {
    const cleaned = sanitizeHtml('<a href="https://example.com/x">out</a> <a href="/app/community/1" target="_top">in</a>');
    expect(cleaned).toBe('<a href="https://example.com/x" target="_blank" rel="noopener noreferrer">out</a> <a href="/app/community/1">in</a>');
  });

  it('removes the forbidden elements together with their content', () => {
    expect(sanitizeHtml('<p>keep</p><form><p>inside a form</p></form><select><option>x</option></select>')).toBe('<p>keep</p>');
  });

  it.each([
    ['color: red; background: url(x.png)', 'color: red; background:'],
    ['width: expression(alert(1)); color: blue', 'width: alert(1)); color: blue'],
    ['u\\72l(x)', null],
    ['url(x)', null],
  ])('the style %s becomes %s', (style, cleaned) => {
    expect(cleanStyle(style)).toBe(cleaned);
  });

  it('keeps a privacy-enhanced video player with only its size and full-screen permission, fenced in', () => {
    const kept = sanitizeHtml(
      '<div data-youtube-video=""><iframe src="https://www.youtube-nocookie.com/embed/dQw4w9WgXcQ?start=30" width="640" height="360" allowfullscreen="true" allow="autoplay; camera" onload="alert(1)" style="position:fixed" name="x"></iframe></div>',
    );
    const frame = new DOMParser().parseFromString(kept, 'text/html').querySelector('iframe')!;
    expect(Object.fromEntries(Array.from(frame.attributes).map((attribute) => [attribute.name, attribute.value]))).toEqual({
      src: 'https://www.youtube-nocookie.com/embed/dQw4w9WgXcQ?start=30',
      width: '640',
      height: '360',
      allowfullscreen: 'true',
      sandbox: 'allow-scripts allow-same-origin allow-presentation allow-popups',
      referrerpolicy: 'strict-origin-when-cross-origin',
    });
  });

  it.each([
    ['another host', '<iframe src="https://evil.example/embed/dQw4w9WgXcQ"></iframe>'],
    ['the tracking host', '<iframe src="https://www.youtube.com/embed/dQw4w9WgXcQ"></iframe>'],
    ['a look-alike host', '<iframe src="https://www.youtube-nocookie.com.evil.example/embed/dQw4w9WgXcQ"></iframe>'],
    ['plain http', '<iframe src="http://www.youtube-nocookie.com/embed/dQw4w9WgXcQ"></iframe>'],
    ['no video id', '<iframe src="https://www.youtube-nocookie.com/embed/"></iframe>'],
    ['a path beyond the id', '<iframe src="https://www.youtube-nocookie.com/embed/dQw4w9WgXcQ/../../evil"></iframe>'],
    ['inline document', '<iframe srcdoc="<script>alert(1)</script>" src="https://www.youtube-nocookie.com/embed/dQw4w9WgXcQ"></iframe>'],
    ['no address', '<iframe></iframe>'],
    ['script address', '<iframe src="javascript:alert(1)"></iframe>'],
  ])('drops a frame of %s', (_, markup) => {
    const cleaned = sanitizeHtml(`<p>before</p>${markup}`);
    const frames = new DOMParser().parseFromString(cleaned, 'text/html').querySelectorAll('iframe');
    if (markup.includes('srcdoc')) {
      // The player may stay, but never with an inline document.
      expect(Array.from(frames).some((frame) => frame.hasAttribute('srcdoc'))).toBe(false);
    } else {
      expect(frames).toHaveLength(0);
    }
    expect(cleaned).toContain('<p>before</p>');
  });

  it('gives an empty text for no body', () => {
    expect(sanitizeHtml(null)).toBe('');
    expect(sanitizeHtml(undefined)).toBe('');
  });
});
