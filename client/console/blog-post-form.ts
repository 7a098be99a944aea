import { localInputValues, localMoment } from '../core/display/local-date-time';
import { plainText } from '../core/html/plain-text';
import { BlogPost, BlogPostBody, BlogStatus } from './master-admin-records';

export const HERO_IMAGE_MAX_BYTES = 10 * 1024 * 1024;

export interface BlogPostForm {
  title: string;
  excerpt: string;
  content: string;
  heroImageUrl: string;
  category: string;
  status: BlogStatus;
  /** the "Publish Date" field's value, local "2027-01-31T09:05", empty for none */
  publishDate: string;
}

export function emptyBlogForm(): BlogPostForm {
  return { title: '', excerpt: '', content: '', heroImageUrl: '', category: '', status: 'Draft', publishDate: '' };
}

/** The form of a stored post; its date in the device's local time. */
export function blogFormOf(post: BlogPost): BlogPostForm {
  const { date, time } = localInputValues(post.publishedAt);
  return {
    title: post.title ?? '',
    excerpt: post.excerpt ?? '',
    content: post.content ?? '',
    heroImageUrl: post.heroImageUrl ?? '',
    category: post.category ?? '',
    status: post.status,
    publishDate: date && time ? `${date}T${time}` : '',
  };
}

/** A field value ("2027-01-31T09:05") for a moment in local time, e.g. the earliest date allowed. */
export function publishDateValue(moment: Date): string {
  const { date, time } = localInputValues(moment.toISOString());
  return `${date}T${time}`;
}

export type BlogBodyOutcome = { ok: true; body: BlogPostBody } | { ok: false; problem: string };

function hasContent(html: string): boolean {
  return plainText(html) !== '' || /<(img|video|iframe)\b/i.test(html);
}

/**
 * What a save sends, or why it cannot. The date travels only with "Published"; a date in the
 * past is refused only when it was changed in this edit, so a post published earlier can still
 * be saved as it is.
 */
export function blogPostBody(form: BlogPostForm, storedPublishDate: string, now: Date = new Date()): BlogBodyOutcome {
  const title = form.title.trim();
  if (!title || !hasContent(form.content)) return { ok: false, problem: 'Title and content are required.' };
  if (!form.category) return { ok: false, problem: 'Choose a category.' };
  const body: BlogPostBody = { title, content: form.content, category: form.category, status: form.status };
  const excerpt = form.excerpt.trim();
  if (excerpt) body.excerpt = excerpt;
  if (form.heroImageUrl) body.heroImageUrl = form.heroImageUrl;
  if (form.status === 'Published' && form.publishDate) {
    const [date = '', time = ''] = form.publishDate.split('T');
    const moment = localMoment(date, time.slice(0, 5));
    if (!moment.ok) return { ok: false, problem: moment.reason === 'skipped' ? 'That time does not exist on that day. Choose another.' : 'Enter a valid publish date.' };
    if (form.publishDate !== storedPublishDate && moment.moment.getTime() < now.getTime() - 60_000) {
      return { ok: false, problem: 'The publish date cannot be earlier than now.' };
    }
    body.publishedAt = moment.moment.toISOString();
  }
  return { ok: true, body };
}
