import { ContentStatus } from '../communities/content-status.js';
import { CourseStore } from '../courses/course-store.js';
import { generatedFileSize, generatedMediaPath } from '../media/generated-media.js';
import { VideoStatus } from '../media/video-status.js';
import { demoCommunities, demoCourses, demoMediaPath, demoOptionsExplained, demoPlaybackIds } from './demo-ids.js';
import type { DemoSocialContext } from './demo-social-seed.js';

const { sections, lessons, resources } = demoOptionsExplained;

interface DraftLesson {
  id: string;
  sectionId: string | null;
  title: string;
  content: string | null;
  status: ContentStatus;
  videoStatus: VideoStatus;
  playbackId?: string;
  seconds?: number;
}

const draftLessons: DraftLesson[] = [
  {
    id: lessons.whatACallIs,
    sectionId: sections.calls,
    title: 'What a Call Is',
    content: '<p>The right, not the duty, to buy at a set price.</p>',
    status: ContentStatus.Published,
    videoStatus: VideoStatus.Ready,
    playbackId: demoPlaybackIds.optionsLesson,
    seconds: 412,
  },
  { id: lessons.coveredCalls, sectionId: sections.calls, title: 'Covered Calls', content: '<p>Income from shares you already hold.</p>', status: ContentStatus.Draft, videoStatus: VideoStatus.Processing },
  { id: lessons.protectivePuts, sectionId: sections.puts, title: 'Protective Puts', content: '<p>Insurance for a position.</p>', status: ContentStatus.Archived, videoStatus: VideoStatus.Failed },
  { id: lessons.cashSecuredPuts, sectionId: sections.puts, title: 'Cash-Secured Puts', content: '<p>Getting paid to wait for a price.</p>', status: ContentStatus.Draft, videoStatus: VideoStatus.WaitingForUpload },
  { id: lessons.glossary, sectionId: null, title: 'Options Glossary', content: '<p>Strike, premium, expiry and the Greeks.</p>', status: ContentStatus.Published, videoStatus: VideoStatus.None },
  { id: lessons.quiz, sectionId: null, title: 'Check Yourself', content: null, status: ContentStatus.Draft, videoStatus: VideoStatus.None },
];

/** The draft course of the course editor's demo: sections, lessons of every status and video state, and files. */
export function seedDemoCourseEditor({ db, personId, hoursFromNow, mediaBaseUrl }: DemoSocialContext): void {
  const publicUrl = mediaBaseUrl.slice(0, -demoMediaPath.length);
  const store = new CourseStore(db);
  const next = db.prepare('SELECT COALESCE(MAX(sort_order), 0) + 1 AS n FROM courses WHERE community_id = ?').get(demoCommunities.marketMinds) as { n: number };
  db.prepare(
    `INSERT INTO courses (id, community_id, title, description, hero_color, is_free, sort_order, status, created_by, created_at)
     VALUES (?, ?, ?, ?, ?, 0, ?, ?, ?, ?)`,
  ).run(
    demoCourses.optionsExplained,
    demoCommunities.marketMinds,
    'Options Explained',
    'Calls, puts and the strategies long-term investors actually use.',
    '#8b5cf6',
    next.n,
    ContentStatus.Draft,
    personId('creator'),
    hoursFromNow(-24 * 3),
  );
  store.insertSection({ id: sections.calls, courseId: demoCourses.optionsExplained, title: 'Calls', position: 0 });
  store.insertSection({ id: sections.puts, courseId: demoCourses.optionsExplained, title: 'Puts', position: 1 });
  draftLessons.forEach((lesson, index) =>
    store.insertLesson({
      id: lesson.id,
      courseId: demoCourses.optionsExplained,
      sectionId: lesson.sectionId,
      title: lesson.title,
      content: lesson.content,
      status: lesson.status,
      sortOrder: index + 1,
      position: index,
      videoStatus: lesson.videoStatus,
      durationSeconds: lesson.seconds ?? null,
      muxPlaybackId: lesson.playbackId ?? null,
      createdAt: hoursFromNow(-24 * 3 + index),
    }),
  );
  const files = [
    { id: resources.guidePdf, fileName: 'Options Explained Guide.pdf', contentType: 'application/pdf', generated: 'options-explained-guide.pdf' },
    { id: resources.chainCsv, fileName: 'Sample Options Chain.csv', contentType: 'text/csv', generated: 'options-chain-sample.csv' },
  ];
  files.forEach((file, position) =>
    store.insertResource({
      id: file.id,
      courseId: demoCourses.optionsExplained,
      fileName: file.fileName,
      fileUrl: `${publicUrl}${generatedMediaPath}/${file.generated}`,
      fileSize: generatedFileSize(file.generated),
      contentType: file.contentType,
      position,
    }),
  );
}
