import type { Page } from 'playwright-core';
import { expectAccessible } from '../harness/accessibility-check.js';
import { browserTest } from '../harness/browser-test.js';
import { demoAccounts, type SandboxProcess } from '../harness/sandbox-process.js';
import { openSignedIn } from '../harness/signed-in-page.js';

const MARKET_MINDS = 'c0000000-0000-4000-8000-000000000001';
const WIDTHS = [1280, 700];
const WEEKLY_MARKET_REVIEW = 'e2000000-0000-4000-8000-000000000001';
/** An open demo dispute of Market Minds with an evidence deadline. */
const WELCOME_SERIES = 'ee000000-0000-4000-8000-000000000001';
const OPEN_DISPUTE = 'f7000000-0000-4000-8000-000000000001';
const CORE_PORTFOLIO = 'e3000000-0000-4000-8000-000000000001';
const INVESTING_BASICS = 'e9000000-0000-4000-8000-000000000001';
/** Investing Basics' lesson outside any section. */
const FIRST_PORTFOLIO = 'eb000000-0000-4000-8000-000000000006';
/** Caleb's open ticket to the platform team and his open feature request. */
const PAYOUT_TICKET = 'ab000000-0000-4000-8000-000000000001';
const DARK_MODE_REQUEST = 'ac000000-0000-4000-8000-000000000001';
type Theme = 'dark' | 'light';
const THEMES: Theme[] = ['dark', 'light'];

/** Visitors get the light theme from the community default the client keeps. */
async function visitorTheme(page: Page, theme: Theme): Promise<void> {
  await page.evaluate((light) => {
    if (light) localStorage.setItem('__nw_cd_theme', 'light');
    else localStorage.removeItem('__nw_cd_theme');
  }, theme === 'light');
}

/** Signed-in users get the theme saved on their profile. */
async function userTheme(sandbox: SandboxProcess, token: string, user: Record<string, unknown>, theme: Theme): Promise<void> {
  const answer = await sandbox.api('PUT', '/user/profile', { firstName: user.firstName, lastName: user.lastName, themePreference: theme }, token);
  if (answer.status !== 200) throw new Error(`theme not saved: ${JSON.stringify(answer.body)}`);
}

/** Opens each address at each width and checks it once the page has settled; reports every page's findings together. */
async function checkAll(page: Page, sandbox: SandboxProcess, theme: Theme, addresses: { path: string; ready: string }[]): Promise<void> {
  const findings: string[] = [];
  for (const width of WIDTHS) {
    await page.setViewportSize({ width, height: 800 });
    for (const { path, ready } of addresses) {
      await page.goto(`${sandbox.baseUrl}${path}`);
      await page.locator(ready).first().waitFor({ state: 'attached' });
      await page.waitForFunction((light) => (document.documentElement.getAttribute('data-theme') === 'light') === light, theme === 'light');
      // Entrance transitions would be measured half-way.
      await page.waitForTimeout(300);
      await expectAccessible(page, `${path} (${theme}, ${width} px)`).catch((error: Error) => findings.push(error.message));
    }
  }
  if (findings.length > 0) throw new Error(findings.join('\n'));
}

const signedOutPages = [
  { path: '/login', ready: 'app-login form' },
  { path: '/register', ready: 'app-register form' },
  { path: '/forgot-password', ready: 'app-forgot-password form' },
  { path: '/reset-password?token=not-a-real-token', ready: 'app-reset-password' },
  { path: '/verify-email?token=not-a-real-token', ready: 'app-verify-email' },
  { path: '/unsubscribe?token=not-a-real-token', ready: 'app-unsubscribe' },
  { path: '/terms', ready: 'app-terms h1' },
  { path: '/privacy', ready: 'app-privacy h1' },
  { path: '/creator-terms', ready: 'app-creator-terms h1' },
  { path: '/c/market-minds', ready: 'app-community-profile app-community-hero h1' },
  { path: '/links/market-minds', ready: 'app-linktree-public h1' },
  { path: '/c/market-minds?tab=membership', ready: 'app-community-profile .plan' },
];

for (const theme of THEMES) {
  browserTest(`signed-out pages have no accessibility findings (${theme})`, async ({ sandbox, page }) => {
    await page.goto(`${sandbox.baseUrl}/login`);
    await visitorTheme(page, theme);
    await checkAll(page, sandbox, theme, signedOutPages);
  });

  browserTest(`the signed-in shell's pages have no accessibility findings (${theme})`, async ({ sandbox, page }) => {
    const session = await openSignedIn(page, sandbox, demoAccounts.creator, '/login');
    await userTheme(sandbox, session.token, session.user, theme);
    await page.evaluate((user) => localStorage.setItem('current_user', user), JSON.stringify({ ...session.user, themePreference: theme }));
    await checkAll(page, sandbox, theme, [
      { path: '/app', ready: 'app-main app-community-rail .row.community' },
      { path: '/app/notifications', ready: 'app-notifications h1' },
      { path: `/app/community/${MARKET_MINDS}`, ready: 'app-community-home h1' },
      { path: `/app/community/${MARKET_MINDS}/inbox`, ready: 'app-community-inbox .empty' },
      { path: `/app/community/${MARKET_MINDS}?tab=events&eventsView=month`, ready: 'app-community-events-tab #calendar-month' },
      { path: `/app/community/${MARKET_MINDS}?tab=podcasts`, ready: 'app-community-podcasts-tab .episode' },
      { path: `/app/community/${MARKET_MINDS}?tab=shop`, ready: 'app-community-shop-tab h3' },
      { path: `/app/community/${MARKET_MINDS}?tab=membership`, ready: 'app-community-membership-tab h3' },
      { path: `/app/community/${MARKET_MINDS}/event/${WEEKLY_MARKET_REVIEW}`, ready: 'app-event-view h1' },
      { path: '/app/explore', ready: 'app-explore .category-card' },
      { path: '/app/my-communities', ready: 'app-my-communities a.card' },
      { path: '/app/memberships', ready: 'app-memberships h1' },
      { path: `/app/community/${MARKET_MINDS}/upgrade`, ready: 'app-upgrade li.plan' },
      { path: '/app/admin/dashboard', ready: 'app-dashboard .metric' },
      { path: '/app/admin/settings', ready: 'app-settings form' },
      { path: '/app/admin/create-community', ready: 'app-create-community form' },
      { path: '/app/admin/content', ready: 'app-content tbody tr' },
      { path: '/app/admin/members', ready: 'app-members tbody tr' },
      { path: '/app/admin/membership', ready: 'app-membership .plan-card' },
      { path: '/app/admin/payments', ready: 'app-payments tbody tr' },
      { path: '/app/admin/disputes', ready: 'app-disputes tbody tr' },
      { path: '/app/admin/email-members', ready: 'app-email-members .history-row' },
      { path: '/app/admin/email-sequences', ready: 'app-email-sequences tbody tr' },
      { path: '/app/admin/developers', ready: 'app-api-keys-tab tbody tr' },
      { path: '/app/admin/linktree', ready: 'app-linktree .link-row' },
      { path: '/app/admin/affiliates', ready: 'app-affiliates .switch-row' },
      { path: '/app/admin/stock-alerts', ready: 'app-stock-alerts .list-row' },
      { path: `/app/admin/stock-alerts/${CORE_PORTFOLIO}`, ready: 'app-stock-alert-detail .position-row' },
      { path: '/app/admin/digital-products', ready: 'app-digital-products .empty h2' },
      { path: '/app/admin/welcome-pages', ready: 'app-welcome-pages .editor app-rich-editor .ProseMirror' },
      { path: '/app/admin/digital-products/new', ready: 'app-product-editor input[name="title"]' },
      { path: `/app/admin/email-sequences/${WELCOME_SERIES}`, ready: 'app-email-sequence-detail .step' },
      { path: `/app/admin/disputes/${OPEN_DISPUTE}`, ready: 'app-dispute-detail .evidence' },
      { path: '/app/admin/content/new', ready: 'app-post-editor app-rich-editor .ProseMirror' },
      { path: '/app/admin/courses', ready: 'app-courses tbody tr' },
      { path: `/app/admin/courses/edit/${INVESTING_BASICS}`, ready: 'app-course-editor app-course-lesson-row' },
      { path: `/app/admin/courses/lesson/edit/${FIRST_PORTFOLIO}`, ready: 'app-lesson-editor app-rich-editor .ProseMirror' },
      { path: '/app/admin/events', ready: 'app-events section.section tbody tr' },
      { path: '/app/admin/events/new', ready: 'app-event-editor app-rich-editor .ProseMirror' },
      { path: '/app/admin/video-library', ready: 'app-video-library .row' },
      { path: '/app/admin/podcasts', ready: 'app-podcasts .row' },
      { path: '/app/admin/photo-albums', ready: 'app-photo-albums app-media-collection-sidebar .entry' },
      { path: '/app/admin/files', ready: 'app-files tbody tr' },
      { path: '/app/admin/support-tickets', ready: 'app-support-tickets tbody tr' },
      { path: `/app/admin/support-tickets/${PAYOUT_TICKET}`, ready: 'app-ticket-detail .message' },
      { path: '/app/admin/feature-requests', ready: 'app-feature-requests tbody tr' },
      { path: `/app/admin/feature-requests/${DARK_MODE_REQUEST}`, ready: 'app-request-detail .message' },
      { path: '/app/admin/reported-content', ready: 'app-reported-content tbody tr' },
      { path: '/app/admin/inbox', ready: 'app-admin-inbox .thread-row' },
      { path: '/app/admin/chat-rooms', ready: 'app-chat-rooms .room-row' },
    ]);
  });

  browserTest(`the operator console's pages have no accessibility findings (${theme})`, async ({ sandbox, page }) => {
    const session = await openSignedIn(page, sandbox, demoAccounts.operator, '/login');
    await userTheme(sandbox, session.token, session.user, theme);
    await page.evaluate((user) => localStorage.setItem('current_user', user), JSON.stringify({ ...session.user, themePreference: theme }));
    await checkAll(page, sandbox, theme, [
      { path: '/master-admin', ready: 'app-master-admin-dashboard .card' },
      { path: '/master-admin/blog', ready: 'app-master-admin-blog-list tbody tr' },
      { path: '/master-admin/blog/new', ready: 'app-master-admin-blog-editor app-rich-editor .ProseMirror' },
      { path: '/master-admin/communities', ready: 'app-master-admin-communities tbody tr' },
      { path: `/master-admin/communities/${MARKET_MINDS}/members`, ready: 'app-master-admin-community-members tbody tr' },
      { path: `/master-admin/communities/${MARKET_MINDS}/content`, ready: 'app-master-admin-community-content tbody tr' },
      { path: '/master-admin/onboarding-communities', ready: 'app-master-admin-onboarding-communities .rows li' },
      { path: '/master-admin/reported-content', ready: 'app-master-admin-reported-content tbody tr' },
      { path: '/master-admin/support-tickets', ready: 'app-master-admin-support-tickets tbody tr' },
      { path: `/master-admin/support-tickets/${PAYOUT_TICKET}`, ready: 'app-master-admin-ticket-detail .message' },
      { path: '/master-admin/feature-requests', ready: 'app-master-admin-feature-requests tbody tr' },
      { path: `/master-admin/feature-requests/${DARK_MODE_REQUEST}`, ready: 'app-master-admin-request-detail .message' },
      { path: '/master-admin/diagnostics', ready: 'app-master-admin-diagnostics h2' },
    ]);
  });

  browserTest(`the interest selection has no accessibility findings (${theme})`, async ({ sandbox, page }) => {
    const session = await openSignedIn(page, sandbox, 'newcomer@nestwick.test', '/login');
    await userTheme(sandbox, session.token, session.user, theme);
    await page.evaluate((user) => localStorage.setItem('current_user', user), JSON.stringify({ ...session.user, themePreference: theme }));
    await checkAll(page, sandbox, theme, [{ path: '/app/onboarding/interests', ready: 'app-onboarding-interests .card, app-onboarding-interests button' }]);
  });
}
