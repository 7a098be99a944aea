import { CommunityHomeData, readCommunityHome } from '../records/community-home';
import { adminNavigation } from './admin-navigation';
import { adminPageTitle } from './admin-page-title';
import { accentAt, communityAccent } from './community-accent';
import { communityIdOf, isBareCommunityHome } from './community-address';
import { communityContentLinks, offersUpgrade } from './community-content-links';
import { switcherListHeight } from './community-switcher.component';
import { nextEvent, nextEventTimeText } from './next-event-time';
import { sidebarEntries } from './sidebar-community';

const home = (fields: Partial<CommunityHomeData>): CommunityHomeData => readCommunityHome({ id: 'c1', name: 'Club', ...fields });

describe('shell rules', () => {
  it.each([
    ['Finance & Investing', true],
    ['FINANCE & INVESTING', true],
    ['Finance', false],
    [undefined, false],
  ])('category %s shows "Stock Alerts": %s', (category, shown) => {
    const content = adminNavigation({ category }).find((section) => section.title === 'CONTENT');
    expect(content?.items.at(-1)?.id === 'stock-alerts').toBe(shown);
  });

  it('leaves out monetization, tiers and affiliates in the mobile shell', () => {
    const ids = adminNavigation({ mobile: true }).flatMap((section) => section.items.map((item) => item.id));
    expect(ids).not.toContain('tiers');
    expect(ids).not.toContain('affiliates');
    expect(ids).not.toContain('payments');
    expect(adminNavigation({}).map((section) => section.title)).toEqual(['OVERVIEW', 'CONTENT', 'TOOLS', 'MEMBERSHIP', 'MONETIZATION', 'CONFIGURATION', 'SUPPORT']);
  });

  it.each([
    ['/app/admin/membership', 'Membership Tiers'],
    ['/app/admin/content/edit/42?x=1', 'Edit Post'],
    ['/app/admin/disputes/7', 'Dispute Detail'],
    ['/app/admin/disputes', 'Disputes'],
    ['/app/admin/welcome-pages', 'Dashboard'],
  ])('admin title of %s is "%s"', (url, title) => {
    expect(adminPageTitle(url)).toBe(title);
  });

  it.each([
    ['/app/community/abc?tab=events', 'abc', false],
    ['/app/community/abc', 'abc', true],
    ['/app/community/abc/post/1', 'abc', false],
    ['/app/explore', null, false],
  ])('%s: community %s, bare home %s', (url, id, bare) => {
    expect(communityIdOf(url)).toBe(id);
    expect(isBareCommunityHome(url)).toBe(bare);
  });

  const now = new Date(2026, 5, 1, 12, 0);
  it.each([
    [new Date(2026, 5, 1, 12, 30), 'Starting soon'],
    [new Date(2026, 5, 1, 13, 30), 'In 1 hour'],
    [new Date(2026, 5, 1, 17, 0), 'In 5 hours'],
    [new Date(2026, 5, 2, 15, 5), 'Tomorrow at 3:05 PM'],
    [new Date(2026, 5, 4, 9, 0), 'Thu at 9:00 AM'],
    [new Date(2026, 5, 20, 18, 30), 'Jun 20 at 6:30 PM'],
  ])('an event at %s reads "%s"', (date, text) => {
    expect(nextEventTimeText(date, now)).toBe(text);
  });

  it('picks the earliest event that has not started', () => {
    const events = [
      { id: 'past', title: 'p', eventDateUtc: new Date(2026, 4, 1).toISOString() },
      { id: 'late', title: 'l', eventDateUtc: new Date(2026, 6, 1).toISOString() },
      { id: 'soon', title: 's', eventDateUtc: new Date(2026, 5, 2).toISOString() },
    ];
    expect(nextEvent(events, now)?.id).toBe('soon');
    expect(nextEvent([events[0]], now)).toBeUndefined();
  });

  it('lists only content that exists, in order, with a single free course opened directly', () => {
    expect(communityContentLinks(home({ podcastCategoryCount: 2 }))).toEqual([{ label: 'Podcasts', count: 2, tab: 'podcasts' }]);
    const links = communityContentLinks(
      home({ postCount: 4, courseCount: 1, courses: [{ id: 'k1', isFree: true }], digitalProductCount: 1, shopContentItems: [{}, {}] }),
    );
    expect(links.map((link) => link.label)).toEqual(['Posts', 'Courses', 'Shop']);
    expect(links[1]).toEqual({ label: 'Courses', count: 1, path: '/app/community/c1/course/k1' });
    expect(links[2].count).toBe(3);
    expect(communityContentLinks(home({ courseCount: 1, courses: [{ id: 'k1', isFree: false }] }))[0].tab).toBe('courses');
    expect(communityContentLinks(home({}))).toEqual([]);
  });

  const plan = { id: 'p', name: 'p', isFree: true, priceMonthly: 0, trialDays: 0, features: [] };
  it.each([
    [{ userRole: 0, plans: [plan, plan] }, false, true],
    [{ userRole: 0, plans: [plan] }, false, false],
    [{ userRole: 0, userHasSubscription: true, plans: [plan, plan] }, false, false],
    [{ userRole: 1, plans: [plan, plan] }, false, false],
    [{ plans: [plan, plan] }, true, false],
  ])('upgrade offered for %o (mobile %s): %s', (fields, mobile, offered) => {
    expect(offersUpgrade(home(fields), mobile)).toBe(offered);
  });

  it('accent: a hex banner colour, else one of eight by the first letter', () => {
    expect(communityAccent({ name: 'Zed', bannerColor: '#AABBCC' })).toBe('#AABBCC');
    expect(communityAccent({ name: 'A', bannerColor: 'linear-gradient(red, blue)' })).toBe('#f093fb');
    expect(communityAccent({ name: '' })).toBe('#f093fb');
    expect(accentAt('#667eea', 0.15)).toBe('rgba(102, 126, 234, 0.15)');
  });

  it('builds the sidebar entries with home first and empty fields absent', () => {
    const entries = sidebarEntries([{ id: 'x', name: 'Trail Runners Club', slug: 't', memberCount: 3, iconUrl: '', category: '' }]);
    expect(entries[0]).toMatchObject({ id: 'home', name: 'Nestwick', initials: 'H', isHome: true });
    expect(entries[1]).toMatchObject({ id: 'x', initials: 'TR', iconUrl: undefined, category: undefined, isHome: false });
  });

  it('switcher lists reach to 16 px above the window edge, at least 200 px', () => {
    expect(switcherListHeight(800, 100)).toBe(684);
    expect(switcherListHeight(400, 300)).toBe(200);
  });
});
