import { localDateValue, localTimeValue } from '../../core/display/local-date-time';
import { postSaveProblem, postWordCount, readTimeText, scheduledMoment } from './post-editor-rules';

describe('post editor rules', () => {
  it.each([
    ['', 0],
    ['<p></p>', 0],
    ['<p>One&nbsp;two</p><p>three</p>', 3],
    ['<h2>Title</h2><ul><li>a</li><li>b c</li></ul>', 4],
    ['<p>  spaced\n\tout  </p>', 2],
  ])('%j has %s words', (html, words) => expect(postWordCount(html)).toBe(words));

  it.each([
    [0, '1 min read'],
    [200, '1 min read'],
    [201, '2 min read'],
    [1000, '5 min read'],
  ])('%s words read in %s', (words, text) => expect(readTimeText(words)).toBe(text));

  it('reads the scheduler as local time and gives it back as the same inputs', () => {
    const moment = scheduledMoment('2027-03-28', '02:30')!;
    expect([moment.getFullYear(), moment.getMonth(), moment.getDate(), moment.getMinutes()]).toEqual([2027, 2, 28, 30]);
    const local = new Date(2027, 0, 5, 9, 5);
    expect([localDateValue(local), localTimeValue(local)]).toEqual(['2027-01-05', '09:05']);
    expect(scheduledMoment('', '10:00')).toBeNull();
    expect(scheduledMoment('2027-01-05', '')).toBeNull();
  });

  it.each([
    ['  ', true, null, 'Title is required'],
    ['Notes', null, null, 'Please select an access level'],
    ['Notes', false, 0.49, 'One-time purchase price must be at least $0.50'],
    ['Notes', false, 0, 'One-time purchase price must be at least $0.50'],
    ['Notes', false, Number.NaN, 'One-time purchase price must be at least $0.50'],
    ['Notes', false, 0.5, null],
    ['Notes', true, null, null],
  ])('title %j, free %s, price %s: %s', (title, isFree, price, problem) => expect(postSaveProblem(title, isFree, price)).toBe(problem));
});
