import { randomUUID } from 'node:crypto';
import { PostStore } from '../posts/post-store.js';
import { demoBlogPosts, demoCommunities, demoImportedDraftPostId } from './demo-ids.js';
import type { DemoSocialContext } from './demo-social-seed.js';

const importedHtml =
  '<p>Notes imported from the old newsletter.</p><p><img src="missing-chart.png" onerror="window.__hostileRan = true" alt="Chart"></p>' +
  '<p>Rates held steady this quarter.</p>';

/** The platform blog, Market Minds as the onboarding community, and an imported Market Minds draft. */
export function seedDemoConsole({ db, personId, hoursFromNow, mediaBaseUrl }: DemoSocialContext): void {
  const operator = personId('operator');
  const insertBlog = db.prepare(
    `INSERT INTO blog_posts (id, title, slug, excerpt, content, hero_image_url, category, status, published_at, view_count, author_id, created_at, updated_at)
     VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)`,
  );
  const blog: [id: string, title: string, slug: string, category: string, status: string, publishedHours: number | null, views: number, writtenHours: number][] = [
    [demoBlogPosts.pricingTiers, 'Pricing Your Membership Tiers', 'pricing-your-membership-tiers', 'Creator Tips', 'Published', -72, 1284, -80],
    [demoBlogPosts.desktopRelease, 'Nestwick for Desktop Is Here', 'nestwick-for-desktop-is-here', 'Platform News', 'Published', -168, 3410, -170],
    [demoBlogPosts.scheduledRoadmap, 'What We Are Building Next', 'what-we-are-building-next', 'Product Updates', 'Published', 24, 0, -10],
    [demoBlogPosts.draftOnboarding, 'Onboarding Your First Hundred Members', 'onboarding-your-first-hundred-members', 'Guides & Tutorials', 'Draft', null, 0, -5],
    [demoBlogPosts.archivedCaseStudy, 'How Trail Runners Grew to 1,500', 'how-trail-runners-grew', 'Case Studies', 'Archived', -900, 640, -910],
  ];
  for (const [id, title, slug, category, status, publishedHours, views, writtenHours] of blog) {
    insertBlog.run(
      id,
      title,
      slug,
      `${title}: a short read from the Nestwick team.`,
      `<h2>${title}</h2><p>From the Nestwick team.</p>`,
      category === 'Platform News' ? `${mediaBaseUrl}/market-chart.svg` : null,
      category,
      status,
      publishedHours === null ? null : hoursFromNow(publishedHours),
      views,
      operator,
      hoursFromNow(writtenHours),
      hoursFromNow(writtenHours),
    );
  }

  db.prepare('INSERT INTO onboarding_communities (id, community_id, sort_order, created_at) VALUES (?, ?, 0, ?)').run(randomUUID(), demoCommunities.marketMinds, hoursFromNow(-48));

  new PostStore(db).insert({
    id: demoImportedDraftPostId,
    communityId: demoCommunities.marketMinds,
    title: 'Imported: Quarterly Newsletter',
    excerpt: null,
    content: importedHtml,
    heroImageUrl: null,
    video: null,
    isFree: true,
    authorId: personId('creator'),
    status: 0,
    // Written long ago, so that it ends the creator's lists rather than leading them.
    publishedAt: hoursFromNow(-24 * 400),
    viewCount: 0,
  });
}
