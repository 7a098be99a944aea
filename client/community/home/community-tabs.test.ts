import { convertToParamMap } from '@angular/router';
import { CommunityHome } from './community-home-records';
import { checkoutResultKey, decideTab, readCheckoutReturn, readHomeQuery, visibleTabs } from './community-tabs';

function community(overrides: Partial<CommunityHome> = {}): CommunityHome {
  return {
    id: 'c1',
    name: 'Trail Runners Club',
    posts: [],
    events: [],
    courses: [],
    fileFolders: [],
    chatRooms: [],
    plans: [],
    shopContentItems: [],
    recentMembers: [],
    digitalProducts: [],
    stockPickLists: [],
    photoAlbums: [],
    videoCategories: [],
    podcastCategories: [],
    ...overrides,
  };
}

const withWelcome = (seen = false) => community({ hasWelcomePages: true, welcomePage: { content: '<p>Hi</p>' }, hasSeenWelcomePage: seen });
const withShop = community({ digitalProductCount: 2, shopContentItems: [{ contentType: 'Post', contentTypeValue: 1, contentId: 'p', title: 'x', price: 4.99, isPurchased: false }] });

describe('the tab bar', () => {
  it('lists only the tabs with content, in their fixed order, with their counts', () => {
    const home = community({
      ...withShop,
      hasWelcomePages: true,
      welcomePage: { content: 'x' },
      postCount: 25,
      events: [{ id: 'e', title: 'Run', eventDateUtc: '2026-12-01T00:00:00Z', isFree: true }],
      eventCount: 5,
      chatRooms: [{ id: 'r', name: 'general', isFree: true }],
      videoCategoryCount: 2,
    });
    expect(visibleTabs(home).map((entry) => `${entry.tab}${entry.count === undefined ? '' : ` ${entry.count}`}`)).toEqual([
      'getting-started', 'posts 25', 'chat 1', 'events 5', 'videos 2', 'shop 3',
    ]);
  });
});

describe('which tab opens', () => {
  it.each([
    ['nothing asked or stored', community(), null, null, false, 'posts', false],
    ['a stored tab the community shows', withShop, null, 'shop', false, 'shop', false],
    ['a stored tab the community no longer shows', community(), null, 'shop', false, 'posts', false],
    ['a stored tab that is no tab', community(), null, 'grid', false, 'posts', false],
    ['the first visit with a welcome page', withWelcome(), null, 'posts', false, 'getting-started', true],
    ['a welcome page already seen on this device', withWelcome(), null, null, true, 'posts', false],
    ['a welcome page the server says was seen', withWelcome(true), null, null, false, 'posts', false],
    // The address's tab wins over both the stored tab and the welcome page.
    ['a tab in the address on a first visit', { ...withWelcome(), ...withShop }, 'shop', 'posts', false, 'shop', false],
    ['a tab in the address the community does not show', community(), 'videos', null, false, 'posts', false],
  ] as const)('%s', (_label, home, asked, stored, seenOnDevice, tab, marks) => {
    expect(decideTab({ home, askedTab: asked, storedTab: stored, welcomeSeenOnDevice: seenOnDevice, currentTab: 'posts' })).toEqual({
      tab,
      marksWelcomeSeen: marks,
    });
  });
});

describe('the address of the page', () => {
  const read = (query: Record<string, string>) => readHomeQuery(convertToParamMap(query));

  it.each([
    [{ tab: 'events', eventsView: 'month', calYear: '2025', calMonth: '11' }, 'events', 'month', { year: 2025, month: 11 }],
    [{ tab: 'events', eventsView: 'month', calYear: '2025', calMonth: '12' }, 'events', 'month', null],
    [{ tab: 'events', eventsView: 'month', calYear: '2025', calMonth: '-1' }, 'events', 'month', null],
    [{ tab: 'events', eventsView: 'month', calYear: 'abc', calMonth: '3' }, 'events', 'month', null],
    [{ tab: 'events', eventsView: 'month', calYear: '99999', calMonth: '3' }, 'events', 'month', null],
    [{ tab: 'events', eventsView: 'grid' }, 'events', null, null],
    [{ tab: 'events', eventsView: 'list', calYear: '2025', calMonth: '1' }, 'events', 'list', null],
    [{ tab: 'nonsense' }, null, null, null],
    [{ tab: 'shop', eventsView: 'month' }, 'shop', null, null],
  ] as const)('%j asks for tab %s, view %s, month %j', (query, tab, view, calendar) => {
    const asked = read(query);
    expect([asked.tab, asked.eventsView, asked.calendar]).toEqual([tab, view, calendar]);
    // Every view key present is removed from the address, valid or not.
    expect(asked.consumed.sort()).toEqual(Object.keys(query).sort());
  });

  it.each([
    [{ checkout: 'success' }, 'Payment successful! Your subscription is now active.', true],
    [{ checkout: 'cancel' }, 'Payment was canceled. You can try again anytime.', false],
    [{ product_checkout: 'success' }, 'Purchase successful! You now have access to the product.', true],
    [{ content_checkout: 'success' }, 'Purchase successful! You now have access to the content.', true],
    [{ content_checkout: 'cancel' }, 'Purchase was canceled. You can try again anytime.', false],
  ] as const)('a return with %j shows its banner', (query, text, reloads) => {
    const result = readCheckoutReturn(convertToParamMap(query));
    expect(result).toEqual({ banner: expect.objectContaining({ text, reloads }), present: true });
  });

  it('an unknown checkout result shows nothing but is still removed', () => {
    expect(readCheckoutReturn(convertToParamMap({ checkout: 'maybe' }))).toEqual({ banner: null, present: true });
    expect(readCheckoutReturn(convertToParamMap({}))).toEqual({ banner: null, present: false });
  });
});

describe('a checkout finished in the browser', () => {
  const bought = community({
    userBillingPlanId: 'plan-2',
    digitalProducts: [{ id: 'prod-1', title: 'Map', price: 0, isFree: true, isPurchased: true, deliveryType: 0 }, { id: 'prod-2', title: 'Plan', price: 12, isFree: false, isPurchased: false, deliveryType: 0 }],
    shopContentItems: [{ contentType: 'Posts', contentTypeValue: 'post', contentId: 'post-1', title: 'Deep dive', price: 4.99, isPurchased: true }],
  });

  it.each([
    [{ kind: 'plan', id: 'plan-2' }, 'checkout'],
    [{ kind: 'plan', id: 'plan-3' }, null],
    [{ kind: 'product', id: 'prod-1' }, 'product_checkout'],
    [{ kind: 'product', id: 'prod-2' }, null],
    [{ kind: 'content', id: 'post-1' }, 'content_checkout'],
  ] as const)('%j shows as %s', (subject, key) => {
    expect(checkoutResultKey(bought, subject)).toBe(key);
  });
});
