import type { Db } from '../db/database.js';
import { containsPattern, likeEscape } from '../http/like-pattern.js';

/** Post content status as the console shows it (Draft, Published, Archived are 0, 1, 2). */
export interface ConsolePost {
  id: string;
  title: string;
  authorName: string;
  status: number;
  isFree: boolean;
  viewCount: number;
  likeCount: number;
  commentCount: number;
  publishedAt: string | null;
  content?: string;
  heroImageUrl?: string | null;
}

export interface ConsoleEvent {
  id: string;
  title: string;
  createdByName: string;
  eventDateUtc: string;
  isCancelled: boolean;
  createdAt: string | null;
  description?: string | null;
  isFree?: boolean;
  recurrenceType?: number;
}

export interface ConsoleCourse {
  id: string;
  title: string;
  thumbnailUrl: string | null;
  status: number;
  isFree: boolean;
  lessonCount: number;
  createdAt: string | null;
  description?: string | null;
  lessons?: { id: string; title: string; groupName: string | null; sortOrder: number }[];
}

export interface ConsoleLesson {
  id: string;
  title: string;
  content: string | null;
  videoThumbnailUrl: string | null;
  videoDuration: number | null;
}

const postColumns = `p.id, p.title, p.status, p.is_free, p.view_count, p.published_at, p.content, p.hero_image_url,
  COALESCE(TRIM(u.first_name || ' ' || u.last_name), sa.name, '') AS author_name,
  (SELECT COUNT(*) FROM post_reactions r WHERE r.post_id = p.id) AS like_count,
  (SELECT COUNT(*) FROM post_comments c WHERE c.post_id = p.id) AS comment_count
  FROM posts p LEFT JOIN users u ON u.id = p.author_id LEFT JOIN seeded_authors sa ON sa.id = p.seeded_author_id`;

interface PostRow {
  id: string;
  title: string;
  status: number;
  is_free: number;
  view_count: number;
  published_at: string | null;
  content: string;
  hero_image_url: string | null;
  author_name: string;
  like_count: number;
  comment_count: number;
}

function toPost(row: PostRow, detail: boolean): ConsolePost {
  const post: ConsolePost = {
    id: row.id,
    title: row.title,
    authorName: row.author_name,
    status: row.status,
    isFree: row.is_free === 1,
    viewCount: row.view_count,
    likeCount: row.like_count,
    commentCount: row.comment_count,
    // Drafts keep a placeholder date in the store; only published posts have one to show.
    publishedAt: row.status === 1 ? row.published_at : null,
  };
  return detail ? { ...post, content: row.content, heroImageUrl: row.hero_image_url } : post;
}

const eventColumns = `e.id, e.title, e.event_date_utc, e.description, e.is_free, e.recurrence_type,
  COALESCE(TRIM(u.first_name || ' ' || u.last_name), '') AS created_by_name
  FROM community_events e LEFT JOIN users u ON u.id = e.created_by`;

interface EventRow {
  id: string;
  title: string;
  event_date_utc: string;
  description: string | null;
  is_free: number;
  recurrence_type: number;
  created_by_name: string;
}

function toEvent(row: EventRow, detail: boolean): ConsoleEvent {
  const event: ConsoleEvent = {
    id: row.id,
    title: row.title,
    createdByName: row.created_by_name,
    eventDateUtc: row.event_date_utc,
    // Events are deleted rather than cancelled here, and their creation time is not kept.
    isCancelled: false,
    createdAt: null,
  };
  return detail ? { ...event, description: row.description, isFree: row.is_free === 1, recurrenceType: row.recurrence_type } : event;
}

/** What a community holds, read for the platform's staff: posts, events, courses and lessons, never changed. */
export class ConsoleContent {
  constructor(private readonly db: Db) {}

  posts(communityId: string, search: string, page: number, pageSize: number): { posts: ConsolePost[]; totalCount: number } {
    const where = `p.community_id = @communityId${search ? ` AND p.title LIKE @pattern ESCAPE '${likeEscape}'` : ''}`;
    const params = { communityId, pattern: containsPattern(search), limit: pageSize, offset: (page - 1) * pageSize };
    const totalCount = (this.db.prepare(`SELECT COUNT(*) AS n FROM posts p WHERE ${where}`).get(params) as { n: number }).n;
    const rows = this.db.prepare(`SELECT ${postColumns} WHERE ${where} ORDER BY p.published_at DESC, p.id LIMIT @limit OFFSET @offset`).all(params) as PostRow[];
    return { posts: rows.map((row) => toPost(row, false)), totalCount };
  }

  post(communityId: string, postId: string): ConsolePost | undefined {
    const row = this.db.prepare(`SELECT ${postColumns} WHERE p.community_id = ? AND p.id = ?`).get(communityId, postId) as PostRow | undefined;
    return row && toPost(row, true);
  }

  events(communityId: string, search: string, page: number, pageSize: number): { events: ConsoleEvent[]; totalCount: number } {
    const where = `e.community_id = @communityId${search ? ` AND e.title LIKE @pattern ESCAPE '${likeEscape}'` : ''}`;
    const params = { communityId, pattern: containsPattern(search), limit: pageSize, offset: (page - 1) * pageSize };
    const totalCount = (this.db.prepare(`SELECT COUNT(*) AS n FROM community_events e WHERE ${where}`).get(params) as { n: number }).n;
    const rows = this.db.prepare(`SELECT ${eventColumns} WHERE ${where} ORDER BY e.event_date_utc DESC, e.id LIMIT @limit OFFSET @offset`).all(params) as EventRow[];
    return { events: rows.map((row) => toEvent(row, false)), totalCount };
  }

  event(communityId: string, eventId: string): ConsoleEvent | undefined {
    const row = this.db.prepare(`SELECT ${eventColumns} WHERE e.community_id = ? AND e.id = ?`).get(communityId, eventId) as EventRow | undefined;
    return row && toEvent(row, true);
  }

  courses(communityId: string): ConsoleCourse[] {
    const rows = this.db
      .prepare(
        `SELECT c.id, c.title, c.thumbnail_url, c.status, c.is_free, c.created_at,
                (SELECT COUNT(*) FROM course_lessons l WHERE l.course_id = c.id) AS lesson_count, c.description
         FROM courses c WHERE c.community_id = ? ORDER BY c.sort_order, c.id`,
      )
      .all(communityId) as CourseRow[];
    return rows.map((row) => toCourse(row));
  }

  course(communityId: string, courseId: string): ConsoleCourse | undefined {
    const row = this.db
      .prepare(
        `SELECT c.id, c.title, c.thumbnail_url, c.status, c.is_free, c.created_at,
                (SELECT COUNT(*) FROM course_lessons l WHERE l.course_id = c.id) AS lesson_count, c.description
         FROM courses c WHERE c.community_id = ? AND c.id = ?`,
      )
      .get(communityId, courseId) as CourseRow | undefined;
    if (!row) return undefined;
    const lessons = this.db
      .prepare(
        `SELECT l.id, l.title, s.title AS groupName, l.sort_order AS sortOrder
         FROM course_lessons l LEFT JOIN course_sections s ON s.id = l.section_id
         WHERE l.course_id = ? ORDER BY l.position, l.sort_order, l.id`,
      )
      .all(courseId) as { id: string; title: string; groupName: string | null; sortOrder: number }[];
    return { ...toCourse(row), description: row.description, lessons };
  }

  lesson(communityId: string, courseId: string, lessonId: string): ConsoleLesson | undefined {
    const row = this.db
      .prepare(
        `SELECT l.id, l.title, l.content, l.duration_seconds FROM course_lessons l JOIN courses c ON c.id = l.course_id
         WHERE c.community_id = ? AND c.id = ? AND l.id = ?`,
      )
      .get(communityId, courseId, lessonId) as { id: string; title: string; content: string | null; duration_seconds: number | null } | undefined;
    return row && { id: row.id, title: row.title, content: row.content, videoThumbnailUrl: null, videoDuration: row.duration_seconds };
  }
}

interface CourseRow {
  id: string;
  title: string;
  thumbnail_url: string | null;
  status: number;
  is_free: number;
  created_at: string | null;
  lesson_count: number;
  description: string | null;
}

function toCourse(row: CourseRow): ConsoleCourse {
  return {
    id: row.id,
    title: row.title,
    thumbnailUrl: row.thumbnail_url,
    status: row.status,
    isFree: row.is_free === 1,
    lessonCount: row.lesson_count,
    createdAt: row.created_at,
  };
}
