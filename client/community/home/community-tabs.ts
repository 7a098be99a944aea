import { TabBarEntry } from './community-tab-bar.component';
import { CommunityHome } from './community-home-records';

export const COMMUNITY_TABS = [
  'getting-started', 'posts', 'courses', 'files', 'chat', 'shop', 'events', 'membership', 'albums', 'videos', 'podcasts',
] as const;
export type CommunityTab = (typeof COMMUNITY_TABS)[number];
export const DEFAULT_TAB: CommunityTab = 'posts';

export function isCommunityTab(value: unknown): value is CommunityTab {
  return typeof value === 'string' && (COMMUNITY_TABS as readonly string[]).includes(value);
}

export type TabEntry = TabBarEntry<CommunityTab>;

/** The tab bar in its fixed order, each tab only when the community has something for it. */
export function visibleTabs(home: CommunityHome): TabEntry[] {
  const shopCount = (home.digitalProductCount ?? 0) + home.shopContentItems.length;
  const entries: (TabEntry | false)[] = [
    hasWelcomePage(home) && { tab: 'getting-started', label: 'Getting Started' },
    { tab: 'posts', label: 'Posts', count: home.postCount ?? 0 },
    home.courses.length > 0 && { tab: 'courses', label: 'Courses', count: home.courseCount ?? home.courses.length },
    home.fileFolders.length > 0 && { tab: 'files', label: 'Files', count: home.fileFolderCount ?? home.fileFolders.length },
    home.chatRooms.length > 0 && { tab: 'chat', label: 'Chat', count: home.chatRooms.length },
    home.events.length > 0 && { tab: 'events', label: 'Events', count: home.eventCount ?? home.events.length },
    home.plans.length > 0 && { tab: 'membership', label: 'Membership' },
    (home.photoAlbumCount ?? 0) > 0 && { tab: 'albums', label: 'Albums', count: home.photoAlbumCount },
    (home.videoCategoryCount ?? 0) > 0 && { tab: 'videos', label: 'Videos', count: home.videoCategoryCount },
    (home.podcastCategoryCount ?? 0) > 0 && { tab: 'podcasts', label: 'Podcasts', count: home.podcastCategoryCount },
    ((home.digitalProductCount ?? 0) > 0 || home.shopContentItems.length > 0) && { tab: 'shop', label: 'Shop', count: shopCount },
  ];
  return entries.filter((entry): entry is TabEntry => entry !== false);
}

export function hasWelcomePage(home: CommunityHome): boolean {
  return home.hasWelcomePages === true && !!home.welcomePage;
}

export interface TabDecisionInput {
  home: CommunityHome;
  /** the tab the address asked for, captured before the address was cleaned */
  askedTab: CommunityTab | null;
  /** what "community_tab_{id}" holds */
  storedTab: string | null;
  /** what "welcome_seen_{id}" holds */
  welcomeSeenOnDevice: boolean;
  /** the tab already active (a query read before the data arrived) */
  currentTab: CommunityTab;
}

export interface TabDecision {
  tab: CommunityTab;
  /** the welcome page is shown now for the first time: store the device flag and tell the server */
  marksWelcomeSeen: boolean;
}

/**
 * Which tab opens after a load. A tab asked for in the address wins over the stored one and over
 * the first-visit welcome page; a tab this community does not show falls back to posts.
 */
export function decideTab(input: TabDecisionInput): TabDecision {
  const { home, askedTab, storedTab } = input;
  const shown = new Set(visibleTabs(home).map((entry) => entry.tab));
  let tab = askedTab ?? input.currentTab;
  if (askedTab === null && isCommunityTab(storedTab)) tab = storedTab;
  const firstVisit = hasWelcomePage(home) && !input.welcomeSeenOnDevice && home.hasSeenWelcomePage !== true && askedTab === null;
  if (firstVisit) return { tab: 'getting-started', marksWelcomeSeen: true };
  return { tab: shown.has(tab) ? tab : DEFAULT_TAB, marksWelcomeSeen: false };
}

export type EventsView = 'list' | 'month';

/** What the address asks of the page; every value that does not fit is ignored. */
export interface HomeQuery {
  tab: CommunityTab | null;
  eventsView: EventsView | null;
  calendar: { year: number; month: number } | null;
  /** the query keys to remove from the address once read */
  consumed: string[];
}

const VIEW_KEYS = ['tab', 'eventsView', 'calYear', 'calMonth'];

function wholeNumber(value: string | null): number | null {
  if (value === null || !/^\d{1,4}$/.test(value.trim())) return null;
  return Number(value);
}

export function readHomeQuery(params: { get(name: string): string | null; has(name: string): boolean }): HomeQuery {
  const consumed = VIEW_KEYS.filter((key) => params.has(key));
  const tabText = params.get('tab');
  const tab = isCommunityTab(tabText) ? tabText : null;
  let eventsView: EventsView | null = null;
  let calendar: HomeQuery['calendar'] = null;
  if (tab === 'events') {
    const view = params.get('eventsView');
    if (view === 'list' || view === 'month') eventsView = view;
    if (view === 'month') {
      const year = wholeNumber(params.get('calYear'));
      const month = wholeNumber(params.get('calMonth'));
      if (year !== null && year >= 1970 && month !== null && month <= 11) calendar = { year, month };
    }
  }
  return { tab, eventsView, calendar, consumed };
}

export type CheckoutBanner = { kind: 'success' | 'info'; text: string; reloads: boolean };

const CHECKOUT_RESULTS: Record<string, Record<string, CheckoutBanner>> = {
  checkout: {
    success: { kind: 'success', text: 'Payment successful! Your subscription is now active.', reloads: true },
    cancel: { kind: 'info', text: 'Payment was canceled. You can try again anytime.', reloads: false },
  },
  product_checkout: {
    success: { kind: 'success', text: 'Purchase successful! You now have access to the product.', reloads: true },
    cancel: { kind: 'info', text: 'Purchase was canceled. You can try again anytime.', reloads: false },
  },
  content_checkout: {
    success: { kind: 'success', text: 'Purchase successful! You now have access to the content.', reloads: true },
    cancel: { kind: 'info', text: 'Purchase was canceled. You can try again anytime.', reloads: false },
  },
};
export const CHECKOUT_KEYS = Object.keys(CHECKOUT_RESULTS);

/** The banner a return from the payment service asks for, and whether any result key was present. */
export function readCheckoutReturn(params: { get(name: string): string | null; has(name: string): boolean }): {
  banner: CheckoutBanner | null;
  present: boolean;
} {
  let banner: CheckoutBanner | null = null;
  for (const key of CHECKOUT_KEYS) {
    const value = params.get(key);
    if (value !== null && CHECKOUT_RESULTS[key]![value]) banner = CHECKOUT_RESULTS[key]![value]!;
  }
  return { banner, present: CHECKOUT_KEYS.some((key) => params.has(key)) };
}

/** The return parameter for a purchase that has gone through, or null while it has not. */
export function checkoutResultKey(home: CommunityHome, subject: { kind: 'plan' | 'product' | 'content'; id: string }): string | null {
  switch (subject.kind) {
    case 'plan':
      return home.userBillingPlanId === subject.id ? 'checkout' : null;
    case 'product':
      return home.digitalProducts.some((product) => product.id === subject.id && product.isPurchased) ? 'product_checkout' : null;
    case 'content':
      return home.shopContentItems.some((item) => item.contentId === subject.id && item.isPurchased) ? 'content_checkout' : null;
  }
}
