import { BlogPost, BlogStatus } from './master-admin-records';

export interface ToneLabel {
  label: string;
  tone: 'green' | 'blue' | 'grey' | 'orange' | 'red' | 'yellow';
}

export const BLOG_CATEGORIES: readonly string[] = [
  'Product Updates',
  'Creator Tips',
  'Community Building',
  'Monetization',
  'Case Studies',
  'Platform News',
  'Guides & Tutorials',
];

export const BLOG_STATUSES: readonly BlogStatus[] = ['Draft', 'Published', 'Archived'];

/** Console member roles: 3 "Owner", 2 "Admin", 1 "Paid Member", anything else "Member". */
export function consoleRoleLabel(role: number | null | undefined): string {
  switch (role) {
    case 3:
      return 'Owner';
    case 2:
      return 'Admin';
    case 1:
      return 'Paid Member';
    default:
      return 'Member';
  }
}

export function recurrenceLabel(type: number | null | undefined): string {
  return ['', 'Daily', 'Weekly', 'Monthly', 'Yearly'][type ?? 0] || 'None';
}

export function accessLabel(isFree: boolean | null | undefined): string {
  return isFree === true ? 'Free' : isFree === false ? 'Paid' : 'Not set';
}

export function contentStatusLabel(status: number): string {
  return ['Draft', 'Published', 'Archived'][status] ?? 'Unknown';
}

/** "Scheduled" stands for a published post whose date is still ahead. */
export function blogStatusShown(post: Pick<BlogPost, 'status' | 'publishedAt'>, now: Date = new Date()): ToneLabel {
  if (post.status === 'Published') {
    const at = post.publishedAt ? Date.parse(post.publishedAt) : Number.NaN;
    return !Number.isNaN(at) && at > now.getTime() ? { label: 'Scheduled', tone: 'blue' } : { label: 'Published', tone: 'green' };
  }
  return { label: post.status, tone: post.status === 'Archived' ? 'orange' : 'grey' };
}

export function reportStatusTone(status: string): ToneLabel {
  return { label: status, tone: status === 'Resolved' ? 'green' : status === 'Dismissed' ? 'grey' : 'orange' };
}
