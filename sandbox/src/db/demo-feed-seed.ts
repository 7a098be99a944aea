import type { DemoSocialContext } from './demo-social-seed.js';
import { demoCommunities, demoFeedPostCount, demoFeedPostId, demoFeedStatusPostCount, demoFeedStatusPostId } from './demo-ids.js';
import { PostStore } from '../posts/post-store.js';
import { StatusPostStore } from '../status-posts/status-post-store.js';

interface FeedPost {
  title: string;
  slug: string;
  excerpt: string;
  paragraphs: string[];
  hoursAgo: number;
  isFree: boolean;
  heroImage?: string;
}

/** Trail Runners Club posts by Nora, newest first (ids demoFeedPostId 1 to 6). */
const trailPosts: FeedPost[] = [
  {
    title: 'Spring Meet-up: Thank You!',
    slug: 'spring-meet-up-thank-you',
    excerpt: 'Photos are up in the album.',
    paragraphs: ['Twenty-two runners, one ridge and a picnic at the trailhead.', 'The photos are in the Spring Meet-up album.'],
    hoursAgo: 2,
    isFree: true,
    heroImage: 'meetup-2.svg',
  },
  {
    title: 'Trail Conditions: Ridge Loop',
    slug: 'trail-conditions-ridge-loop',
    excerpt: 'Dry on top, muddy by the creek.',
    paragraphs: ['The ridge is dry after three sunny days; the creek crossing is still ankle deep.'],
    hoursAgo: 8,
    isFree: true,
  },
  {
    title: 'Members: Hill Session Plan',
    slug: 'members-hill-session-plan',
    excerpt: 'Six climbs, coached, with the warm-up.',
    paragraphs: ['Warm up for fifteen minutes, then six climbs of ninety seconds with the walk down as rest.'],
    hoursAgo: 30,
    isFree: false,
  },
  {
    title: 'Gear Swap This Month',
    slug: 'gear-swap-this-month',
    excerpt: 'Bring shoes and packs you no longer use.',
    paragraphs: ['Shoes, packs and poles welcome. Everything left over goes to the youth team.'],
    hoursAgo: 36,
    isFree: true,
    heroImage: 'meetup-3.svg',
  },
  {
    title: 'New Route: The Creek Traverse',
    slug: 'new-route-the-creek-traverse',
    excerpt: 'Twelve kilometres, 400 metres of climbing.',
    paragraphs: ['The route file is in the Route Maps folder.', 'Best run clockwise, so the steep part is uphill.'],
    hoursAgo: 54,
    isFree: true,
    heroImage: 'meetup-1.svg',
  },
  {
    title: 'Welcome, New Members',
    slug: 'welcome-new-members',
    excerpt: 'Where to start in the club.',
    paragraphs: ['Start with the Saturday long run and say hello in the general channel.'],
    hoursAgo: 60,
    isFree: true,
  },
];

/** Status posts by Caleb (Mia follows him), Nora and Leo (who share communities with her); ids demoFeedStatusPostId 1 to 8. */
const statusPosts: [person: string, content: string, hoursAgo: number, pictures: string[]][] = [
  ['creator', 'Recording the next Market Replay today. Anything you want covered?', 1, ['market-chart.svg']],
  ['nora', 'Sunrise on the ridge this morning. Worth the 5 a.m. alarm.', 3, ['meetup-4.svg', 'ridge-30k.svg']],
  ['leo', 'First week of the training plan done. Legs are tired, head is happy.', 7, []],
  ['creator', 'Three books on investing I reread every year: a thread in Market Minds soon.', 10, []],
  ['nora', 'Reminder: trail maintenance morning next week. Gloves provided!', 28, []],
  ['creator', 'The Pixel Forge devlog has a new entry every half hour today. Busy weekend.', 40, ['studio-1.svg', 'studio-2.svg']],
  ['leo', 'Anyone running the Ridge 30K this year? Looking for a pacing buddy.', 45, []],
  ['nora', 'New route map is up in the files. Tell me how the creek crossing goes.', 50, []],
];

/** Enough posts and status posts that the demo member's feed fills three pages. */
export function seedDemoFeed({ db, personId, hoursFromNow, mediaBaseUrl }: DemoSocialContext): void {
  if (trailPosts.length !== demoFeedPostCount || statusPosts.length !== demoFeedStatusPostCount) throw new Error('demo feed counts are out of date');
  const posts = new PostStore(db);
  trailPosts.forEach((post, index) => {
    posts.insert({
      id: demoFeedPostId(index + 1),
      communityId: demoCommunities.trailRunners,
      title: post.title,
      slug: post.slug,
      excerpt: post.excerpt,
      content: post.paragraphs.map((text) => `<p>${text}</p>`).join('\n'),
      heroImageUrl: post.heroImage ? `${mediaBaseUrl}/${post.heroImage}` : null,
      isFree: post.isFree,
      authorId: personId('nora'),
      publishedAt: hoursFromNow(-post.hoursAgo),
    });
  });
  const statuses = new StatusPostStore(db);
  statusPosts.forEach(([person, content, hoursAgo, pictures], index) => {
    statuses.insert({
      id: demoFeedStatusPostId(index + 1),
      authorId: personId(person),
      content,
      imageUrls: pictures.map((picture) => `${mediaBaseUrl}/${picture}`),
      createdAt: hoursFromNow(-hoursAgo),
    });
  });
}
