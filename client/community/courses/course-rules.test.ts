import { CourseLessonItem, MemberCourse } from './course-records';
import {
  certificateDate,
  certificateMemberName,
  completesCourse,
  continueLesson,
  flatLessons,
  heroAction,
  lessonDurationText,
  resourceIcon,
  resourceSizeText,
  sectionsWithLessons,
  shareOnLinkedInAddress,
  shareOnXAddress,
  startLesson,
  totalDurationText,
  totalVideoSeconds,
  videoCount,
} from './course-rules';

const lesson = (id: string, sortOrder: number, extra: Partial<CourseLessonItem> = {}): CourseLessonItem => ({ id, title: id, sortOrder, ...extra });

function course(extra: Partial<MemberCourse> = {}): MemberCourse {
  return {
    id: 'c',
    title: 'Investing Basics',
    lessonGroups: [
      { id: 'empty', title: 'Coming soon', lessons: [] },
      { id: 'accounts', title: 'Accounts', lessons: [lesson('a3', 3), lesson('a1', 1), lesson('a2', 2)] },
      { id: 'funds', title: 'Index Funds', lessons: [lesson('f2', 2, { videoStatus: 3, videoDuration: 600 }), lesson('f1', 1)] },
    ],
    lessons: [lesson('l2', 2), lesson('l1', 1, { videoStatus: 2, videoDuration: 125 })],
    completedLessonIds: [],
    resources: [],
    ...extra,
  };
}

describe('walking through a course', () => {
  it('takes sections in order and each one by sortOrder, then the loose lessons by sortOrder', () => {
    expect(flatLessons(course()).map((item) => item.id)).toEqual(['a1', 'a2', 'a3', 'f1', 'f2', 'l1', 'l2']);
  });

  it('starts at the lowest sortOrder of the first section with lessons, whatever the delivered order', () => {
    expect(startLesson(course())?.id).toBe('a1');
    expect(startLesson(course({ lessonGroups: [] }))?.id).toBe('l1');
    expect(startLesson(course({ lessonGroups: [], lessons: [] }))).toBeUndefined();
  });

  it.each([
    [[], 'a1'],
    [['a1', 'a2'], 'a3'],
    [['a1', 'a2', 'a3', 'f1', 'f2'], 'l1'],
    [['a2', 'a3'], 'a1'],
    [['a1', 'a2', 'a3', 'f1', 'f2', 'l1', 'l2'], undefined],
  ])('continues after %j at %s', (completedLessonIds, expected) => {
    expect(continueLesson(course({ completedLessonIds }))?.id).toBe(expected);
  });

  it.each([
    [{ isCompleted: true, progressPercent: 100 }, 'completed'],
    [{ progressPercent: 40 }, 'continue'],
    [{ progressPercent: 0 }, 'start'],
    [{}, 'start'],
  ] as const)('shows the hero button for %j as %s', (extra, expected) => {
    expect(heroAction(course(extra))).toBe(expected);
  });

  it('shows no hero button without lessons', () => {
    expect(heroAction(course({ lessonGroups: [], lessons: [], isCompleted: true }))).toBeNull();
  });

  it('counts only sections with lessons, and only ready videos', () => {
    expect(sectionsWithLessons(course().lessonGroups).map((section) => section.id)).toEqual(['accounts', 'funds']);
    expect(videoCount(course())).toBe(1);
    expect(totalVideoSeconds(course())).toBe(725);
  });
});

describe('the course-completed dialog', () => {
  const flat = [
    { id: 'a', isCompleted: true },
    { id: 'b', isCompleted: false },
    { id: 'c', isCompleted: true },
  ];

  it.each([
    ['the last open lesson', flat, 'b', true],
    ['a lesson while another is open', flat, 'a', false],
    ['an unknown course', [], 'b', false],
    ['the only lesson', [{ id: 'b', isCompleted: false }], 'b', true],
  ])('opens when completing %s: %s', (_case, list, lessonId, expected) => {
    expect(completesCourse(list, lessonId)).toBe(expected);
  });
});

describe('course texts', () => {
  it.each([
    [3725, '1h 3m'],
    [59, '1 min'],
    [60, '1 min'],
    [61, '2 min'],
    [3600, '1h 0m'],
    [7199, '2h 0m'],
    [7201, '2h 1m'],
    [0, ''],
    [Number.NaN, ''],
  ])('a total of %s seconds reads %j', (seconds, expected) => {
    expect(totalDurationText(seconds)).toBe(expected);
  });

  it.each([
    [59.6, '1:00'],
    [59.4, '0:59'],
    [125, '2:05'],
    [null, '0:00'],
  ])('a row of %s seconds reads %s', (seconds, expected) => {
    expect(lessonDurationText(seconds)).toBe(expected);
  });

  it.each([
    ['application/pdf', '📄'],
    ['text/csv', '📊'],
    ['application/vnd.openxmlformats-officedocument.spreadsheetml.sheet', '📊'],
    ['application/vnd.ms-excel', '📊'],
    ['application/msword', '📝'],
    ['application/zip', '📦'],
    ['image/png', '🖼️'],
    ['audio/mpeg', '🎵'],
    ['video/mp4', '🎬'],
    ['application/vnd.ms-powerpoint', '📊'],
    ['application/octet-stream', '📎'],
    ['', '📎'],
  ])('shows %s as %s', (contentType, icon) => {
    expect(resourceIcon(contentType)).toBe(icon);
  });

  it.each([
    [500, '500 B'],
    [1023, '1023 B'],
    [1536, '1.5 KB'],
    [1_048_576, '1.0 MB'],
    [5 * 1_073_741_824, '5120.0 MB'],
    [0, '0 B'],
  ])('a resource of %s bytes reads %s', (bytes, text) => {
    expect(resourceSizeText(bytes)).toBe(text);
  });
});

describe('certificate details', () => {
  it.each([
    [{ firstName: 'Mia', lastName: 'Fischer' }, 'Mia Fischer'],
    [{ firstName: ' Mia ', lastName: '' }, 'Mia'],
    [{ firstName: '', lastName: '' }, 'Member'],
    [null, 'Member'],
  ])('names %j as %s', (user, name) => {
    expect(certificateMemberName(user)).toBe(name);
  });

  it('writes the date long in US English, and today for a missing or unreadable one', () => {
    const now = new Date(2027, 0, 1, 12);
    expect(certificateDate('2026-03-05T12:00:00Z', now)).toBe('March 5, 2026');
    expect(certificateDate(null, now)).toBe('January 1, 2027');
    expect(certificateDate('not a date', now)).toBe('January 1, 2027');
  });

  it('shares through the public pages of X and LinkedIn with the texts encoded', () => {
    const x = new URL(shareOnXAddress('I just completed "Yoga: Day 1 & 2"!', 'https://nestwick.com'));
    expect(x.origin).toBe('https://x.com');
    expect(x.searchParams.get('text')).toBe('I just completed "Yoga: Day 1 & 2"!');
    expect(x.searchParams.get('url')).toBe('https://nestwick.com');
    const linkedIn = new URL(shareOnLinkedInAddress('https://nestwick.com/app/community/c/course/k?x=1&y=2'));
    expect(linkedIn.searchParams.get('url')).toBe('https://nestwick.com/app/community/c/course/k?x=1&y=2');
  });
});
