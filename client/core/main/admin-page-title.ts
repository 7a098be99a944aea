const EXACT_TITLES: Readonly<Record<string, string>> = {
  '/app/admin/dashboard': 'Dashboard',
  '/app/admin/content': 'Content',
  '/app/admin/content/new': 'New Post',
  '/app/admin/chat-rooms': 'Chat Rooms',
  '/app/admin/files': 'Files',
  '/app/admin/courses': 'Courses',
  '/app/admin/courses/new': 'New Course',
  '/app/admin/events': 'Events',
  '/app/admin/events/new': 'New Event',
  '/app/admin/digital-products': 'Digital Products',
  '/app/admin/digital-products/new': 'New Product',
  '/app/admin/membership': 'Membership Tiers',
  '/app/admin/members': 'Members',
  '/app/admin/payments': 'Payments',
  '/app/admin/disputes': 'Disputes',
  '/app/admin/settings': 'Settings',
  '/app/admin/linktree': 'LinkTree',
  '/app/admin/inbox': 'Support Inbox',
  '/app/admin/affiliates': 'Affiliates',
};

const PREFIX_TITLES: readonly (readonly [string, string])[] = [
  ['/app/admin/content/edit/', 'Edit Post'],
  ['/app/admin/courses/edit/', 'Edit Course'],
  ['/app/admin/courses/lesson/new/', 'New Lesson'],
  ['/app/admin/courses/lesson/edit/', 'Edit Lesson'],
  ['/app/admin/events/edit/', 'Edit Event'],
  ['/app/admin/digital-products/edit/', 'Edit Product'],
  ['/app/admin/disputes/', 'Dispute Detail'],
];

export const DEFAULT_ADMIN_TITLE = 'Dashboard';

/** The admin header's title for an address (its path; the query is ignored). */
export function adminPageTitle(url: string): string {
  const path = url.split(/[?#]/)[0];
  if (Object.prototype.hasOwnProperty.call(EXACT_TITLES, path)) return EXACT_TITLES[path];
  for (const [prefix, title] of PREFIX_TITLES) {
    if (path.startsWith(prefix) && path.length > prefix.length) return title;
  }
  return DEFAULT_ADMIN_TITLE;
}
