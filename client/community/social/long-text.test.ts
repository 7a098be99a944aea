import { cutLongText } from './long-text';

describe('long text', () => {
  it.each([
    ['exactly 300 characters, whole', 'x'.repeat(300), 'x'.repeat(300), false],
    ['301 characters, cut with an ellipsis', 'x'.repeat(301), `${'x'.repeat(300)}…`, true],
    ['trailing white space before the cut dropped', `${'x'.repeat(297)}   and more`, `${'x'.repeat(297)}…`, true],
    ['300 emoji, whole though longer in code units', '🏃'.repeat(300), '🏃'.repeat(300), false],
    ['an emoji at the cut kept whole', `${'x'.repeat(299)}🏃🏃`, `${'x'.repeat(299)}🏃…`, true],
  ])('%s', (_label, text, shown, cut) => {
    expect(cutLongText(text)).toEqual({ text: shown, cut });
  });
});
