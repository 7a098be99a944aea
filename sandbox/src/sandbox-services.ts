import { DisputeDesk } from './payouts/dispute-desk.js';
import { DisputeStore } from './payouts/dispute-store.js';
import { PaymentFigures } from './payouts/payment-figures.js';
import { PayoutAccountStore } from './payouts/payout-account-store.js';
import { connectStandInOrigin, PayoutOnboarding } from './payouts/payout-onboarding.js';
import { ChatActivity } from './chat/chat-activity.js';
import { ChatMessageStore } from './chat/chat-message-store.js';
import { ChatMessagePresenter } from './chat/chat-message-presenter.js';
import { ChatMuteStore } from './chat/chat-mute-store.js';
import { ChatReactionStore } from './chat/chat-reaction-store.js';
import { ChatReadStateStore } from './chat/chat-read-state-store.js';
import { ChatRoomDirectory } from './chat/chat-room-directory.js';
import { ChatRoomGate } from './chat/chat-room-gate.js';
import { ChatUploadLedger } from './chat/chat-upload-ledger.js';
import { chatVideoKind, ChatVideoMessages } from './chat/chat-video-messages.js';
import { VideoServiceStandIn } from './video-service/video-service-stand-in.js';
import { DmAccess } from './direct-messages/dm-access.js';
import { DmActivity } from './direct-messages/dm-activity.js';
import { DmConversationStore } from './direct-messages/dm-conversation-store.js';
import { DmMessagePresenter } from './direct-messages/dm-message-presenter.js';
import { DmMessageStore } from './direct-messages/dm-message-store.js';
import { dmVideoKind, DmVideoMessages } from './direct-messages/dm-video-messages.js';
import { NotificationStore } from './notifications/notification-store.js';
import { OneTimeTokens } from './auth/one-time-tokens.js';
import { SessionStore } from './auth/session-store.js';
import { CommunityDirectory } from './communities/community-directory.js';
import { CommunityHomeReader } from './communities/community-home.js';
import { CommunityStore } from './communities/community-store.js';
import { CommunityDashboardReader } from './communities/community-dashboard.js';
import type { Settings } from './config/settings.js';
import type { Db } from './db/database.js';
import { isAllowedOrigin } from './http/cors.js';
import { ChatHub } from './hub/chat-hub.js';
import { Outbox } from './mail/outbox.js';
import { EmailBroadcastQuota } from './mail/email-broadcast-quota.js';
import { SandboxClock } from './clock/sandbox-clock.js';
import { BroadcastHistory } from './mail/broadcast-history.js';
import { DirectEmailDesk } from './mail/direct-email.js';
import { MailWorker } from './mail/mail-worker.js';
import { EmailSequenceStore } from './mail/email-sequence-store.js';
import { EmailSequenceRunner } from './mail/email-sequence-runner.js';
import { PlanContentAccess } from './communities/plan-content-access.js';
import { PostAnnouncement } from './posts/post-announcement.js';
import { PostPublication } from './posts/post-publication.js';
import { postVideoKind, PostVideos } from './posts/post-videos.js';
import { PostAccess } from './posts/post-access.js';
import { PostCommentStore } from './posts/post-comment-store.js';
import { PostStore } from './posts/post-store.js';
import { PostSummaryBuilder } from './posts/post-summary.js';
import { ReportStore } from './reports/report-store.js';
import { InboxStore } from './inbox/inbox-store.js';
import { InboxActivity } from './inbox/inbox-activity.js';
import { featureRequestTables, SupportCaseStore, supportTicketTables } from './support/support-case-store.js';
import { SupportCaseEvents } from './support/support-case-events.js';
import { postReactionTable, ReactionStore, statusPostReactionTable } from './social/reaction-store.js';
import { StatusPostStore } from './status-posts/status-post-store.js';
import { UnsubscribeLinks } from './mail/unsubscribe-links.js';
import { RouteFaults } from './testing/route-faults.js';
import { RequestLog } from './testing/request-log.js';
import { UserStore } from './users/user-store.js';
import { CommunityEventStore } from './events/community-event-store.js';
import { EventAnnouncement } from './events/event-announcement.js';
import { EventScheduling } from './events/event-scheduling.js';
import { PaidAccessSaving } from './communities/paid-access-saving.js';
import { WelcomePageStore } from './communities/welcome-page-store.js';
import { LibraryCategoryAccess } from './library/library-category-access.js';
import { VideoLibraryStore } from './library/video-library-store.js';
import { PodcastEpisodeStore } from './library/podcast-episode-store.js';
import { PodcastFeedTokens } from './library/podcast-feed-tokens.js';
import { DigitalProductStore } from './shop/digital-product-store.js';
import { ShopContentStore } from './shop/shop-content-store.js';
import { PurchaseStore } from './shop/purchase-store.js';
import { CheckoutSessionStore } from './checkout/checkout-session-store.js';
import { CheckoutDesk } from './checkout/checkout-desk.js';
import { BillingPlanStore } from './communities/billing-plan-store.js';
import { PaymentStore } from './billing/payment-store.js';
import { SubscriptionStore } from './billing/subscription-store.js';
import { SubscriptionDesk } from './billing/subscription-desk.js';
import { ContentAccessCheck } from './communities/content-access-check.js';
import { UploadStore } from './uploads/upload-store.js';
import { AccountRemoval } from './users/account-removal.js';
import { AffiliateLedger } from './affiliate/affiliate-ledger.js';
import { EmailPreferenceStore } from './mail/email-preferences.js';
import { StockPickStore } from './stock-picks/stock-pick-store.js';
import { FollowStore } from './users/follow-store.js';
import { BlockStore } from './users/block-store.js';
import { MediaAccess } from './library/media-access.js';
import { VideoEngagementStore } from './library/video-engagement-store.js';
import { VideoCommentStore } from './library/video-comment-store.js';
import { AlbumPhotoStore } from './library/album-photo-store.js';
import { FolderFileStore } from './library/folder-file-store.js';
import { MemberFeed } from './feed/member-feed.js';
import { CourseStore } from './courses/course-store.js';
import { CourseEditorStore } from './courses/course-editor-store.js';
import { LessonVideos, lessonVideoKind } from './courses/lesson-videos.js';
import { LibraryVideos, libraryVideoKind } from './library/library-videos.js';
import { MediaCollectionStore } from './library/media-collection-store.js';
import { PodcastFeedSettingsStore } from './library/podcast-feed-settings.js';
import { VideoCategoryFeatureStore } from './library/video-category-features.js';
import { PodcastAudioProcessing } from './library/podcast-audio-processing.js';
import { PlanGate } from './communities/plan-gate.js';
import { LessonCompletionStore } from './courses/lesson-completion-store.js';
import { CourseAccess } from './courses/course-access.js';
import { CourseCards } from './courses/course-card.js';
import { CertificateList } from './courses/certificate-list.js';
import { WebhookSecretBox } from './webhooks/webhook-secret-box.js';
import { WebhookStore } from './webhooks/webhook-store.js';
import { WebhookEvents } from './webhooks/webhook-events.js';
import { ApiKeyStore } from './developer-api/api-key-store.js';
import { LinkPageStore } from './link-pages/link-page-store.js';
import { WelcomePageVideos, welcomePageVideoKind } from './communities/welcome-page-videos.js';

/** Where the checkout stand-in listens, as tests and the log learn it. */
export interface CheckoutStandInAddress {
  port: number;
  origin: string;
  certFile: string;
  spkiSha256: string;
}

/** The stores and live parts that route handlers reach; built once per running sandbox. */
export interface SandboxServices {
  settings: Settings;
  db: Db;
  users: UserStore;
  communities: CommunityStore;
  communityHome: CommunityHomeReader;
  directory: CommunityDirectory;
  dashboards: CommunityDashboardReader;
  sessions: SessionStore;
  oneTimeTokens: OneTimeTokens;
  outbox: Outbox;
  unsubscribeLinks: UnsubscribeLinks;
  hub: ChatHub;
  notifications: NotificationStore;
  chatMessages: ChatMessageStore;
  chatActivity: ChatActivity;
  chatRooms: ChatRoomDirectory;
  chatRoomGate: ChatRoomGate;
  chatPresenter: ChatMessagePresenter;
  chatReactions: ChatReactionStore;
  chatReadStates: ChatReadStateStore;
  chatMutes: ChatMuteStore;
  chatUploads: ChatUploadLedger;
  videoService: VideoServiceStandIn;
  dmConversations: DmConversationStore;
  dmAccess: DmAccess;
  dmMessages: DmMessageStore;
  dmReactions: ChatReactionStore;
  dmPresenter: DmMessagePresenter;
  dmActivity: DmActivity;
  posts: PostStore;
  postComments: PostCommentStore;
  postReactions: ReactionStore;
  postSummaries: PostSummaryBuilder;
  postAccess: PostAccess;
  postPublication: PostPublication;
  planAccess: PlanContentAccess;
  planGate: PlanGate;
  emailQuota: EmailBroadcastQuota;
  clock: SandboxClock;
  broadcastHistory: BroadcastHistory;
  directEmail: DirectEmailDesk;
  mailWorker: MailWorker;
  emailSequences: EmailSequenceStore;
  sequenceRunner: EmailSequenceRunner;
  statusPosts: StatusPostStore;
  statusPostReactions: ReactionStore;
  reports: ReportStore;
  inbox: InboxStore;
  inboxActivity: InboxActivity;
  supportTickets: SupportCaseStore;
  featureRequests: SupportCaseStore;
  supportCaseEvents: SupportCaseEvents;
  events: CommunityEventStore;
  eventScheduling: EventScheduling;
  paidAccess: PaidAccessSaving;
  welcomePages: WelcomePageStore;
  libraryAccess: LibraryCategoryAccess;
  videos: VideoLibraryStore;
  episodes: PodcastEpisodeStore;
  podcastFeedTokens: PodcastFeedTokens;
  mediaAccess: MediaAccess;
  videoEngagement: VideoEngagementStore;
  videoComments: VideoCommentStore;
  albumPhotos: AlbumPhotoStore;
  folderFiles: FolderFileStore;
  mediaCollections: MediaCollectionStore;
  videoCategoryFeatures: VideoCategoryFeatureStore;
  podcastFeedSettings: PodcastFeedSettingsStore;
  podcastAudio: PodcastAudioProcessing;
  memberFeed: MemberFeed;
  courses: CourseStore;
  courseEditor: CourseEditorStore;
  lessonCompletions: LessonCompletionStore;
  courseAccess: CourseAccess;
  courseCards: CourseCards;
  certificates: CertificateList;
  /** where the sandbox writes the media it makes itself (the tone, the demo folders' files) */
  generatedMediaDir: string;
  products: DigitalProductStore;
  shopContent: ShopContentStore;
  purchases: PurchaseStore;
  checkoutSessions: CheckoutSessionStore;
  checkout: CheckoutDesk;
  checkoutStandIn: CheckoutStandInAddress;
  plans: BillingPlanStore;
  subscriptions: SubscriptionStore;
  payments: PaymentStore;
  subscriptionDesk: SubscriptionDesk;
  payoutAccounts: PayoutAccountStore;
  payoutOnboarding: PayoutOnboarding;
  paymentFigures: PaymentFigures;
  disputes: DisputeStore;
  disputeDesk: DisputeDesk;
  contentAccess: ContentAccessCheck;
  uploads: UploadStore;
  accountRemoval: AccountRemoval;
  follows: FollowStore;
  blocks: BlockStore;
  affiliates: AffiliateLedger;
  emailPreferences: EmailPreferenceStore;
  stockPicks: StockPickStore;
  routeFaults: RouteFaults;
  requestLog: RequestLog;
  apiKeys: ApiKeyStore;
  webhooks: WebhookStore;
  /** community events for webhooks: `raise(communityId, code, data)` records and queues, never sends inline */
  webhookEvents: WebhookEvents;
  linkPages: LinkPageStore;
}

export function createServices(settings: Settings, db: Db, checkoutStandIn: CheckoutStandInAddress, generatedMediaDir: string): SandboxServices {
  const users = new UserStore(db);
  const communities = new CommunityStore(db);
  const sessions = new SessionStore(db, settings);
  const blocks = new BlockStore(db);
  const dmConversations = new DmConversationStore(db);
  const dmAccess = new DmAccess(db, dmConversations, blocks);
  const hub = new ChatHub({
    sessions,
    communities,
    users,
    dmAccess,
    pingMs: settings.hubPingMs,
    isAllowedOrigin: (origin) => isAllowedOrigin(origin, settings.desktopOrigin),
  });
  const notifications = new NotificationStore(db);
  const inbox = new InboxStore(db);
  const posts = new PostStore(db);
  const postReactions = new ReactionStore(db, postReactionTable);
  const purchases = new PurchaseStore(db);
  const planAccess = new PlanContentAccess(db);
  const planGate = new PlanGate(communities, planAccess);
  const postSummaries = new PostSummaryBuilder(db, postReactions, purchases, planAccess);
  const events = new CommunityEventStore(db);
  const welcomePages = new WelcomePageStore(db);
  const videos = new VideoLibraryStore(db);
  const episodes = new PodcastEpisodeStore(db);
  const products = new DigitalProductStore(db);
  const shopContent = new ShopContentStore(db);
  const paidAccess = new PaidAccessSaving(planAccess, shopContent);
  const outbox = new Outbox(db);
  const unsubscribeLinks = new UnsubscribeLinks(db);
  const clock = new SandboxClock();
  const emailQuota = new EmailBroadcastQuota(db, clock);
  const broadcastHistory = new BroadcastHistory(db);
  const emailSequences = new EmailSequenceStore(db);
  const mailWorker = new MailWorker(db, outbox, unsubscribeLinks, settings.publicUrl);
  const sequenceRunner = new EmailSequenceRunner(db, outbox, unsubscribeLinks, clock, settings.publicUrl);
  clock.onAdvance(() => mailWorker.runDue());
  clock.onAdvance(() => sequenceRunner.runDue());
  const webhooks = new WebhookStore(db, new WebhookSecretBox(settings.webhooks));
  const webhookEvents = WebhookEvents.overHttp(db, webhooks, clock, settings.testMode);
  clock.onAdvance(() => webhookEvents.runDue());
  const checkoutSessions = new CheckoutSessionStore(db);
  const plans = new BillingPlanStore(db);
  const subscriptions = new SubscriptionStore(db);
  const payments = new PaymentStore(db);
  const subscriptionDesk = new SubscriptionDesk({ db, subscriptions, payments, plans, communities, webhookEvents });
  const payoutAccounts = new PayoutAccountStore(db);
  const disputes = new DisputeStore(db);
  const affiliates = new AffiliateLedger(db);
  const statusPosts = new StatusPostStore(db);
  const statusPostReactions = new ReactionStore(db, statusPostReactionTable);
  const albumPhotos = new AlbumPhotoStore(db);
  const folderFiles = new FolderFileStore(db);
  const courses = new CourseStore(db);
  const courseEditor = new CourseEditorStore(db);
  const lessonCompletions = new LessonCompletionStore(db);
  const courseCards = new CourseCards(courses, lessonCompletions, planGate);
  const chatMessages = new ChatMessageStore(db);
  const chatReactions = new ChatReactionStore(db);
  const chatMutes = new ChatMuteStore(db);
  const chatActivity = new ChatActivity(db, hub.registry, notifications);
  const chatPresenter = new ChatMessagePresenter(users, communities, chatMessages, chatReactions);
  const videoService = new VideoServiceStandIn(db, settings.videoService, settings.publicUrl);
  videoService.register(chatVideoKind, new ChatVideoMessages(chatMessages, communities, users, chatPresenter, chatActivity));
  const dmMessages = new DmMessageStore(db);
  const dmReactions = new ChatReactionStore(db, 'dm_message_reactions');
  const dmPresenter = new DmMessagePresenter(users, dmMessages, dmReactions);
  const dmActivity = new DmActivity(hub.registry, notifications);
  videoService.register(dmVideoKind, new DmVideoMessages(dmMessages, dmConversations, users, dmPresenter, dmActivity));
  videoService.register(postVideoKind, new PostVideos(posts));
  videoService.register(lessonVideoKind, new LessonVideos(courseEditor));
  videoService.register(libraryVideoKind, new LibraryVideos(videos));
  videoService.register(welcomePageVideoKind, new WelcomePageVideos(welcomePages));
  return {
    settings,
    db,
    users,
    communities,
    communityHome: new CommunityHomeReader({
      db,
      posts,
      postSummaries,
      events,
      welcomePages,
      videos,
      episodes,
      albumPhotos,
      folderFiles,
      courseCards,
      products,
      shopContent,
      purchases,
      plans,
      planGate,
    }),
    directory: new CommunityDirectory(db),
    dashboards: new CommunityDashboardReader(db),
    sessions,
    oneTimeTokens: new OneTimeTokens(db, settings.oneTimeTokenMinutes),
    outbox,
    unsubscribeLinks,
    hub,
    notifications,
    chatMessages,
    chatActivity,
    chatRooms: new ChatRoomDirectory(db),
    chatRoomGate: new ChatRoomGate(communities, chatMutes),
    chatPresenter,
    chatReactions,
    chatReadStates: new ChatReadStateStore(db),
    chatMutes,
    chatUploads: new ChatUploadLedger(db),
    videoService,
    dmConversations,
    dmAccess,
    dmMessages,
    dmReactions,
    dmPresenter,
    dmActivity,
    posts,
    postComments: new PostCommentStore(db),
    postReactions,
    postSummaries,
    postAccess: new PostAccess(communities, posts, purchases, planAccess),
    postPublication: new PostPublication({
      db,
      posts,
      communities,
      paidAccess,
      announcement: new PostAnnouncement({ db, outbox, unsubscribeLinks, quota: emailQuota, history: broadcastHistory, clock, publicUrl: settings.publicUrl }),
      webhookEvents,
    }),
    planAccess,
    planGate,
    emailQuota,
    clock,
    broadcastHistory,
    directEmail: new DirectEmailDesk({ db, plans, quota: emailQuota, history: broadcastHistory, clock }),
    mailWorker,
    emailSequences,
    sequenceRunner,
    paidAccess,
    eventScheduling: new EventScheduling({
      db,
      events,
      paidAccess,
      announcement: new EventAnnouncement({ db, outbox, unsubscribeLinks, quota: emailQuota, history: broadcastHistory, clock, publicUrl: settings.publicUrl }),
    }),
    statusPosts,
    statusPostReactions,
    reports: new ReportStore(db),
    inbox,
    inboxActivity: new InboxActivity(hub.registry, inbox),
    supportTickets: new SupportCaseStore(db, supportTicketTables),
    featureRequests: new SupportCaseStore(db, featureRequestTables),
    supportCaseEvents: new SupportCaseEvents(() => webhookEvents),
    events,
    welcomePages,
    libraryAccess: new LibraryCategoryAccess(db, communities),
    videos,
    episodes,
    podcastFeedTokens: new PodcastFeedTokens(db),
    mediaAccess: new MediaAccess(db, communities, planGate),
    videoEngagement: new VideoEngagementStore(db),
    videoComments: new VideoCommentStore(db),
    albumPhotos,
    folderFiles,
    mediaCollections: new MediaCollectionStore(db),
    videoCategoryFeatures: new VideoCategoryFeatureStore(db),
    podcastFeedSettings: new PodcastFeedSettingsStore(db),
    podcastAudio: new PodcastAudioProcessing(episodes, settings.videoService.processingMs),
    memberFeed: new MemberFeed({ db, posts, postSummaries, statusPosts, statusPostReactions }),
    courses,
    courseEditor,
    lessonCompletions,
    courseAccess: new CourseAccess(communities, courses, planGate),
    courseCards,
    certificates: new CertificateList(db),
    generatedMediaDir,
    products,
    shopContent,
    purchases,
    checkoutSessions,
    checkout: new CheckoutDesk({
      db,
      publicUrl: settings.publicUrl,
      desktopOrigin: settings.desktopOrigin,
      standInOrigin: checkoutStandIn.origin,
      communities,
      plans,
      sessions: checkoutSessions,
      products,
      shopContent,
      purchases,
      payments,
      subscriptionDesk,
      affiliates,
      webhookEvents,
    }),
    checkoutStandIn,
    plans,
    subscriptions,
    payments,
    subscriptionDesk,
    payoutAccounts,
    payoutOnboarding: new PayoutOnboarding({
      db,
      accounts: payoutAccounts,
      publicUrl: settings.publicUrl,
      desktopOrigin: settings.desktopOrigin,
      connectOrigin: connectStandInOrigin(checkoutStandIn.port),
      communityName: (communityId) => communities.findById(communityId)?.name ?? '',
    }),
    paymentFigures: new PaymentFigures(db),
    disputes,
    disputeDesk: new DisputeDesk({ db, disputes, payments, subscriptions, communities }),
    contentAccess: new ContentAccessCheck(db, communities, purchases, shopContent, planAccess),
    uploads: new UploadStore(settings.uploadsDir, settings.publicUrl),
    accountRemoval: new AccountRemoval(db, sessions),
    follows: new FollowStore(db),
    blocks,
    affiliates,
    emailPreferences: new EmailPreferenceStore(db),
    stockPicks: new StockPickStore(db),
    routeFaults: new RouteFaults(),
    requestLog: new RequestLog(),
    apiKeys: new ApiKeyStore(db),
    webhooks,
    webhookEvents,
    linkPages: new LinkPageStore(db),
  };
}
