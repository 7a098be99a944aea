import { CreatorPostListItem, PostStatus } from './creator-post-records';

export interface ListBadge {
  label: string;
  tone: 'blue' | 'grey' | 'green' | 'yellow';
}

function time(value: string | null | undefined): number {
  const parsed = value ? Date.parse(value) : Number.NaN;
  return Number.isNaN(parsed) ? Number.NaN : parsed;
}

/** Published with a publication time still ahead: members do not see it yet. */
export function isScheduled(post: Pick<CreatorPostListItem, 'status' | 'publishedAt'>, now: Date = new Date()): boolean {
  return post.status === PostStatus.Published && time(post.publishedAt) > now.getTime();
}

export function statusBadge(post: Pick<CreatorPostListItem, 'status' | 'publishedAt'>, now: Date = new Date()): ListBadge {
  if (isScheduled(post, now)) return { label: 'Scheduled', tone: 'blue' };
  switch (post.status) {
    case PostStatus.Draft:
      return { label: 'Draft', tone: 'grey' };
    case PostStatus.Published:
      return { label: 'Published', tone: 'green' };
    case PostStatus.Archived:
      return { label: 'Archived', tone: 'yellow' };
    default:
      return { label: 'Unknown', tone: 'grey' };
  }
}

/** "Free", or "Premium" with the names of its plans (ids of unknown plans are skipped). */
export function accessBadge(post: Pick<CreatorPostListItem, 'isFree' | 'planIds'>, planNames: ReadonlyMap<string, string>): ListBadge & { tooltip: string } {
  if (post.isFree) return { label: 'Free', tone: 'blue', tooltip: '' };
  const names = (post.planIds ?? []).map((id) => planNames.get(id)).filter((name): name is string => !!name);
  return { label: 'Premium', tone: 'yellow', tooltip: names.join(', ') };
}

/** "Scheduled for Jan 3, 9:30 AM", else the publication or creation day, else "—". */
export function listDate(post: Pick<CreatorPostListItem, 'status' | 'publishedAt' | 'createdAt'>, now: Date = new Date()): string {
  if (isScheduled(post, now)) {
    const at = new Date(time(post.publishedAt));
    const day = at.toLocaleDateString('en-US', { month: 'short', day: 'numeric' });
    const clock = at.toLocaleTimeString('en-US', { hour: 'numeric', minute: '2-digit', hour12: true });
    return `Scheduled for ${day}, ${clock}`;
  }
  const shown = time(post.publishedAt) || time(post.createdAt);
  if (Number.isNaN(shown) || !shown) return '—';
  return new Date(shown).toLocaleDateString('en-US', { month: 'short', day: 'numeric', year: 'numeric' });
}

/** Views count only once members can see the post. */
export function listViews(post: Pick<CreatorPostListItem, 'status' | 'publishedAt' | 'viewCount'>, now: Date = new Date()): string {
  if (post.status !== PostStatus.Published || isScheduled(post, now)) return '—';
  return String(post.viewCount ?? 0);
}

export function postCountText(total: number): string {
  return `${total} ${total === 1 ? 'post' : 'posts'}`;
}
