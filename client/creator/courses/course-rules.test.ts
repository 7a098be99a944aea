import { courseSaveProblem, heroColourPickerValue, heroColourShown, HERO_COLOUR_PRESETS, lessonCountText, lessonDurationText, lessonSaveProblem, lessonVideoText } from './course-editor-rules';
import { resourceIcon, resourceSizeText } from './resource-file-rules';

describe('course rules', () => {
  it.each([
    [0, '0 B'],
    [1023, '1023 B'],
    [1024, '1.0 KB'],
    [1536, '1.5 KB'],
    [1048575, '1024.0 KB'],
    [1048576, '1.0 MB'],
    [52428800, '50.0 MB'],
    [null, '0 B'],
  ])('%s bytes read %s', (bytes, text) => {
    expect(resourceSizeText(bytes)).toBe(text);
  });

  it.each([
    ['application/pdf', '📄'],
    ['text/csv', '📊'],
    ['application/vnd.openxmlformats-officedocument.spreadsheetml.sheet', '📊'],
    ['application/msword', '📝'],
    ['application/vnd.openxmlformats-officedocument.wordprocessingml.document', '📝'],
    ['application/zip', '📦'],
    ['application/x-7z-compressed', '📦'],
    ['image/png', '🖼️'],
    ['audio/mpeg', '🎵'],
    ['video/mp4', '🎬'],
    ['application/vnd.ms-powerpoint', '📊'],
    // "presentationml.presentation" is also a "document" in Office's naming, and that family comes first.
    ['application/vnd.openxmlformats-officedocument.presentationml.presentation', '📝'],
    ['text/plain', '📎'],
    [null, '📎'],
  ])('%s shows %s', (type, icon) => {
    expect(resourceIcon(type)).toBe(icon);
  });

  it('offers fifteen header colours, the default first', () => {
    expect(HERO_COLOUR_PRESETS).toHaveLength(15);
    expect(HERO_COLOUR_PRESETS[0]).toBe('#5865f2');
    expect(HERO_COLOUR_PRESETS.at(-1)).toBe('#064e3b');
  });

  it.each([
    ['#ec4899', '#ec4899', '#ec4899'],
    ['#abc', '#abc', '#aabbcc'],
    ['#zzz', '#5865f2', '#5865f2'],
    ['', '#5865f2', '#5865f2'],
  ])('a typed colour %s shows as %s (picker %s)', (typed, shown, picker) => {
    expect(heroColourShown(typed)).toBe(shown);
    expect(heroColourPickerValue(typed)).toBe(picker);
  });

  it.each<[string, boolean | null, number | null, string, string | null]>([
    ['   ', true, null, '', 'Course title is required'],
    ['Options 101', null, null, '', 'Please select an access level'],
    ['Options 101', true, 0.49, '', 'One-time purchase price must be at least $0.50'],
    ['Options 101', true, 0.5, '', null],
    ['Options 101', false, null, '#zzz', 'Hero color must be a hex color such as #5865f2'],
    ['Options 101', false, null, '#1e3a5f', null],
  ])('saving %j checks in order', (title, isFree, price, colour, problem) => {
    expect(courseSaveProblem(title, isFree, price, colour)).toBe(problem);
  });

  it('a lesson needs a title', () => {
    expect(lessonSaveProblem(' ')).toBe('Lesson title is required');
    expect(lessonSaveProblem('Reading candles')).toBeNull();
  });

  it('lesson rows read their count, video state and length', () => {
    expect([lessonCountText(0), lessonCountText(1), lessonCountText(2)]).toEqual(['0 lessons', '1 lesson', '2 lessons']);
    expect([0, 1, 2, 3, 4, 9].map(lessonVideoText)).toEqual(['', 'Uploading', 'Processing', '✓ Ready', 'Error', '']);
    expect([lessonDurationText(125), lessonDurationText(null), lessonDurationText(0)]).toEqual(['2:05', '', '']);
  });
});
