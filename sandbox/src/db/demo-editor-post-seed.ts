import { VideoStatus } from '../media/video-status.js';
import { PlanContentAccess } from '../communities/plan-content-access.js';
import { PostStore } from '../posts/post-store.js';
import { ShopContentStore } from '../shop/shop-content-store.js';
import { postContentType } from '../shop/sold-content-kind.js';
import { demoCommunities, demoEditorPostCount, demoEditorPostId, demoPlaybackIds, demoPlans } from './demo-ids.js';
import type { DemoSocialContext } from './demo-social-seed.js';

interface EditorPost {
  title: string;
  excerpt: string;
  status: 0 | 2;
  pro?: boolean;
  price?: number;
  views?: number;
  cover?: boolean;
  video?: { status: number; playbackId?: string; seconds?: number };
}

const drafts: EditorPost[] = [
  { title: 'Draft: Dividend growth screen', excerpt: 'Ten companies that raised their dividend every year for a decade.', status: 0 },
  { title: 'Draft: Bond ladders explained', excerpt: 'Spreading maturities so that rates work for you.', status: 0, price: 2.99 },
  { title: 'Draft: Pro portfolio review, March', excerpt: 'What we bought, what we sold and why.', status: 0, pro: true },
  { title: 'Draft: Earnings season checklist', excerpt: 'Five numbers to read before the call.', status: 0, pro: true, cover: true },
  { title: 'Draft: Index funds vs. ETFs', excerpt: '', status: 0 },
  { title: 'Draft: Small caps in a slow economy', excerpt: 'When size matters and when it does not.', status: 0, price: 9.99, cover: true },
  { title: 'Draft: Reading a 10-K in 20 minutes', excerpt: 'The sections that matter, in the order to read them.', status: 0 },
  { title: 'Draft: Options basics for long-term investors', excerpt: 'Covered calls without the jargon.', status: 0, pro: true },
  { title: 'Draft: Rebalancing without taxes', excerpt: 'New money first, selling last.', status: 0 },
  { title: 'Draft: Reader questions, week 12', excerpt: 'Your questions about REITs and cash.', status: 0 },
];

const archived: EditorPost[] = [
  { title: 'Archived: 2025 outlook', excerpt: 'What we expected of last year, and what came.', status: 2, views: 512, cover: true },
  { title: 'Archived: Pro picks, Q3 2025', excerpt: 'Last autumn\'s picks, closed.', status: 2, views: 260, pro: true },
  { title: 'Archived: Rate cut playbook', excerpt: 'Our notes from the last cutting cycle.', status: 2, views: 198 },
  { title: 'Archived: Holiday reading list', excerpt: 'Six books for patient investors.', status: 2, views: 87 },
  { title: 'Archived: Semiconductor supply notes', excerpt: 'Before the deep dive, the supply chain.', status: 2, views: 143, pro: true, price: 3.99 },
  { title: 'Archived: Community AMA recap', excerpt: 'Answers from our first live session.', status: 2, views: 64 },
  { title: 'Archived: Old fee comparison', excerpt: 'Broker fees as they stood in 2024.', status: 2, views: 31 },
  { title: 'Archived: Welcome, first edition', excerpt: 'The very first welcome post.', status: 2, views: 402 },
];

const withVideo: EditorPost[] = [
  {
    title: 'Video: Reading a candlestick chart',
    excerpt: 'Four minutes on bodies, wicks and volume.',
    status: 0,
    video: { status: VideoStatus.Ready, playbackId: demoPlaybackIds.editorDraftVideo, seconds: 3.966 },
  },
  { title: 'Video: Market open walkthrough', excerpt: 'The upload of this one never finished.', status: 0, video: { status: VideoStatus.WaitingForUpload } },
  { title: 'Video: Portfolio tour', excerpt: 'The file sent for this one was no video.', status: 0, video: { status: VideoStatus.Failed } },
];

/**
 * Market Minds' unpublished posts, for its creator's content list and editor, a day apart, the first
 * the newest. The archived ones were written a week before they were published.
 */
export function seedDemoEditorPosts({ db, personId, hoursFromNow, mediaBaseUrl }: DemoSocialContext): void {
  const posts = new PostStore(db);
  const planAccess = new PlanContentAccess(db);
  const shop = new ShopContentStore(db);
  const community = demoCommunities.marketMinds;
  const all = [...drafts, ...archived, ...withVideo];
  if (all.length !== demoEditorPostCount) throw new Error('the demo editor posts are out of step with their ids');
  all.forEach((post, index) => {
    const id = demoEditorPostId(index + 1);
    const writtenAt = hoursFromNow(-24 * (index + 1) - 200);
    posts.insert({
      id,
      communityId: community,
      title: post.title,
      excerpt: post.excerpt === '' ? null : post.excerpt,
      content: `<h2>${post.title.replace(/^\w+: /, '')}</h2><p>${post.excerpt || 'Notes to finish.'}</p>`,
      heroImageUrl: post.cover ? `${mediaBaseUrl}/market-chart.svg` : null,
      video: post.video?.playbackId ? { playbackId: post.video.playbackId, status: post.video.status } : null,
      isFree: post.pro !== true,
      authorId: personId('creator'),
      status: post.status,
      publishedAt: writtenAt,
      viewCount: post.views ?? 0,
    });
    if (post.status === 2) db.prepare('UPDATE posts SET created_at = ? WHERE id = ?').run(hoursFromNow(-24 * (index + 1) - 368), id);
    if (post.video) posts.setVideoState(id, post.video.status, post.video.playbackId ?? null, post.video.seconds ?? null);
    if (post.pro) planAccess.replace(community, postContentType, id, [demoPlans.proInvestor]);
    if (post.price !== undefined) shop.offer(community, postContentType, id, post.price);
  });
}
