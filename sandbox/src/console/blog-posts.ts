import { randomUUID } from 'node:crypto';
import type { Db } from '../db/database.js';
import { badRequest } from '../http/api-error.js';
import { isGuid, optionalTrimmedText, optionalWebAddress, requiredTrimmedText } from '../http/field-checks.js';
import { parseInstant } from '../http/instant-text.js';
import type { JsonObject } from '../http/json-body.js';
import { slugBaseOf } from '../communities/community-slug.js';

export const blogCategories = [
  'Product Updates',
  'Creator Tips',
  'Community Building',
  'Monetization',
  'Case Studies',
  'Platform News',
  'Guides & Tutorials',
] as const;
export const blogStatuses = ['Draft', 'Published', 'Archived'] as const;
export type BlogStatus = (typeof blogStatuses)[number];

const maxTitle = 200;
const maxExcerpt = 500;
/** Posts are HTML from the rich editor; long guides with inline markup stay well inside this. */
export const maxBlogContent = 500_000;

export interface BlogPostRecord {
  id: string;
  title: string;
  slug: string;
  excerpt: string | null;
  content: string;
  heroImageUrl: string | null;
  category: string;
  status: BlogStatus;
  publishedAt: string | null;
  viewCount: number;
  createdAt: string;
  updatedAt: string;
}

interface BlogInput {
  title: string;
  excerpt: string | null;
  content: string;
  heroImageUrl: string | null;
  category: string;
  status: BlogStatus;
  publishedAt: string | null;
}

/** A blog post body as the console sends it; every field is checked before anything is stored. */
export function readBlogInput(body: JsonObject): BlogInput {
  const title = requiredTrimmedText(body, 'title', maxTitle);
  const content = typeof body.content === 'string' ? body.content : undefined;
  if (!content || content.trim() === '') throw badRequest('content is required');
  if (content.length > maxBlogContent) throw badRequest(`content must be at most ${maxBlogContent} characters`);
  const category = body.category;
  if (typeof category !== 'string' || !(blogCategories as readonly string[]).includes(category)) throw badRequest(`category must be one of: ${blogCategories.join(', ')}`);
  const status = body.status;
  if (typeof status !== 'string' || !(blogStatuses as readonly string[]).includes(status)) throw badRequest('status must be Draft, Published or Archived');
  let publishedAt: string | null = null;
  if (body.publishedAt !== undefined && body.publishedAt !== null && body.publishedAt !== '') {
    const at = typeof body.publishedAt === 'string' ? parseInstant(body.publishedAt) : null;
    if (at === null) throw badRequest('publishedAt must be a date and time with its time zone');
    publishedAt = new Date(at).toISOString();
  }
  return {
    title,
    excerpt: optionalTrimmedText(body, 'excerpt', maxExcerpt) ?? null,
    content,
    heroImageUrl: optionalWebAddress(body, 'heroImageUrl') ?? null,
    category,
    status: status as BlogStatus,
    publishedAt,
  };
}

interface BlogRow {
  id: string;
  title: string;
  slug: string;
  excerpt: string | null;
  content: string;
  hero_image_url: string | null;
  category: string;
  status: BlogStatus;
  published_at: string | null;
  view_count: number;
  created_at: string;
  updated_at: string;
}

function toRecord(row: BlogRow): BlogPostRecord {
  return {
    id: row.id,
    title: row.title,
    slug: row.slug,
    excerpt: row.excerpt,
    content: row.content,
    heroImageUrl: row.hero_image_url,
    category: row.category,
    status: row.status,
    publishedAt: row.published_at,
    viewCount: row.view_count,
    createdAt: row.created_at,
    updatedAt: row.updated_at,
  };
}

/** The public web site's blog. */
export class BlogPostStore {
  constructor(private readonly db: Db) {}

  page(category: string | null, page: number, pageSize: number): { posts: BlogPostRecord[]; totalCount: number } {
    const where = category ? 'WHERE category = @category' : '';
    const params = { category, limit: pageSize, offset: (page - 1) * pageSize };
    const totalCount = (this.db.prepare(`SELECT COUNT(*) AS n FROM blog_posts ${where}`).get(params) as { n: number }).n;
    const rows = this.db.prepare(`SELECT * FROM blog_posts ${where} ORDER BY created_at DESC, id LIMIT @limit OFFSET @offset`).all(params) as BlogRow[];
    return { posts: rows.map(toRecord), totalCount };
  }

  find(id: string): BlogPostRecord | undefined {
    if (!isGuid(id)) return undefined;
    const row = this.db.prepare('SELECT * FROM blog_posts WHERE id = ?').get(id) as BlogRow | undefined;
    return row && toRecord(row);
  }

  create(authorId: string, input: BlogInput, now: Date): BlogPostRecord {
    const id = randomUUID();
    const at = now.toISOString();
    this.db.transaction(() => {
      this.db
        .prepare(
          `INSERT INTO blog_posts (id, title, slug, excerpt, content, hero_image_url, category, status, published_at, author_id, created_at, updated_at)
           VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)`,
        )
        .run(id, input.title, this.freeSlug(input.title, null), input.excerpt, input.content, input.heroImageUrl, input.category, input.status, publicationDate(input, null, at), authorId, at, at);
    })();
    return this.find(id)!;
  }

  /** The address stays as first given, so links to a post keep working after its title changes. */
  update(existing: BlogPostRecord, input: BlogInput, now: Date): BlogPostRecord {
    this.db
      .prepare(
        `UPDATE blog_posts SET title = ?, excerpt = ?, content = ?, hero_image_url = ?, category = ?, status = ?, published_at = ?, updated_at = ? WHERE id = ?`,
      )
      .run(input.title, input.excerpt, input.content, input.heroImageUrl, input.category, input.status, publicationDate(input, existing, now.toISOString()), now.toISOString(), existing.id);
    return this.find(existing.id)!;
  }

  delete(id: string): void {
    this.db.prepare('DELETE FROM blog_posts WHERE id = ?').run(id);
  }

  private freeSlug(title: string, ownId: string | null): string {
    const base = slugBaseOf(title);
    const taken = this.db.prepare('SELECT id FROM blog_posts WHERE slug = ?');
    for (let n = 1; ; n++) {
      const slug = n === 1 ? base : `${base}-${n}`;
      const row = taken.get(slug) as { id: string } | undefined;
      if (!isGuid(slug) && (!row || row.id === ownId)) return slug;
    }
  }
}

/**
 * A published post is dated by the date given, else by its earlier publication, else now; a
 * draft has no date; an archived post keeps the one it had.
 */
function publicationDate(input: BlogInput, existing: BlogPostRecord | null, now: string): string | null {
  if (input.status === 'Draft') return null;
  if (input.status === 'Archived') return existing?.publishedAt ?? null;
  return input.publishedAt ?? (existing?.status === 'Published' ? existing.publishedAt : null) ?? now;
}
