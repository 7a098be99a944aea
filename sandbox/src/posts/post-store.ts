import { randomUUID } from 'node:crypto';
import type { Db } from '../db/database.js';
import { authorColumns, type AuthorColumns } from '../social/author-fields.js';
import { containsPattern, likeEscape } from '../http/like-pattern.js';

/** A post with what every listing shows beside it: community, author and comment count. */
export interface PostRow extends Omit<AuthorColumns, 'author_id'> {
  id: string;
  community_id: string;
  title: string;
  slug: string | null;
  excerpt: string | null;
  content: string;
  hero_image_url: string | null;
  mux_playback_id: string | null;
  video_status: number;
  is_free: number;
  comments_enabled: number;
  /** null when the post is by a seeded author or its author's account is gone */
  author_id: string | null;
  seeded_author_id: string | null;
  view_count: number;
  /** 0 draft, 1 published (scheduled while published_at lies ahead), 2 archived */
  status: number;
  /** meaningful outside drafts only: a draft keeps its creation time here */
  published_at: string;
  /** null for posts stored before creation times were kept */
  created_at: string | null;
  updated_at: string | null;
  hero_video_url: string | null;
  video_duration: number | null;
  video_thumbnail_url: string | null;
  /** when members could first read it; null until then */
  first_published_at: string | null;
  email_on_publish: number;
  community_name: string;
  community_icon_url: string | null;
  community_banner_color: string | null;
  /** the community's own switch: off, no post of it takes comments */
  community_comments_enabled: number;
  seeded_author_name: string | null;
  seeded_author_color: string | null;
  comment_count: number;
}

export interface NewPost {
  id?: string;
  communityId: string;
  title: string;
  slug?: string | null;
  excerpt?: string | null;
  content: string;
  heroImageUrl?: string | null;
  /** the cover video at the video service; given with its processing state (3 = ready) */
  video?: { playbackId: string; status: number } | null;
  isFree: boolean;
  commentsEnabled?: boolean;
  /** a user account, or else a seeded author */
  authorId?: string | null;
  seededAuthorId?: string | null;
  publishedAt?: string;
  /** published (1) unless given */
  status?: number;
  viewCount?: number;
}

/** What the creator's editor writes; published_at and the e-mail flag follow from the publication rules. */
export interface EditedPostFields {
  title: string;
  excerpt: string | null;
  content: string;
  heroImageUrl: string | null;
  heroVideoUrl: string | null;
  isFree: boolean;
  status: number;
  publishedAt: string;
  emailOnPublish: boolean;
}

export interface AdminPostQuery {
  search: string | null;
  status: number | null;
  limit: number;
  offset: number;
}

/**
 * The posts members may read: published, and their time has come. SQLite's "now" has the same
 * form as the stored ISO times, so the two compare as text.
 */
export function visibleToMembers(alias: string): string {
  return `${alias}.status = 1 AND ${alias}.published_at <= strftime('%Y-%m-%dT%H:%M:%fZ', 'now')`;
}

const selectPosts = `
  SELECT p.*, c.name AS community_name, c.icon_url AS community_icon_url, c.banner_color AS community_banner_color,
         c.comments_enabled AS community_comments_enabled,
         ${authorColumns},
         s.name AS seeded_author_name, s.profile_color AS seeded_author_color,
         (SELECT COUNT(*) FROM post_comments pc WHERE pc.post_id = p.id) AS comment_count
  FROM posts p
  JOIN communities c ON c.id = p.community_id
  LEFT JOIN users u ON u.id = p.author_id
  LEFT JOIN seeded_authors s ON s.id = p.seeded_author_id`;

/** Whether a post takes comments: its own switch and its community's must both be on. */
export function commentsOpen(row: PostRow): boolean {
  return row.comments_enabled === 1 && row.community_comments_enabled === 1;
}

/** Community posts. Comment counts are counted from the comments themselves, so they cannot drift. */
export class PostStore {
  constructor(private readonly db: Db) {}

  findById(id: string): PostRow | undefined {
    return this.db.prepare(`${selectPosts} WHERE p.id = ?`).get(id) as PostRow | undefined;
  }

  findBySlug(communityId: string, slug: string): PostRow | undefined {
    return this.db.prepare(`${selectPosts} WHERE p.community_id = ? AND p.slug = ? COLLATE NOCASE`).get(communityId, slug) as PostRow | undefined;
  }

  /** What members see of a community, newest first. */
  listForCommunity(communityId: string, limit: number, offset = 0): PostRow[] {
    return this.db
      .prepare(`${selectPosts} WHERE p.community_id = ? AND ${visibleToMembers('p')} ORDER BY p.published_at DESC, p.id LIMIT ? OFFSET ?`)
      .all(communityId, limit, offset) as PostRow[];
  }

  countForCommunity(communityId: string): number {
    return (this.db.prepare(`SELECT COUNT(*) AS n FROM posts p WHERE p.community_id = ? AND ${visibleToMembers('p')}`).get(communityId) as { n: number }).n;
  }

  /** Every post of the community for its creators, newest written first, searched in title and excerpt. */
  listForAdmin(communityId: string, query: AdminPostQuery): { rows: PostRow[]; totalCount: number } {
    const where = `p.community_id = @communityId AND (@status IS NULL OR p.status = @status)
      AND (@pattern IS NULL OR p.title LIKE @pattern ESCAPE '${likeEscape}' OR p.excerpt LIKE @pattern ESCAPE '${likeEscape}')`;
    const params = { communityId, status: query.status, pattern: query.search === null ? null : containsPattern(query.search) };
    const rows = this.db
      .prepare(`${selectPosts} WHERE ${where} ORDER BY COALESCE(p.created_at, p.published_at) DESC, p.id DESC LIMIT @limit OFFSET @offset`)
      .all({ ...params, limit: query.limit, offset: query.offset }) as PostRow[];
    const totalCount = (this.db.prepare(`SELECT COUNT(*) AS n FROM posts p WHERE ${where}`).get(params) as { n: number }).n;
    return { rows, totalCount };
  }

  isVisibleToMembers(row: PostRow): boolean {
    return row.status === 1 && row.published_at <= new Date().toISOString();
  }

  createEdited(communityId: string, authorId: string, fields: EditedPostFields): PostRow {
    const id = randomUUID();
    const now = new Date().toISOString();
    this.db
      .prepare(
        `INSERT INTO posts (id, community_id, title, excerpt, content, hero_image_url, hero_video_url, is_free, author_id, status,
           published_at, email_on_publish, created_at, updated_at)
         VALUES (@id, @communityId, @title, @excerpt, @content, @heroImageUrl, @heroVideoUrl, @isFree, @authorId, @status,
           @publishedAt, @emailOnPublish, @now, @now)`,
      )
      .run({ id, communityId, authorId, now, ...editedParams(fields) });
    return this.findById(id)!;
  }

  updateEdited(id: string, fields: EditedPostFields): PostRow {
    this.db
      .prepare(
        `UPDATE posts SET title = @title, excerpt = @excerpt, content = @content, hero_image_url = @heroImageUrl,
           hero_video_url = @heroVideoUrl, is_free = @isFree, status = @status, published_at = @publishedAt,
           email_on_publish = @emailOnPublish, updated_at = @now
         WHERE id = @id`,
      )
      .run({ id, now: new Date().toISOString(), ...editedParams(fields) });
    return this.findById(id)!;
  }

  delete(id: string): void {
    this.db.prepare('DELETE FROM posts WHERE id = ?').run(id);
  }

  /** The cover video's state; a playback id and duration only come with a ready video. */
  setVideoState(id: string, status: number, playbackId: string | null, durationSeconds: number | null): void {
    this.db
      .prepare('UPDATE posts SET video_status = ?, mux_playback_id = ?, video_duration = ?, video_thumbnail_url = NULL WHERE id = ?')
      .run(status, playbackId, durationSeconds, id);
  }

  /** Published posts whose time has come but whose first publication is not yet recorded. */
  listNewlyVisible(): PostRow[] {
    return this.db.prepare(`${selectPosts} WHERE p.first_published_at IS NULL AND ${visibleToMembers('p')}`).all() as PostRow[];
  }

  /** Records the first publication once; false when it was already recorded (by a request running alongside). */
  claimFirstPublication(id: string, at: string): boolean {
    return this.db.prepare('UPDATE posts SET first_published_at = ? WHERE id = ? AND first_published_at IS NULL').run(at, id).changes > 0;
  }

  recordView(id: string): void {
    this.db.prepare('UPDATE posts SET view_count = view_count + 1 WHERE id = ?').run(id);
  }

  /** Whether a post's cover video has this playback id (the stand-in stream server plays only those). */
  hasPlaybackId(playbackId: string): boolean {
    return this.db.prepare('SELECT 1 FROM posts WHERE mux_playback_id = ? LIMIT 1').get(playbackId) !== undefined;
  }

  insert(post: NewPost): PostRow {
    const id = post.id ?? randomUUID();
    const publishedAt = post.publishedAt ?? new Date().toISOString();
    const status = post.status ?? 1;
    this.db
      .prepare(
        `INSERT INTO posts (id, community_id, title, slug, excerpt, content, hero_image_url, mux_playback_id, video_status,
           is_free, comments_enabled, author_id, seeded_author_id, published_at, status, view_count, created_at, first_published_at)
         VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)`,
      )
      .run(
        id,
        post.communityId,
        post.title,
        post.slug ?? null,
        post.excerpt ?? null,
        post.content,
        post.heroImageUrl ?? null,
        post.video?.playbackId ?? null,
        post.video?.status ?? 0,
        post.isFree ? 1 : 0,
        post.commentsEnabled === false ? 0 : 1,
        post.authorId ?? null,
        post.seededAuthorId ?? null,
        publishedAt,
        status,
        post.viewCount ?? 0,
        publishedAt,
        // Stored posts were already out (archived ones too); one stored as a draft or ahead of its time was not.
        status !== 0 && publishedAt <= new Date().toISOString() ? publishedAt : null,
      );
    return this.findById(id)!;
  }
}

function editedParams(fields: EditedPostFields) {
  return {
    title: fields.title,
    excerpt: fields.excerpt,
    content: fields.content,
    heroImageUrl: fields.heroImageUrl,
    heroVideoUrl: fields.heroVideoUrl,
    isFree: fields.isFree ? 1 : 0,
    status: fields.status,
    publishedAt: fields.publishedAt,
    emailOnPublish: fields.emailOnPublish ? 1 : 0,
  };
}
