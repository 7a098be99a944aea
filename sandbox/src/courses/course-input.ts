import type { BillingPlanStore } from '../communities/billing-plan-store.js';
import { ContentStatus } from '../communities/content-status.js';
import { readOneTimePrice, readPlanIds } from '../communities/paid-access-input.js';
import { badRequest } from '../http/api-error.js';
import { characterCount } from '../http/character-count.js';
import { optionalWebAddress } from '../http/field-checks.js';
import type { JsonObject } from '../http/json-body.js';
import type { CourseSectionRow } from './course-store.js';

export const maxCourseTitleLength = 200;
const maxDescriptionLength = 5000;
const maxLessonContentLength = 500_000;
const heroColorPattern = /^#[0-9a-fA-F]{6}$/;

/** A course body from the editor, checked; the instructor is checked against the admins by the caller. */
export interface CourseInput {
  title: string;
  description: string;
  thumbnailUrl: string | null;
  heroColor: string | null;
  isFree: boolean;
  planIds: string[];
  oneTimePurchasePrice: number | null;
  status: ContentStatus;
  instructorId: string | null;
}

export interface LessonInput {
  title: string;
  content: string;
  status: ContentStatus;
  sectionId: string | null;
}

export function readCourseInput(body: JsonObject, communityId: string, plans: BillingPlanStore): CourseInput {
  const title = readTitle(body, 'Course title is required');
  const description = body.description ?? '';
  if (typeof description !== 'string') throw badRequest('description must be text');
  if (characterCount(description) > maxDescriptionLength) throw badRequest(`description must be at most ${maxDescriptionLength} characters`);
  const heroColor = body.heroColor ?? null;
  if (heroColor !== null && heroColor !== '' && (typeof heroColor !== 'string' || !heroColorPattern.test(heroColor))) {
    throw badRequest('heroColor must be a colour written as #rrggbb');
  }
  if (typeof body.isFree !== 'boolean') throw badRequest('isFree must be true or false');
  const planIds = readPlanIds(body, communityId, plans);
  const instructorId = body.instructorId ?? null;
  if (instructorId !== null && typeof instructorId !== 'string') throw badRequest('instructorId must be a user id');
  return {
    title,
    description: description.trim(),
    thumbnailUrl: optionalWebAddress(body, 'thumbnailUrl') ?? null,
    heroColor: heroColor === '' ? null : (heroColor as string | null)?.toLowerCase() ?? null,
    isFree: body.isFree,
    planIds: body.isFree ? [] : planIds,
    oneTimePurchasePrice: readOneTimePrice(body),
    status: readStatus(body),
    instructorId: instructorId === '' ? null : instructorId,
  };
}

/** A lesson body; its section must be one of the course's own. */
export function readLessonInput(body: JsonObject, sections: CourseSectionRow[]): LessonInput {
  const title = readTitle(body, 'Lesson title is required');
  const content = body.content ?? '';
  if (typeof content !== 'string') throw badRequest('content must be text');
  if (content.length > maxLessonContentLength) throw badRequest(`content must be at most ${maxLessonContentLength} characters`);
  const sectionId = body.lessonGroupId ?? null;
  if (sectionId !== null && sectionId !== '' && !sections.some((section) => section.id === sectionId)) {
    throw badRequest('lessonGroupId must be a section of this course');
  }
  return { title, content, status: readStatus(body), sectionId: sectionId === '' ? null : (sectionId as string | null) };
}

/** A section name: as the title of a course, 1 to 200 characters once trimmed. */
export function readSectionTitle(body: JsonObject): string {
  return readTitle(body, 'Section name is required');
}

function readTitle(body: JsonObject, missing: string): string {
  const value = body.title ?? '';
  if (typeof value !== 'string') throw badRequest('title must be text');
  const title = value.trim();
  if (title === '') throw badRequest(missing);
  if (characterCount(title) > maxCourseTitleLength) throw badRequest(`title must be at most ${maxCourseTitleLength} characters`);
  return title;
}

function readStatus(body: JsonObject): ContentStatus {
  const status = body.status ?? ContentStatus.Draft;
  if (status !== ContentStatus.Draft && status !== ContentStatus.Published && status !== ContentStatus.Archived) {
    throw badRequest('status must be 0 (draft), 1 (published) or 2 (archived)');
  }
  return status;
}
