import { randomUUID } from 'node:crypto';
import type { Db } from '../db/database.js';
import { authorColumns, type AuthorColumns } from '../social/author-fields.js';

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
  published_at: string;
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

  /** Newest first. */
  listForCommunity(communityId: string, limit: number, offset = 0): PostRow[] {
    return this.db
      .prepare(`${selectPosts} WHERE p.community_id = ? ORDER BY p.published_at DESC, p.id LIMIT ? OFFSET ?`)
      .all(communityId, limit, offset) as PostRow[];
  }

  countForCommunity(communityId: string): number {
    return (this.db.prepare('SELECT COUNT(*) AS n FROM posts WHERE community_id = ?').get(communityId) as { n: number }).n;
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
    this.db
      .prepare(
        `INSERT INTO posts (id, community_id, title, slug, excerpt, content, hero_image_url, mux_playback_id, video_status,
           is_free, comments_enabled, author_id, seeded_author_id, published_at)
         VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)`,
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
        post.publishedAt ?? new Date().toISOString(),
      );
    return this.findById(id)!;
  }
}
