export interface AdminNavItem {
  id: string;
  label: string;
  route: string;
}

export interface AdminNavSection {
  title: string;
  items: AdminNavItem[];
}

const STOCK_ALERTS: AdminNavItem = { id: 'stock-alerts', label: 'Stock Alerts', route: '/app/admin/stock-alerts' };

const SECTIONS: readonly AdminNavSection[] = [
  { title: 'OVERVIEW', items: [{ id: 'dashboard', label: 'Dashboard', route: '/app/admin/dashboard' }] },
  {
    title: 'CONTENT',
    items: [
      { id: 'welcome-pages', label: 'Welcome Pages', route: '/app/admin/welcome-pages' },
      { id: 'posts', label: 'Posts & Media', route: '/app/admin/content' },
      { id: 'courses', label: 'Courses', route: '/app/admin/courses' },
      { id: 'chat-rooms', label: 'Chat Rooms', route: '/app/admin/chat-rooms' },
      { id: 'files', label: 'Files', route: '/app/admin/files' },
      { id: 'events', label: 'Events', route: '/app/admin/events' },
      { id: 'photo-albums', label: 'Photo Albums', route: '/app/admin/photo-albums' },
      { id: 'video-library', label: 'Videos', route: '/app/admin/video-library' },
      { id: 'podcasts', label: 'Podcasts', route: '/app/admin/podcasts' },
    ],
  },
  {
    title: 'TOOLS',
    items: [
      { id: 'inbox', label: 'Support Inbox', route: '/app/admin/inbox' },
      { id: 'email-members', label: 'Email Members', route: '/app/admin/email-members' },
      { id: 'email-sequences', label: 'Email Sequences', route: '/app/admin/email-sequences' },
      { id: 'linktree', label: 'LinkTree', route: '/app/admin/linktree' },
      { id: 'affiliates', label: 'Affiliates', route: '/app/admin/affiliates' },
    ],
  },
  {
    title: 'MEMBERSHIP',
    items: [
      { id: 'tiers', label: 'Tiers & Pricing', route: '/app/admin/membership' },
      { id: 'members', label: 'Members', route: '/app/admin/members' },
    ],
  },
  {
    title: 'MONETIZATION',
    items: [
      { id: 'payments', label: 'Payments & Payouts', route: '/app/admin/payments' },
      { id: 'disputes', label: 'Disputes', route: '/app/admin/disputes' },
      { id: 'digital-products', label: 'Digital Products', route: '/app/admin/digital-products' },
    ],
  },
  {
    title: 'CONFIGURATION',
    items: [
      { id: 'settings', label: 'Settings', route: '/app/admin/settings' },
      { id: 'developers', label: 'Developer API', route: '/app/admin/developers' },
    ],
  },
  {
    title: 'SUPPORT',
    items: [
      { id: 'reported-content', label: 'Reported Content', route: '/app/admin/reported-content' },
      { id: 'support-tickets', label: 'Support Tickets', route: '/app/admin/support-tickets' },
      { id: 'feature-requests', label: 'Feature Requests', route: '/app/admin/feature-requests' },
    ],
  },
];

export const ADMIN_SECTION_TITLES: readonly string[] = SECTIONS.map((section) => section.title);

const FINANCE_CATEGORY = 'finance & investing';
const LEFT_OUT_ON_MOBILE = new Set(['tiers', 'affiliates']);

export interface AdminNavOptions {
  /** Category of the administered community; "Stock Alerts" belongs to finance communities only. */
  category?: string | null;
  mobile?: boolean;
}

/** The administration sections for the administered community, in their fixed order. */
export function adminNavigation({ category, mobile = false }: AdminNavOptions): AdminNavSection[] {
  const finance = (category ?? '').toLowerCase() === FINANCE_CATEGORY;
  return SECTIONS.filter((section) => !(mobile && section.title === 'MONETIZATION')).map((section) => {
    let items = section.items.filter((item) => !(mobile && LEFT_OUT_ON_MOBILE.has(item.id)));
    if (section.title === 'CONTENT' && finance) items = [...items, STOCK_ALERTS];
    return { title: section.title, items };
  });
}
