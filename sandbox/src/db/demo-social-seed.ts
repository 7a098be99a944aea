import type { Db } from './database.js';
import {
  demoCommunities,
  demoDevlogCount,
  demoDevlogPostId,
  demoPostCommentId,
  demoPostComments,
  demoPosts,
  demoPlaybackIds,
  demoPostSlugs,
  demoSeededAuthorId,
  demoStatusComments,
  demoStatusPosts,
} from './demo-ids.js';
import { PostCommentStore } from '../posts/post-comment-store.js';
import { PostStore } from '../posts/post-store.js';
import type { ReactionKind } from '../social/reaction-kind.js';
import { StatusPostStore } from '../status-posts/status-post-store.js';

export interface DemoSocialContext {
  db: Db;
  /** user id of a demo person by key ('member', 'creator', 'sam' ...) */
  personId: (key: string) => string;
  hoursFromNow: (hours: number) => string;
  /** where the sandbox serves the demo pictures, e.g. http://127.0.0.1:5080/demo-media */
  mediaBaseUrl: string;
}

interface DemoPost {
  id: string;
  communityId: string;
  title: string;
  slug: string;
  excerpt: string;
  body: (media: string) => string;
  isFree: boolean;
  hoursAgo: number;
  seededAuthor?: { id: string; name: string; profileColor: string };
  heroImage?: string;
  playbackId?: string;
  commentsEnabled?: boolean;
  reactions?: [person: string, emoji: ReactionKind][];
  comments?: { id?: string; author: string; text: string; hoursAgo: number }[];
}

const raceReportComments: [author: string, text: string][] = [
  ['creator', 'Huge effort on that second climb. The photos do not do the mud justice.'],
  ['priya', 'Congrats! How did the new shoes hold up on the descent?'],
  ['nora', 'They gripped well until kilometre 22, then it was all mud anyway.'],
  ['member', 'This makes me want to sign up for next year. Is the 30K beginner friendly?'],
  ['creator', 'With the club plan, absolutely. Start with the Saturday long runs.'],
  ['priya', 'Saving this for my own race prep. The fuelling table is gold.'],
  ['member', 'Which aid station had the famous orange slices?'],
  ['nora', 'Kilometre 18, right before the ridge. Do not skip them!'],
];

const devlogTopics = [
  'Animation states', 'The first enemy', 'Tile collisions', 'A camera that follows', 'Parallax backgrounds', 'Sound effects',
  'The pause menu', 'Saving progress', 'Moving platforms', 'Coins and counters', 'A boss at last', 'Gamepad support',
  'Screen shake', 'Dialogue boxes', 'The title screen', 'Particles', 'Level two', 'Performance pass',
  'Water tiles', 'Checkpoints', 'Playtest notes', 'Accessibility options', 'The trailer', 'Release candidate',
];

/** Devlog entries 2 to 25 by the same seeded author as the first, half an hour apart, so that Pixel Forge pages. */
function devlogEntries(pixelForge: string, author: NonNullable<DemoPost['seededAuthor']>): DemoPost[] {
  return devlogTopics.slice(0, demoDevlogCount - 1).map((topic, index) => {
    const entry = index + 2;
    return {
      id: demoDevlogPostId(entry),
      communityId: pixelForge,
      title: `Devlog #${entry}: ${topic}`,
      slug: `devlog-${entry}`,
      excerpt: `${topic}, and what comes next.`,
      body: () => `<p>Entry ${entry} of the devlog: ${topic.toLowerCase()}.</p>\n<p>Thanks for following along; questions go in the comments.</p>`,
      isFree: true,
      hoursAgo: 24 - (entry - 1) / 2,
      seededAuthor: author,
    };
  });
}

function demoPostList(): DemoPost[] {
  const { marketMinds, pixelForge, trailRunners } = demoCommunities;
  const rowan = { id: demoSeededAuthorId(1), name: 'Rowan Vale', profileColor: '#9b59b6' };
  return [
    {
      id: demoPosts.welcome,
      communityId: marketMinds,
      title: 'Welcome to Market Minds',
      slug: 'welcome-to-market-minds',
      excerpt: 'Start here: how the community works.',
      body: (media) => `<p>Welcome to <strong>Market Minds</strong>! This is where we talk long-term investing, share weekly notes and send stock alerts.</p>
<h2>Start here</h2>
<figure><img src="${media}/market-chart.svg" alt="A rising line chart of an index portfolio" width="800" height="400"><figcaption>Ten years of a simple index portfolio.</figcaption></figure>
<ul>
<li>Read the <a href="/app/community/${marketMinds}/post/${demoPosts.weeklyNotes}">latest weekly notes</a>.</li>
<li>New to investing? The free <em>Investing Basics</em> course walks you through your first portfolio.</li>
<li>Background reading: <a href="https://www.example.org/index-funds-explained">Index funds explained</a>.</li>
</ul>
<blockquote>Time in the market beats timing the market.</blockquote>
<p>Say hello in the comments below.</p>`,
      isFree: true,
      hoursAgo: 24,
      reactions: [['sam', 'ThumbsUp'], ['priya', 'ThumbsUp'], ['creator', 'Heart']],
      comments: [
        { id: demoPostComments.welcomeBySam, author: 'sam', text: 'Glad to be here! The Pro alerts have already paid for themselves.', hoursAgo: 20 },
        { id: demoPostComments.welcomeByPriya, author: 'priya', text: 'Hi all, long-time index investor, first-time community member.', hoursAgo: 10 },
      ],
    },
    {
      id: demoPosts.weeklyNotes,
      communityId: marketMinds,
      title: 'Weekly Notes: Rates and Earnings',
      slug: 'weekly-notes-rates-and-earnings',
      excerpt: 'What moved this week and why.',
      body: () => `<p>Rates held steady this week while earnings season picked up pace.</p>
<h3>What moved</h3>
<ul><li>Banks beat expectations on net interest income.</li><li>Chip makers guided lower for the next quarter.</li></ul>
<p>Questions go to the <em>general</em> channel; comments are off on the weekly notes.</p>`,
      isFree: true,
      hoursAgo: 48,
      commentsEnabled: false,
    },
    {
      id: demoPosts.proDeepDive,
      communityId: marketMinds,
      title: 'Pro Deep Dive: Semiconductors',
      slug: 'pro-deep-dive-semiconductors',
      excerpt: 'A closer look at the chip cycle.',
      body: () => `<p>The chip cycle turns roughly every four years. Here is where we think it stands, company by company.</p>
<table><thead><tr><th>Company</th><th>Stage</th></tr></thead><tbody><tr><td>Foundries</td><td>Recovery</td></tr><tr><td>Memory</td><td>Trough</td></tr></tbody></table>`,
      isFree: false,
      hoursAgo: 72,
    },
    {
      id: demoPosts.devlog,
      communityId: pixelForge,
      title: 'Devlog #1',
      slug: 'devlog-1',
      excerpt: 'Setting up the engine.',
      body: () => `<p>First entry of the devlog: the engine is set up, the tile map loads and the hero can jump.</p>
<p>Next time: animation states and a first enemy.</p>`,
      isFree: true,
      hoursAgo: 24,
      seededAuthor: rowan,
      playbackId: demoPlaybackIds.devlog,
    },
    ...devlogEntries(pixelForge, rowan),
    {
      id: demoPosts.raceReport,
      communityId: trailRunners,
      title: 'Race Report: Ridge 30K',
      slug: demoPostSlugs.raceReport,
      excerpt: 'Mud, hills and a great finish.',
      body: () => `<p>Mud, hills and a great finish: the Ridge 30K lived up to its name.</p>
<h2>Splits</h2>
<table><thead><tr><th>Section</th><th>Time</th></tr></thead><tbody><tr><td>Start to ridge</td><td>1:24</td></tr><tr><td>Ridge to finish</td><td>1:51</td></tr></tbody></table>
<h2>Fuelling</h2>
<p>One gel every 40 minutes and the orange slices at kilometre 18.</p>`,
      isFree: true,
      hoursAgo: 24,
      heroImage: 'ridge-30k.svg',
      reactions: [['creator', 'Heart'], ['priya', 'Wow']],
      comments: raceReportComments.map(([author, text], index) => ({ author, text, hoursAgo: 23 - index * 3 })),
    },
    {
      id: demoPosts.taperWeek,
      communityId: trailRunners,
      title: 'Members: Taper Week Guide',
      slug: 'members-taper-week-guide',
      excerpt: 'How to rest before race day.',
      body: () => `<p>Cut volume by half, keep two short sessions with strides, sleep more than you think you need.</p>`,
      isFree: false,
      hoursAgo: 48,
    },
  ];
}

/** The demo posts with comments and reactions, and the status posts of Sam and Mia. */
export function seedDemoSocial({ db, personId, hoursFromNow, mediaBaseUrl }: DemoSocialContext): void {
  const posts = new PostStore(db);
  const comments = new PostCommentStore(db);
  const statusPosts = new StatusPostStore(db);
  const insertSeededAuthor = db.prepare('INSERT OR IGNORE INTO seeded_authors (id, name, profile_color) VALUES (?, ?, ?)');
  const insertPostReaction = db.prepare('INSERT INTO post_reactions (post_id, user_id, emoji, reacted_at) VALUES (?, ?, ?, ?)');
  const insertStatusReaction = db.prepare('INSERT INTO status_post_reactions (status_post_id, user_id, emoji, reacted_at) VALUES (?, ?, ?, ?)');
  const ownerOf = (communityId: string) =>
    (db.prepare('SELECT owner_id FROM communities WHERE id = ?').get(communityId) as { owner_id: string }).owner_id;

  let commentNumber = Object.keys(demoPostComments).length;
  for (const post of demoPostList()) {
    if (post.seededAuthor) insertSeededAuthor.run(post.seededAuthor.id, post.seededAuthor.name, post.seededAuthor.profileColor);
    const publishedAt = hoursFromNow(-post.hoursAgo);
    posts.insert({
      id: post.id,
      communityId: post.communityId,
      title: post.title,
      slug: post.slug,
      excerpt: post.excerpt,
      content: post.body(mediaBaseUrl),
      heroImageUrl: post.heroImage ? `${mediaBaseUrl}/${post.heroImage}` : null,
      video: post.playbackId ? { playbackId: post.playbackId, status: 3 } : null,
      isFree: post.isFree,
      commentsEnabled: post.commentsEnabled,
      authorId: post.seededAuthor ? null : ownerOf(post.communityId),
      seededAuthorId: post.seededAuthor?.id ?? null,
      publishedAt,
    });
    for (const [person, emoji] of post.reactions ?? []) insertPostReaction.run(post.id, personId(person), emoji, publishedAt);
    for (const comment of post.comments ?? []) {
      comments.insert({
        id: comment.id ?? demoPostCommentId(++commentNumber),
        postId: post.id,
        authorId: personId(comment.author),
        content: comment.text,
        createdAt: hoursFromNow(-comment.hoursAgo),
      });
    }
  }

  statusPosts.insert({
    id: demoStatusPosts.samStudio,
    authorId: personId('sam'),
    content: 'The new corner of the home studio is finally done: desk, panels and the synth wall. Mixing sounds so much clearer now.',
    imageUrls: [1, 2, 3].map((n) => `${mediaBaseUrl}/studio-${n}.svg`),
    createdAt: hoursFromNow(-5),
  });
  insertStatusReaction.run(demoStatusPosts.samStudio, personId('priya'), 'Heart', hoursFromNow(-4.5));
  insertStatusReaction.run(demoStatusPosts.samStudio, personId('creator'), 'ThumbsUp', hoursFromNow(-4.2));
  statusPosts.insertComment({
    id: demoStatusComments.samStudioByMia,
    postId: demoStatusPosts.samStudio,
    authorId: personId('member'),
    content: 'Love the panels! Did you build them yourself?',
    createdAt: hoursFromNow(-4),
  });
  statusPosts.insertComment({
    id: demoStatusComments.samStudioByPriya,
    postId: demoStatusPosts.samStudio,
    authorId: personId('priya'),
    content: 'That synth wall is a dream.',
    createdAt: hoursFromNow(-3),
  });

  statusPosts.insert({
    id: demoStatusPosts.miaSpreadsheet,
    authorId: personId('member'),
    content: 'Finished my first index fund spreadsheet 📈 Thanks for all the tips in Market Minds!',
    imageUrls: [],
    createdAt: hoursFromNow(-26),
  });
  insertStatusReaction.run(demoStatusPosts.miaSpreadsheet, personId('sam'), 'ThumbsUp', hoursFromNow(-25.5));
  statusPosts.insertComment({
    id: demoStatusComments.miaSpreadsheetBySam,
    postId: demoStatusPosts.miaSpreadsheet,
    authorId: personId('sam'),
    content: 'Nice work! Next step: automate the monthly buy.',
    createdAt: hoursFromNow(-25),
  });
}
