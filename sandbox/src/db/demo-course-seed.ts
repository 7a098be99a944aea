import type { DemoSocialContext } from './demo-social-seed.js';
import { demoCourseResourceId, demoCourses, demoLessonId, demoMediaPath, demoPlaybackIds, demoSectionId } from './demo-ids.js';
import { CourseStore } from '../courses/course-store.js';
import { LessonCompletionStore } from '../courses/lesson-completion-store.js';
import { generatedFileSize, generatedMediaPath } from '../media/generated-media.js';
import { VideoStatus } from '../media/video-status.js';

interface DemoResource {
  id: string;
  fileName: string;
  contentType: string;
  /** a file the sandbox generates (generated-media) */
  generated: string;
}

interface DemoLesson {
  /** the editor's number; the lesson's id is the course's first lesson number + sortOrder - 1 */
  sortOrder: number;
  title: string;
  content: string;
  seconds?: number;
  /** a ready video */
  playbackId?: string;
  resources?: DemoResource[];
}

interface DemoCourse {
  id: string;
  /** demoLessonId of the lesson with sortOrder 1 */
  firstLesson: number;
  /** person key of the creator; the author shown unless a name is stored */
  createdBy: string;
  createdByName?: string;
  instructorName?: string;
  thumbnail?: string;
  /** sections in order, their lessons in delivery order */
  sections: { id: string; title: string; lessons: DemoLesson[] }[];
  /** lessons outside any section, in delivery order */
  looseLessons: DemoLesson[];
  resources?: DemoResource[];
  /** lessons (by sortOrder) a person completed, one a day, the last `lastDaysAgo` days ago */
  completions?: { person: string; sortOrders: number[]; lastDaysAgo: number }[];
}

const html = (...paragraphs: string[]) => paragraphs.map((text) => (text.startsWith('<') ? text : `<p>${text}</p>`)).join('\n');

/** A plain lesson of a longer course: a heading, one paragraph, a short list. */
const lesson = (sortOrder: number, title: string, summary: string, points: string[]): DemoLesson => ({
  sortOrder,
  title,
  content: html(`<h2>${title}</h2>`, summary, `<ul>${points.map((point) => `<li>${point}</li>`).join('')}</ul>`),
});

const courses: DemoCourse[] = [
  {
    id: demoCourses.investingBasics,
    firstLesson: 1,
    createdBy: 'creator',
    instructorName: 'Dana Whitfield',
    // Delivered 3, 1, 2 in "Accounts": the editor's numbers and the delivery order differ on purpose.
    sections: [
      {
        id: demoSectionId(1),
        title: 'Accounts',
        lessons: [
          {
            sortOrder: 3,
            title: 'Opening Your First Account',
            seconds: 475,
            content: html(
              '<h2>Opening your first account</h2>',
              'You need an ID, your tax number and a bank account to fund it. The application takes about ten minutes.',
              '<ol><li>Pick a low-cost broker.</li><li>Choose the account type from the last lesson.</li><li>Set up a monthly transfer.</li></ol>',
            ),
          },
          {
            sortOrder: 1,
            title: 'Why Invest at All',
            seconds: 540,
            content: html(
              '<h2>Why invest at all?</h2>',
              'Cash loses value to inflation every year. Owning a small slice of many companies lets your savings grow with the economy.',
              '<blockquote>Time in the market beats timing the market.</blockquote>',
            ),
          },
          {
            sortOrder: 2,
            title: 'Retirement and Brokerage Accounts',
            seconds: 610,
            content: html(
              '<h2>Retirement and brokerage accounts</h2>',
              'Retirement accounts save tax but lock the money away until later; a brokerage account is open at any time.',
              '<table><thead><tr><th>Account</th><th>Tax</th><th>Access</th></tr></thead><tbody><tr><td>Retirement</td><td>deferred</td><td>at retirement</td></tr><tr><td>Brokerage</td><td>yearly</td><td>any time</td></tr></tbody></table>',
            ),
          },
        ],
      },
      {
        id: demoSectionId(2),
        title: 'Index Funds',
        lessons: [
          {
            sortOrder: 4,
            title: 'What an Index Fund Holds',
            seconds: 905,
            playbackId: demoPlaybackIds.indexFundLesson,
            content: html(
              '<h2>What an index fund holds</h2>',
              'An index fund buys every company of an index in proportion to its size, so <strong>one purchase spreads your money over hundreds of companies</strong>.',
              'Watch the video, then look up the top ten holdings of a total-market fund.',
            ),
          },
          {
            sortOrder: 5,
            title: 'Costs and Tracking Error',
            seconds: 720,
            content: html(
              '<h2>Costs and tracking error</h2>',
              'A fee of 1 % a year takes almost a quarter of your returns over thirty years. Broad index funds cost 0.03 % to 0.10 %.',
              '<ul><li>Expense ratio: the yearly fee.</li><li>Tracking error: how far the fund strays from its index.</li></ul>',
            ),
          },
        ],
      },
    ],
    looseLessons: [
      {
        sortOrder: 6,
        title: 'Your First Portfolio',
        seconds: 475,
        content: html(
          '<h2>Your first portfolio</h2>',
          'Three funds are enough: home-market stocks, world stocks and bonds. Fill in the tracker below every month.',
          'More ideas in <a href="https://www.example.org/three-fund-portfolio">the three-fund portfolio guide</a>.',
        ),
        resources: [{ id: demoCourseResourceId(3), fileName: 'Portfolio Tracker.csv', contentType: 'text/csv', generated: 'portfolio-tracker.csv' }],
      },
    ],
    resources: [
      { id: demoCourseResourceId(1), fileName: 'Investing Basics Workbook.pdf', contentType: 'application/pdf', generated: 'investing-basics-workbook.pdf' },
      { id: demoCourseResourceId(2), fileName: 'Fund Comparison.csv', contentType: 'text/csv', generated: 'fund-comparison.csv' },
    ],
    completions: [{ person: 'member', sortOrders: [1, 2, 3, 4, 5, 6], lastDaysAgo: 15 }],
  },
  {
    id: demoCourses.readingFinancialStatements,
    firstLesson: 7,
    createdBy: 'creator',
    createdByName: 'Market Minds Research',
    sections: [
      {
        id: demoSectionId(3),
        title: 'The Income Statement',
        lessons: [
          lesson(1, 'Revenue and Cost of Sales', 'Start at the top line: what the company sold and what it cost to make.', ['Revenue', 'Gross margin']),
          lesson(2, 'Operating Expenses', 'Research, sales and administration come out before operating profit.', ['Operating margin', 'One-off charges']),
          lesson(3, 'Earnings per Share', 'Net income divided by the shares outstanding, diluted or not.', ['Basic EPS', 'Diluted EPS']),
        ],
      },
      {
        id: demoSectionId(4),
        title: 'The Balance Sheet',
        lessons: [
          lesson(4, 'Assets', 'What the company owns, from cash to factories.', ['Current assets', 'Goodwill']),
          lesson(5, 'Liabilities', 'What it owes, and when it falls due.', ['Debt maturities', 'Leases']),
          lesson(6, "Shareholders' Equity", 'What is left for the owners.', ['Book value', 'Buybacks']),
        ],
      },
      {
        id: demoSectionId(5),
        title: 'The Cash Flow Statement',
        lessons: [
          lesson(7, 'Operating Cash Flow', 'Profit adjusted for what did not move cash.', ['Working capital', 'Depreciation']),
          lesson(8, 'Investing and Financing', 'Capital spending, acquisitions, debt and dividends.', ['Capital expenditure', 'Dividends paid']),
          lesson(9, 'Free Cash Flow', 'The cash a business could hand back to its owners.', ['Free cash flow yield', 'Cash conversion']),
        ],
      },
    ],
    looseLessons: [],
  },
  {
    id: demoCourses.pixelArtWeekend,
    firstLesson: 16,
    createdBy: 'creator',
    sections: [],
    looseLessons: [
      lesson(1, 'Picking a Palette', 'Eight colours are plenty; pick them before you draw a single pixel.', ['Hue shifting', 'Contrast']),
      lesson(2, 'Your First 16×16 Sprite', 'Block in the silhouette first, then the details.', ['Silhouette', 'Readability']),
      lesson(3, 'Shading with Three Tones', 'A base, a shadow and a highlight give any shape volume.', ['Light direction', 'Avoiding pillow shading']),
      lesson(4, 'Outlines and Anti-aliasing', 'Clean lines by hand, one pixel at a time.', ['Selective outlines', 'Jaggies']),
      lesson(5, 'Animating a Walk Cycle', 'Four frames make a walk; eight make it smooth.', ['Contact and passing poses', 'Timing']),
    ],
  },
  {
    id: demoCourses.firstUltraPlan,
    firstLesson: 21,
    createdBy: 'nora',
    instructorName: 'Nora Quinn',
    thumbnail: 'ridge-30k.svg',
    sections: [
      {
        id: demoSectionId(6),
        title: 'Base',
        lessons: [
          lesson(1, 'Week 1: Finding Your Easy Pace', 'Run slow enough to talk in full sentences.', ['Heart-rate zones', 'Four runs this week']),
          lesson(2, 'Week 2: Time on Feet', 'Count hours, not kilometres.', ['Long run of 90 minutes', 'Walking breaks']),
          lesson(3, 'Week 3: Hills Without Heroics', 'Power-hike the steep bits and save your legs.', ['Hiking technique', 'Poles or not']),
          lesson(4, 'Week 4: Your First Recovery Week', 'Cut the volume by a third and let the training sink in.', ['Sleep', 'Easy mobility']),
        ],
      },
      {
        id: demoSectionId(7),
        title: 'Build',
        lessons: [
          lesson(5, 'Week 5: Back-to-Back Long Runs', 'Two long days in a row teach tired legs to keep going.', ['Saturday and Sunday', 'Pacing the second day']),
          lesson(6, 'Week 6: Fuelling on the Move', 'Sixty grams of carbohydrate an hour, practised in training.', ['Gels and real food', 'Drinking to thirst']),
          lesson(7, 'Week 7: Technical Descents', 'Quick feet and eyes three steps ahead.', ['Cadence', 'Arms for balance']),
          lesson(8, 'Week 8: Recovery and Review', 'A lighter week and a look back at your log.', ['What worked', 'Niggles to watch']),
        ],
      },
      {
        id: demoSectionId(8),
        title: 'Peak',
        lessons: [
          lesson(9, 'Week 9: The Biggest Week', 'The most time on feet of the whole plan.', ['Five-hour long run', 'Eat more']),
          lesson(10, 'Week 10: Night Running', 'Headlamps, cold and a slower world.', ['Lumens', 'Layering']),
          lesson(11, 'Week 11: Race-Pace Rehearsal', 'Run a long section of the course at race effort with race food.', ['Race kit', 'Aid-station routine']),
          lesson(12, 'Week 12: Gear Check', 'Nothing new on race day: test every item now.', ['Mandatory kit', 'Blister care']),
        ],
      },
      {
        id: demoSectionId(9),
        title: 'Taper and Race',
        lessons: [
          lesson(13, 'Week 13: Starting the Taper', 'Volume down, a little intensity kept.', ['Fewer kilometres', 'Short strides']),
          lesson(14, 'Week 14: Sharpening', 'Feel fresh without losing fitness.', ['Short hills', 'Extra sleep']),
          lesson(15, 'Week 15: Race Week Plan', 'Travel, food and the drop bags, all written down.', ['Checklist', 'Carb loading']),
          lesson(16, 'Week 16: Race Day', 'Start slower than you think and keep eating.', ['The first ten kilometres', 'The last ten']),
        ],
      },
    ],
    looseLessons: [],
    // sortOrder 4 is left open: Continue takes Mia there (demoLessons.ultraFirstIncomplete).
    completions: [{ person: 'member', sortOrders: [1, 2, 3, 5, 6], lastDaysAgo: 2 }],
  },
];

/** The demo courses' authors, sections, lessons, downloads and the completions of the demo people. */
export function seedDemoCourses({ db, personId, hoursFromNow, mediaBaseUrl }: DemoSocialContext): void {
  const publicUrl = mediaBaseUrl.slice(0, -demoMediaPath.length);
  const store = new CourseStore(db);
  const completions = new LessonCompletionStore(db);
  const setAuthor = db.prepare('UPDATE courses SET created_by = ?, created_by_name = ?, instructor_name = ?, thumbnail_url = ? WHERE id = ?');

  for (const course of courses) {
    setAuthor.run(personId(course.createdBy), course.createdByName ?? null, course.instructorName ?? null, course.thumbnail ? `${mediaBaseUrl}/${course.thumbnail}` : null, course.id);
    const lessonId = (sortOrder: number) => demoLessonId(course.firstLesson + sortOrder - 1);
    const addResources = (resources: DemoResource[], lessonOf: string | null) =>
      resources.forEach((resource, position) =>
        store.insertResource({
          id: resource.id,
          courseId: course.id,
          lessonId: lessonOf,
          fileName: resource.fileName,
          fileUrl: `${publicUrl}${generatedMediaPath}/${resource.generated}`,
          fileSize: generatedFileSize(resource.generated),
          contentType: resource.contentType,
          position,
        }),
      );

    let position = 0;
    const addLesson = (item: DemoLesson, sectionId: string | null) => {
      const id = store.insertLesson({
        id: lessonId(item.sortOrder),
        courseId: course.id,
        sectionId,
        title: item.title,
        content: item.content,
        sortOrder: item.sortOrder,
        position: position++,
        videoStatus: item.playbackId ? VideoStatus.Ready : VideoStatus.None,
        durationSeconds: item.seconds ?? null,
        muxPlaybackId: item.playbackId ?? null,
      });
      addResources(item.resources ?? [], id);
    };
    course.sections.forEach((section, order) => {
      store.insertSection({ id: section.id, courseId: course.id, title: section.title, position: order });
      for (const item of section.lessons) addLesson(item, section.id);
    });
    for (const item of course.looseLessons) addLesson(item, null);
    addResources(course.resources ?? [], null);

    for (const { person, sortOrders, lastDaysAgo } of course.completions ?? []) {
      sortOrders.forEach((sortOrder, index) => completions.complete(lessonId(sortOrder), personId(person), hoursFromNow(-24 * (lastDaysAgo + sortOrders.length - 1 - index))));
    }
  }
}
