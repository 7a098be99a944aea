/**
 * Fixed ids of the demo records, so that developers, the sandbox's tests and the browser tests
 * can address them directly. The module imports nothing, so it loads on its own from the build.
 */
const fixedId = (prefix: string) => (n: number) => `${prefix}-0000-4000-8000-${String(n).padStart(12, '0')}`;

export const demoCommunityId = fixedId('c0000000');
export const demoRoomId = fixedId('d0000000');
export const demoPostId = fixedId('a0000000');
export const demoPostCommentId = fixedId('a1000000');
export const demoSeededAuthorId = fixedId('a2000000');
export const demoStatusPostId = fixedId('b0000000');
export const demoStatusCommentId = fixedId('b1000000');

export const demoCommunities = {
  marketMinds: demoCommunityId(1),
  pixelForge: demoCommunityId(2),
  trailRunners: demoCommunityId(3),
  indieSoundLab: demoCommunityId(4),
  homeKitchen: demoCommunityId(5),
} as const;

export const demoPosts = {
  /** Market Minds, free: rich body with a picture, an outside and an in-app link; 👍 2, ❤️ 1, two comments. */
  welcome: demoPostId(1),
  /** Market Minds, free, comments off. */
  weeklyNotes: demoPostId(2),
  /** Market Minds, paid: free members get 403. */
  proDeepDive: demoPostId(3),
  /** Pixel Forge, by a seeded author, with a ready cover video. */
  devlog: demoPostId(4),
  /** Trail Runners Club, free: hero image, eight comments. */
  raceReport: demoPostId(5),
  /** Trail Runners Club, paid. */
  taperWeek: demoPostId(6),
} as const;

export const demoPostSlugs = {
  marketMinds: 'market-minds',
  trailRunners: 'trail-runners',
  raceReport: 'race-report-ridge-30k',
} as const;

export const demoPostComments = {
  /** On the welcome post, by Sam (paying member). */
  welcomeBySam: demoPostCommentId(1),
  /** On the welcome post, by Priya (free member). */
  welcomeByPriya: demoPostCommentId(2),
} as const;

export const demoStatusPosts = {
  /** Sam's, with three pictures and two comments. */
  samStudio: demoStatusPostId(1),
  /** Mia's (the demo member), text only, one comment by Sam. */
  miaSpreadsheet: demoStatusPostId(2),
} as const;

export const demoStatusComments = {
  /** On Sam's status post, by Mia. */
  samStudioByMia: demoStatusCommentId(1),
  /** On Sam's status post, by Priya. */
  samStudioByPriya: demoStatusCommentId(2),
  /** On Mia's status post, by Sam. */
  miaSpreadsheetBySam: demoStatusCommentId(3),
} as const;

/** Playback ids of demo videos; the sandbox streams its one demo video for each. */
export const demoPlaybackIds = {
  devlog: 'NwDemoDevlog01',
} as const;

/** The sandbox serves the demo pictures under this path of its own origin. */
export const demoMediaPath = '/demo-media';
