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
/** Library videos: 1 to 4 in Market Replays, 5 to 7 in Trail Technique (59, 125 and 3599 seconds), in list order. */
export const demoVideoId = fixedId('e0000000');
/** Podcast episodes: 1 to 3 in Minds on Markets, 4 and 5 in Trail Talk, 6 and 7 in Members' Long Runs, newest first. */
export const demoEpisodeId = fixedId('e1000000');
export const demoEventId = fixedId('e2000000');
/** Rows of the community content: file folders, albums, video categories, podcast shows, products. */
export const demoContentId = fixedId('f0000000');
export const demoPlanId = fixedId('f1000000');
export const demoSubscriptionId = fixedId('f2000000');
export const demoPaymentId = fixedId('f3000000');
/** The generated members of Trail Runners Club, 1 to demoGeneratedMemberCount. */
export const demoGeneratedMemberId = fixedId('f4000000');
export const demoGeneratedMemberCount = 1540;
/** Market Minds' members of the last six months, 1 (the earliest) to demoHistoryMemberCount. */
export const demoHistoryMemberId = fixedId('f6000000');
export const demoHistoryMemberCount = 40;
/** Their Pro Investor subscriptions, 1 to demoHistorySubscriberCount (1 ended this month), stored as demoSubscriptionId(100 + n). */
export const demoHistorySubscriptionId = (n: number) => demoSubscriptionId(100 + n);
export const demoHistorySubscriberCount = 13;

/** Mia's two older signed-in devices: Firefox on Windows, Safari on an iPhone. */
export const demoSessionId = fixedId('a9000000');
export const demoSessions = {
  miaFirefoxWindows: demoSessionId(1),
  miaSafariIphone: demoSessionId(2),
} as const;

export const demoRoomGroupId = fixedId('d1000000');
export const demoChatMessageId = fixedId('d2000000');

/** Chat rooms by name: each community's rooms in order, 1 to 10, then rooms added later. */
export const demoRooms = {
  marketsGeneral: demoRoomId(1),
  /** Admin-only: members read, Caleb posts. */
  marketsAnnouncements: demoRoomId(2),
  /** Paid, in the Trading Floor group: locked for free members. */
  marketsProPicks: demoRoomId(3),
  pixelsGeneral: demoRoomId(4),
  trailsGeneral: demoRoomId(6),
  /** Trail Runners Club, staff only: hidden below Admin. */
  trailsModerators: demoRoomId(8),
  /** Market Minds, free, in the Trading Floor group. */
  marketsCharts: demoRoomId(11),
  /** Market Minds, switched off, in the Trading Floor group: admins see it, members do not. */
  marketsArchive: demoRoomId(12),
} as const;

/**
 * Market Minds #general holds demoGeneralMessageCount messages over the last two days,
 * demoChatMessageId 1 (oldest) to 80 (newest); Mia has read up to message 75, so 76 to 80 are new
 * to her. Announcements holds Caleb's posts, 101 to 103; pro-picks 111 to 113.
 */
export const demoGeneralMessageCount = 80;
export const demoChatMessages = {
  /** The newest message Mia has read in #general. */
  miaLastRead: demoChatMessageId(75),
  /** Sam, "Morning all, inflation numbers are out at 8:30." (Mia's read activity entry). */
  inflationGreeting: demoChatMessageId(76),
  /** Sam mentions Mia (her unread mention). */
  mentionOfMia: demoChatMessageId(78),
  /** Priya answers Leo's index fund question (message 30). */
  reply: demoChatMessageId(31),
  replied: demoChatMessageId(30),
  /** Leo's link with a preview card. */
  linkPreview: demoChatMessageId(40),
  /** Caleb's alert as a bot card. */
  botCard: demoChatMessageId(50),
  /** Sam's picture, no text. */
  image: demoChatMessageId(55),
  /** Caleb's PDF, the Index Fund Guide. */
  file: demoChatMessageId(60),
  /** Caleb's ready video (demoPlaybackIds.generalChatVideo). */
  readyVideo: demoChatMessageId(65),
  /** Caleb's video still processing. */
  processingVideo: demoChatMessageId(70),
  /** 👍 by Mia, Sam and Leo, 🔥 by Priya. */
  mostReacted: demoChatMessageId(20),
  /** Caleb's posts in announcements, oldest first. */
  announcements: [demoChatMessageId(101), demoChatMessageId(102), demoChatMessageId(103)],
  /** Pro-picks (paid): Caleb, Sam, Caleb. */
  proPicks: [demoChatMessageId(111), demoChatMessageId(112), demoChatMessageId(113)],
} as const;

export const demoRoomGroups = {
  /** Market Minds: pro-picks and charts. */
  tradingFloor: demoRoomGroupId(1),
  /** Market Minds, switched off, no rooms. */
  offTopic: demoRoomGroupId(2),
} as const;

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

/** Pixel Forge's devlog entries 2 to 25 (entry 1 is demoPosts.devlog), one every half hour, the newest first in lists. */
export const demoDevlogPostId = (entry: number) => demoPostId(100 + entry);
export const demoDevlogCount = 25;

/**
 * Market Minds' posts that members do not see, for the creator's content list: demoEditorPostId 1 to
 * demoEditorPostCount, newest written first. Drafts 1 to 10 (3, 4 and 8 for Pro Investor; 2 and 6
 * sold alone), archived posts 11 to 18 (once published, with views; 12 and 15 for Pro Investor),
 * and drafts with a cover video: 19 ready, 20 waiting for an upload that never came, 21 failed.
 * None is published, so every count members see stays as it was.
 */
export const demoEditorPostId = (n: number) => demoPostId(300 + n);
export const demoEditorPostCount = 21;
export const demoEditorPosts = {
  /** "Draft: Dividend growth screen", free, no cover. */
  firstDraft: demoEditorPostId(1),
  /** "Archived: 2025 outlook", 512 views. */
  mostViewedArchived: demoEditorPostId(11),
  readyVideo: demoEditorPostId(19),
  interruptedVideo: demoEditorPostId(20),
  failedVideo: demoEditorPostId(21),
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

export const demoPlans = {
  marketMindsFree: demoPlanId(1),
  /** $19 a month or $190 a year, seven trial days; Sam subscribes, Mia (free member) has not used the trial. */
  proInvestor: demoPlanId(2),
  pixelForgeFree: demoPlanId(3),
  /** $5 a month, no yearly price. */
  supporter: demoPlanId(4),
  trailRunnersFree: demoPlanId(5),
  /** $9 a month or $90 a year; Mia subscribes. */
  clubMember: demoPlanId(6),
  indieSoundLabFree: demoPlanId(7),
  homeKitchenFree: demoPlanId(8),
  /** Trail Runners Club, $19 a month or $190 a year, no trial. */
  trailElite: demoPlanId(9),
  /** Home Kitchen, $4 a month, no yearly price. */
  kitchenClub: demoPlanId(10),
  /** Market Minds, $29 a month, inactive: hidden from new subscribers, no one on it. */
  legacyInsider: demoPlanId(11),
} as const;

/** Subscriptions of the paying demo members; Leo Park (leo@nestwick.test) has one in every state. */
export const demoSubscriptions = {
  /** Sam, Market Minds Pro Investor, monthly, active: the trial is long over. */
  samProInvestor: demoSubscriptionId(1),
  /** Mia, Trail Runners Club Member, monthly, active. */
  miaClubMember: demoSubscriptionId(2),
  /** Leo, Market Minds Pro Investor, in its free trial for five more days. */
  leoTrialing: demoSubscriptionId(3),
  /** Leo, Trail Runners Club Member, active with its cancellation scheduled at the end of the period. */
  leoCanceling: demoSubscriptionId(4),
  /** Leo, Pixel Forge Supporter, past due. */
  leoPastDue: demoSubscriptionId(5),
  /** Leo, Home Kitchen Kitchen Club, ended a month ago (Leo is a free member there now). */
  leoCanceled: demoSubscriptionId(6),
} as const;

/** Payments for products, as the buyers' purchase lists show them. */
export const demoPurchases = {
  /** Leo, the $12 "12-Week Trail Training Plan" (a download). */
  leoTrainingPlan: demoPaymentId(1),
  /** Leo, the $29 "Coaching Call with Nora" (an outside link). */
  leoCoachingCall: demoPaymentId(2),
  /** Leo, the $12.50 "Starter Sprite Pack", refunded. */
  leoSpritePack: demoPaymentId(3),
  /** Mia, the "Coaching Call with Nora". */
  miaCoachingCall: demoPaymentId(4),
} as const;

export const demoEvents = {
  /**
   * Market Minds, free, weekly, 50 hours ahead: the first of the 12 occurrences of its series
   * (the others are demoWeeklyMarketReviewOccurrences), until the day of the last one.
   */
  weeklyMarketReview: demoEventId(1),
  /** Market Minds, for Pro Investor members only and sold on its own at $14.99, 15 days ahead. */
  optionsWorkshop: demoEventId(11),
  /** Market Minds, paid, ten days ahead. */
  proQa: demoEventId(2),
  /** Market Minds, free, 30 days ago. */
  kickOffStream: demoEventId(3),
  /** Trail Runners Club, free, weekly, 26 hours ahead. */
  saturdayLongRun: demoEventId(4),
  /** Trail Runners Club, paid, five days ahead. */
  hillRepeatsClinic: demoEventId(5),
  /** Trail Runners Club: five events on the UTC day nine days ahead, 13:00 to 17:00 UTC; the 2nd and 4th are paid. */
  trailMaintenance: demoEventId(6),
  techniqueWorkshop: demoEventId(7),
  gearSwap: demoEventId(8),
  membersHillSession: demoEventId(9),
  socialRun: demoEventId(10),
} as const;

/** The series of the Weekly Market Review, as its occurrences carry it. */
export const demoWeeklyMarketReviewGroupId = fixedId('e2100000')(1);

/** The 2nd to 12th occurrences of the Weekly Market Review, a week apart, in time order. */
export const demoWeeklyMarketReviewOccurrences = Array.from({ length: 11 }, (_, index) => demoEventId(101 + index));

/** Market Minds' past events, a dozen: "Market Recap #1" (Friday 1 May 2026, 17:00 UTC) to "#12", a fortnight apart; every third is paid. */
export const demoPastMarketRecaps = Array.from({ length: 12 }, (_, index) => demoEventId(201 + index));

export const demoEventSlugs = {
  weeklyMarketReview: 'weekly-market-review',
  saturdayLongRun: 'saturday-long-run',
  hillRepeatsClinic: 'hill-repeats-clinic',
} as const;

export const demoContent = {
  /** Market Minds, free file folder. */
  spreadsheets: demoContentId(1),
  /** Market Minds, paid video category with four videos. */
  marketReplays: demoContentId(2),
  /** Market Minds, free podcast show with three episodes. */
  mindsOnMarkets: demoContentId(3),
  /** Pixel Forge, $12.50 product. */
  starterSpritePack: demoContentId(4),
  springMeetup: demoContentId(5),
  raceDayGallery: demoContentId(6),
  /** Trail Runners Club, free video category: videos of 59, 125 and 3599 seconds. */
  trailTechnique: demoContentId(7),
  /** Trail Runners Club, free video category without videos. */
  raceRecaps: demoContentId(8),
  /** Trail Runners Club, free podcast show with two episodes. */
  trailTalk: demoContentId(9),
  /** Trail Runners Club, paid podcast show with two episodes. */
  membersLongRuns: demoContentId(10),
  /** Trail Runners Club, free download. */
  ridgeCourseMap: demoContentId(11),
  /** Trail Runners Club, $12 download. */
  trainingPlan: demoContentId(12),
  /** Trail Runners Club, $29 outside link; Mia bought it. */
  coachingCall: demoContentId(13),
  mixNotes: demoContentId(14),
  /** Trail Runners Club, free file folder: a course file and a map. */
  routeMaps: demoContentId(15),
  /** Trail Runners Club, paid file folder. */
  membersDocuments: demoContentId(16),
  /** Market Minds, free photo album with three charts (demoChartGalleryPhotos). */
  chartGallery: demoContentId(17),
} as const;

export const demoCommissionId = fixedId('f5000000');

/** Mia's referral code in Market Minds, as her link carries it (/c/market-minds?ref=MIA1). */
export const demoReferralCode = 'MIA1';

/**
 * Market Minds pays 20 % on referred payments. Mia's code brought Sam, Priya, Ivy and Leo as members
 * and Theo to a checkout he canceled: 5 referrals; Sam and Leo paid: 2 conversions.
 */
export const demoCommissions = {
  /** Sam's first Pro Investor month after the trial, $19: $3.80, paid out. */
  samFirstMonth: demoCommissionId(1),
  /** Leo's $190 year: $38.00, available. */
  leoYear: demoCommissionId(2),
  /** Leo's $19 month, refunded: $3.80, rejected. */
  leoRefunded: demoCommissionId(3),
  /** Sam's latest month, $19: $3.80, pending. */
  samLatestMonth: demoCommissionId(4),
  /** Sam's own commission as an affiliate, for Theo: $3.80, available (asked out). */
  samForTheo: demoCommissionId(5),
} as const;

export const demoPickListId = fixedId('e3000000');
export const demoPickId = fixedId('e4000000');
export const demoWatchItemId = fixedId('e5000000');

export const demoPickLists = {
  /**
   * Market Minds, free, stop losses shown: open stocks (AAPL bought twice, NVDA opened and trimmed),
   * an ETF (VTI), crypto (BTC, added to six hours ago: Mia, who read the list twelve hours ago, has
   * one unseen), a short TSLA with a stop loss; closed positions last year (MSFT, QQQ, a short META)
   * and the year before (ETH and SOL, crypto only); watch list AMD, XLE and SOL.
   */
  corePortfolio: demoPickListId(1),
  /** Market Minds, paid: NVDA yesterday and ASML today, neither read by anyone. */
  proPicks: demoPickListId(2),
} as const;

/** Playback ids of demo videos; the sandbox streams its one demo video for each. */
export const demoPlaybackIds = {
  devlog: 'NwDemoDevlog01',
  /** "Ep. 2: Why Index Funds Win" has this playback id and no audio address: it plays the audio-only rendition. */
  episodeRendition: 'NwDemoEpisode02',
  /** The ready video of the Investing Basics lesson "What an Index Fund Holds". */
  indexFundLesson: 'NwDemoLesson01',
  /** The ready video in Market Minds #general. */
  generalChatVideo: 'NwDemoChat01',
  /** The ready cover video of Market Minds' draft "Video: Reading a candlestick chart". */
  editorDraftVideo: 'NwDemoPostVideo01',
  /** The ready video of the draft course Options Explained, lesson "What a Call Is". */
  optionsLesson: 'NwDemoLesson02',
} as const;

/**
 * Market Replays (paid, Market Minds): video 1 has 9,500 views and two comments, video 2 one comment,
 * video 3 has comments off, video 4 has no playback id yet.
 */
export const demoVideos = {
  yearAhead: demoVideoId(1),
  earningsSeason: demoVideoId(2),
  dividendLadder: demoVideoId(3),
  indexFundQa: demoVideoId(4),
  /** Market Replays, still processing at the video service. */
  optionsWeekProcessing: demoVideoId(8),
  /** Market Replays, its upload failed. */
  brokenUpload: demoVideoId(9),
} as const;

/** Minds on Markets (free): episode 1 plays the sandbox's tone, 2 only has a playback id, 3 has neither. */
export const demoEpisodes = {
  ratesExplained: demoEpisodeId(1),
  indexFundsWin: demoEpisodeId(2),
  welcomeEpisode: demoEpisodeId(3),
  /** The show's trailer, ready. */
  trailer: demoEpisodeId(8),
  /** A bonus episode whose sound was never uploaded. */
  bonusWithoutAudio: demoEpisodeId(9),
} as const;

export const demoVideoCommentId = fixedId('e6000000');
export const demoVideoComments = {
  /** On "Replay: The Year Ahead", by Sam. */
  yearAheadBySam: demoVideoCommentId(1),
  /** On "Replay: The Year Ahead", by Leo. */
  yearAheadByLeo: demoVideoCommentId(2),
  /** On "Replay: Earnings Season Live", by Caleb. */
  earningsByCaleb: demoVideoCommentId(3),
} as const;

/** Album photos: 1 to 5 in Spring Meet-up (1, 2 and 4 titled, 2 also described), 6 to 8 in Race Day Gallery. */
export const demoAlbumPhotoId = fixedId('e7000000');
/** The photos of Market Minds' Chart Gallery, in album order. */
export const demoChartGalleryPhotos = [101, 102, 103].map(demoAlbumPhotoId);

/**
 * Files of member folders. Spreadsheets (Market Minds) holds one file of each kind, 1 to 9: image,
 * PDF, video, audio, archive, spreadsheet (a CSV of 1,536 bytes), document, text (empty) and other;
 * Route Maps 10 to 12 (12 has markup and a slash in its name); Members' Documents 13.
 */
export const demoFolderFileId = fixedId('e8000000');
export const demoFolderFiles = {
  allocationChart: demoFolderFileId(1),
  indexFundGuide: demoFolderFileId(2),
  replayClip: demoFolderFileId(3),
  marketMinute: demoFolderFileId(4),
  trackerBundle: demoFolderFileId(5),
  portfolioTracker: demoFolderFileId(6),
  dividendChecklist: demoFolderFileId(7),
  notes: demoFolderFileId(8),
  screenerSettings: demoFolderFileId(9),
  holdingsWorkbook: demoFolderFileId(20),
} as const;

/** Trail Runners Club posts written for the member feed, 1 to demoFeedPostCount, newest first. */
export const demoFeedPostId = (n: number) => demoPostId(200 + n);
export const demoFeedPostCount = 6;

/** Status posts of Caleb (whom Mia follows), Nora and Leo (who share communities with her), 1 to demoFeedStatusPostCount. */
export const demoFeedStatusPostId = (n: number) => demoStatusPostId(100 + n);
export const demoFeedStatusPostCount = 8;

export const demoCourseId = fixedId('e9000000');
export const demoSectionId = fixedId('ea000000');
/**
 * Lessons, numbered by their sortOrder within each course: Investing Basics 1 to 6, Reading
 * Financial Statements 7 to 15, Pixel Art in a Weekend 16 to 20, First Ultra Plan 21 to 36.
 */
export const demoLessonId = fixedId('eb000000');
/** Course downloads: 1 and 2 the course-wide PDF and CSV of Investing Basics, 3 the spreadsheet of its lesson 6. */
export const demoCourseResourceId = fixedId('ec000000');

export const demoCourses = {
  /**
   * Market Minds, free, by Caleb, instructor Dana Whitfield: section "Accounts" (sections
   * demoSectionId 1) delivers lessons 3, 1, 2 in that order, section "Index Funds" (2) lessons 4
   * and 5, and lesson 6 is outside any section. 3,725 seconds in all; lesson 4 has the ready video.
   * Mia completed all six: her certificate.
   */
  investingBasics: demoCourseId(1),
  /** Market Minds, paid, nine lessons in three sections (3 to 5), author stored as "Market Minds Research": Mia gets 403. */
  readingFinancialStatements: demoCourseId(2),
  /** Pixel Forge, free, five lessons outside any section, no videos; Mia is no member there (403). */
  pixelArtWeekend: demoCourseId(3),
  /**
   * Trail Runners Club, paid, by Nora: sixteen lessons, four to each of the sections 6 to 9 in
   * sortOrder. Mia completed 5 of 16 (sortOrder 1, 2, 3, 5 and 6), so Continue opens sortOrder 4.
   */
  firstUltraPlan: demoCourseId(4),
  /**
   * Market Minds, a draft by Caleb that members never see: sections "Calls" and "Puts"
   * (demoOptionsExplained.sections) and two ungrouped lessons, every lesson status and every video
   * status among its six lessons, a PDF and a CSV for the whole course.
   */
  optionsExplained: demoCourseId(5),
} as const;

/** The parts of the draft course Options Explained, for the course editor. */
export const demoOptionsExplained = {
  sections: { calls: demoSectionId(11), puts: demoSectionId(12) },
  lessons: {
    /** "Calls": published, video ready (demoPlaybackIds.optionsLesson, 412 seconds). */
    whatACallIs: demoLessonId(41),
    /** "Calls": draft, video processing. */
    coveredCalls: demoLessonId(42),
    /** "Puts": archived, video failed. */
    protectivePuts: demoLessonId(43),
    /** "Puts": draft, waiting for its upload. */
    cashSecuredPuts: demoLessonId(44),
    /** Ungrouped: published, no video. */
    glossary: demoLessonId(45),
    /** Ungrouped: draft, no video, no content yet. */
    quiz: demoLessonId(46),
  },
  resources: { guidePdf: demoCourseResourceId(11), chainCsv: demoCourseResourceId(12) },
} as const;

export const demoLessons = {
  /** Investing Basics, "Accounts": sortOrder 1, delivered second. */
  whyInvest: demoLessonId(1),
  /** sortOrder 2, delivered third. */
  retirementAccounts: demoLessonId(2),
  /** sortOrder 3, delivered first. */
  openingAnAccount: demoLessonId(3),
  /** "Index Funds": the ready video (demoPlaybackIds.indexFundLesson). */
  indexFundHoldings: demoLessonId(4),
  costsAndTracking: demoLessonId(5),
  /** Outside any section; its resource is the 1,536-byte portfolio tracker. */
  firstPortfolio: demoLessonId(6),
  /** Reading Financial Statements, the first lesson (paid). */
  incomeStatement: demoLessonId(7),
  /** Pixel Art in a Weekend, the first lesson. */
  pickingAPalette: demoLessonId(16),
  /** First Ultra Plan, sortOrder 4: Mia's first incomplete lesson, where Continue takes her. */
  ultraFirstIncomplete: demoLessonId(24),
} as const;

/** The sandbox serves the demo pictures under this path of its own origin. */
export const demoMediaPath = '/demo-media';

export const demoConversationId = fixedId('d5000000');
/** The conversations' own room ids: their live messages carry these as chatRoomId. */
export const demoConversationRoomId = fixedId('d5100000');
export const demoDmMessageId = fixedId('d6000000');

/**
 * Direct messages: Mia and Caleb have a read history (messages 1 to 6); Mia and Sam one message of
 * Mia's and three of Sam's that Mia has not read: a link preview (12), an edited one (13) and a
 * deleted one (14), with Mia's stored notifications of the two still there. Mia has blocked Priya;
 * Nora and Mia have no conversation.
 */
export const demoConversations = {
  miaCaleb: demoConversationId(1),
  miaSam: demoConversationId(2),
} as const;
export const demoConversationRooms = {
  miaCaleb: demoConversationRoomId(1),
  miaSam: demoConversationRoomId(2),
} as const;
export const demoDmMessages = {
  /** Caleb's first message to Mia. */
  miaCalebFirst: demoDmMessageId(1),
  /** Mia's reply to it, with Caleb's 👍. */
  miaCalebReply: demoDmMessageId(2),
  miaCalebLast: demoDmMessageId(6),
  /** Mia's question to Sam, which he answered with the three below. */
  miaToSam: demoDmMessageId(11),
  samLinkPreview: demoDmMessageId(12),
  samEdited: demoDmMessageId(13),
  samDeleted: demoDmMessageId(14),
} as const;

/** The communities' payout accounts at the payment service (Pixel Forge has none). */
export const demoPayoutAccounts = {
  /** Market Minds: onboarding complete, charges and payouts enabled. */
  marketMinds: 'acct_test_1MarketMinds00001',
  /** Trail Runners Club: created, onboarding not finished. */
  trailRunners: 'acct_test_1TrailRunners0001',
} as const;

export const demoDisputeId = fixedId('f7000000');

/**
 * Market Minds' disputes, one in every status; four open. The open ones stand on charges whose
 * paid access is already over (the history's cancelled subscriber) or on none, so that the demo's
 * paying members and revenue stay as they are.
 */
export const demoDisputes = {
  /** Open: the cancelled history subscriber (history-01), product not received, evidence due in 5 days. */
  needsResponse: demoDisputeId(1),
  /** Open: the same member, fraudulent, evidence submitted. */
  underReview: demoDisputeId(2),
  /** Open: the same member, an early warning (inquiry), needs a response. */
  warningNeedsResponse: demoDisputeId(3),
  /** Open: untraceable to any member (no payment of the sandbox), in EUR. */
  warningUnderReview: demoDisputeId(4),
  /** Closed: an inquiry on an active subscriber's charge, closed without a chargeback. */
  warningClosed: demoDisputeId(5),
  /** Closed: Sam's charge, won; his access stayed. */
  won: demoDisputeId(6),
  /** Closed: the cancelled subscriber's charge, lost. */
  lost: demoDisputeId(7),
  /** Closed: the cancelled subscriber's last charge, refunded. */
  chargeRefunded: demoDisputeId(8),
} as const;

/** Market Minds members that show the member tools' edge cases (history members, changed after seeding). */
export const demoEdgeMembers = {
  /** history-40: a member without first or last name. */
  nameless: demoHistoryMemberId(40),
  /** history-39: blocked. */
  blocked: demoHistoryMemberId(39),
  /** history-31: a subscription that is past due (joined this month; never charged). */
  pastDue: demoHistoryMemberId(31),
} as const;

/** Subscriptions added for the payments page's states in Market Minds. */
export const demoPaymentSubscriptions = {
  /** history-31's Pro Investor subscription, past due. */
  pastDue: demoSubscriptionId(201),
  /** The history's second subscriber: active, its cancellation scheduled at the end of the period. */
  canceling: demoHistorySubscriptionId(2),
} as const;

/** Market Minds' e-mail history, 1 to 7, oldest first. */
export const demoBroadcastId = fixedId('ed000000');
export const demoBroadcasts = {
  post: demoBroadcastId(1),
  event: demoBroadcastId(2),
  /** A direct e-mail to Pro Investor: 4 of 5 delivered, one failure. */
  directWithFailure: demoBroadcastId(3),
  processing: demoBroadcastId(4),
  pending: demoBroadcastId(5),
  failed: demoBroadcastId(6),
  /** Its HTML holds a picture with an onerror handler and a link to a script address. */
  hostile: demoBroadcastId(7),
} as const;
export const demoEmailSequenceId = fixedId('ee000000');
export const demoEmailSequences = {
  /** Active, Pro Investor, steps on days 0, 1, 3 and 7 (demoSequenceStepId 1 to 4). */
  welcomeSeries: demoEmailSequenceId(1),
  /** Paused, all paid plans, steps on days 14 and 30 (5 and 6; 6 inactive). */
  winBack: demoEmailSequenceId(2),
} as const;
export const demoSequenceStepId = fixedId('ef000000');

export const demoSupportTicketId = fixedId('ab000000');
export const demoFeatureRequestId = fixedId('ac000000');
export const demoReportId = fixedId('ad000000');
export const demoInboxMessageId = fixedId('ae000000');

/** Caleb's tickets to the platform team. */
export const demoSupportTickets = {
  /** Open, with a reply from the team. */
  payoutDelayed: demoSupportTicketId(1),
  /** Closed. */
  customDomainHelp: demoSupportTicketId(2),
} as const;

/** Caleb's feature requests and bug reports. */
export const demoFeatureRequests = {
  /** Feature request, open. */
  darkModeShop: demoFeatureRequestId(1),
  /** Feature request, implemented. */
  calendarExport: demoFeatureRequestId(2),
  /** Bug report, in progress. */
  uploadStalls: demoFeatureRequestId(3),
} as const;

/** Reports of Market Minds content, and one of no community that only the operator handles. */
export const demoReports = {
  /** All by Leo. Pending: the welcome post. */
  pendingPost: demoReportId(1),
  /** Pending: Sam's comment on the welcome post. */
  pendingComment: demoReportId(2),
  /** Pending: Sam's inflation message in #general. */
  pendingMessage: demoReportId(3),
  /** Resolved: the Pro deep dive post. */
  resolved: demoReportId(4),
  /** Dismissed: the weekly notes post. */
  dismissed: demoReportId(5),
  /** Pending, no community: Sam's status post. */
  noCommunity: demoReportId(6),
} as const;

export const demoBlogPostId = fixedId('b2000000');
/** The platform blog: two published in different categories, one scheduled for tomorrow, a draft and an archived post. */
export const demoBlogPosts = {
  /** Creator Tips, published three days ago. */
  pricingTiers: demoBlogPostId(1),
  /** Platform News, published a week ago. */
  desktopRelease: demoBlogPostId(2),
  /** Product Updates, published with tomorrow's date. */
  scheduledRoadmap: demoBlogPostId(3),
  /** Guides & Tutorials, a draft. */
  draftOnboarding: demoBlogPostId(4),
  /** Case Studies, archived. */
  archivedCaseStudy: demoBlogPostId(5),
} as const;

/** A Market Minds draft whose imported body carries a picture with an error handler, for the console's content dialog. */
export const demoImportedDraftPostId = demoPostId(401);

/** Market Minds' developer tools: two API keys and the "Chat Relay" webhook with one delivery of each status. */
export const demoApiKeyId = fixedId('af000000');
export const demoApiKeys = { tradingBot: demoApiKeyId(1), crmSync: demoApiKeyId(2) } as const;
export const demoWebhookId = fixedId('af100000');
export const demoWebhooks = { chatRelay: demoWebhookId(1) } as const;
export const demoWebhookDeliveryId = fixedId('af200000');
/** Affiliate payout requests in Market Minds: Mia's paid and rejected ones, Sam's waiting one. */
export const demoAffiliatePayoutId = fixedId('af300000');
/** Pixel Forge's editor products beside the Starter Sprite Pack (a published file): a draft link and a free file. */
export const demoProductId = fixedId('af400000');
export const demoProducts = { masterclassLink: demoProductId(1), paletteCheatsheet: demoProductId(2) } as const;
export const demoAffiliatePayouts = { miaPaid: demoAffiliatePayoutId(1), miaRejected: demoAffiliatePayoutId(2), samRequested: demoAffiliatePayoutId(3) } as const;
export const demoWebhookDeliveries = {
  delivered: demoWebhookDeliveryId(1),
  failed: demoWebhookDeliveryId(2),
  exhausted: demoWebhookDeliveryId(3),
  pending: demoWebhookDeliveryId(4),
} as const;
