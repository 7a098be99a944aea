import { plainText } from './plain-text';

describe('plain text of stored HTML', () => {
  it.each([
    ['nothing', null, ''],
    ['markup removed, entities read', '<p>Bring <b>water</b> &amp; snacks</p>', 'Bring water & snacks'],
    ['blocks and breaks kept apart', '<p>Start</p><p>Finish<br>line</p><ul><li>one</li><li>two</li></ul>', 'Start Finish line one two'],
    ['scripts and styles dropped', '<style>p{}</style><script>alert(1)</script>Hi', 'Hi'],
    ['tags written as text stay text', '&lt;b&gt;bold&lt;/b&gt;', '<b>bold</b>'],
  ] as const)('%s', (_label, html, text) => {
    expect(plainText(html)).toBe(text);
  });
});
