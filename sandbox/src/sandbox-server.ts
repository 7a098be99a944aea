import { createServer, type Server } from 'node:http';
import type { AddressInfo } from 'node:net';
import { applyCors } from './http/cors.js';
import { dispatchApi } from './http/api-dispatch.js';
import { serveDemoMedia } from './http/demo-media.js';
import { serveDemoStream, streamPath } from './http/demo-stream.js';
import { demoMediaPath } from './db/demo-ids.js';
import { sendFailure } from './http/json-response.js';
import { Router } from './http/router.js';
import { serveClient } from './http/static-client.js';
import { hubPath } from './hub/chat-hub.js';
import { addAuthRoutes } from './routes/auth-routes.js';
import { addChatRoutes } from './routes/chat-routes.js';
import { addDmConversationRoutes } from './routes/dm-conversation-routes.js';
import { addDmMessageRoutes } from './routes/dm-message-routes.js';
import { addDmUploadRoutes } from './routes/dm-upload-routes.js';
import { addChatMessageRoutes } from './routes/chat-message-routes.js';
import { addChatUploadRoutes } from './routes/chat-upload-routes.js';
import { addCommunityRoutes } from './routes/community-routes.js';
import { addBillingPlanRoutes } from './routes/billing-plan-routes.js';
import { addPlanContentRoutes } from './routes/plan-content-routes.js';
import { addFileFolderRoutes } from './routes/file-folder-routes.js';
import { addPhotoAlbumAdminRoutes } from './routes/photo-album-admin-routes.js';
import { addPodcastLibraryAdminRoutes } from './routes/podcast-library-admin-routes.js';
import { addVideoLibraryAdminRoutes } from './routes/video-library-admin-routes.js';
import { addChatRoomAdminRoutes } from './routes/chat-room-admin-routes.js';
import { addCommunityAdminRoutes } from './routes/community-admin-routes.js';
import { addMemberRoutes } from './routes/member-routes.js';
import { addEmailRoutes } from './routes/email-routes.js';
import { addEventRoutes } from './routes/event-routes.js';
import { addLibraryRoutes } from './routes/library-routes.js';
import { addMediaRoutes } from './routes/media-routes.js';
import { addCourseRoutes } from './routes/course-routes.js';
import { addCourseAdminRoutes } from './routes/course-admin-routes.js';
import { addEventAdminRoutes } from './routes/event-admin-routes.js';
import { generatedMediaPath } from './media/generated-media.js';
import { serveAudioRendition, serveGeneratedMedia } from './media/media-file-server.js';
import { addCheckoutRoutes } from './routes/checkout-routes.js';
import { addPayoutRoutes } from './routes/payout-routes.js';
import { paymentDashboardPath, servePaymentDashboard } from './payouts/payment-dashboard-pages.js';
import { addFeedRoutes } from './routes/feed-routes.js';
import { addSubscriptionRoutes } from './routes/subscription-routes.js';
import { podcastFeedPath } from './library/podcast-feed-links.js';
import { servePodcastFeed } from './library/podcast-feed-server.js';
import { addNotificationRoutes } from './routes/notification-routes.js';
import { addPlatformRoutes } from './routes/platform-routes.js';
import { addPostRoutes } from './routes/post-routes.js';
import { addPostAdminRoutes } from './routes/post-admin-routes.js';
import { addReportRoutes } from './routes/report-routes.js';
import { addSupportCaseRoutes } from './routes/support-case-routes.js';
import { addInboxRoutes } from './routes/inbox-routes.js';
import { addStatusPostRoutes } from './routes/status-post-routes.js';
import { addMasterAdminRoutes } from './routes/master-admin-routes.js';
import { addMasterAdminContentRoutes } from './routes/master-admin-content-routes.js';
import { addMasterAdminBlogRoutes } from './routes/master-admin-blog-routes.js';
import { addMasterAdminDiagnosticsRoutes } from './routes/master-admin-diagnostics-routes.js';
import { addMasterAdminSupportRoutes } from './routes/master-admin-support-routes.js';
import { addTestControlRoutes } from './routes/test-control-routes.js';
import { addEmailBroadcastRoutes } from './routes/email-broadcast-routes.js';
import { addEmailSequenceRoutes } from './routes/email-sequence-routes.js';
import { addUserRoutes } from './routes/user-routes.js';
import { addSessionRoutes } from './routes/session-routes.js';
import { addFollowAndBlockRoutes } from './routes/follow-and-block-routes.js';
import { addPublicProfileRoutes } from './routes/public-profile-routes.js';
import { addAffiliateRoutes } from './routes/affiliate-routes.js';
import { addEmailPreferenceRoutes } from './routes/email-preference-routes.js';
import { addStockPickRoutes } from './routes/stock-pick-routes.js';
import type { SandboxServices } from './sandbox-services.js';
import { addDeveloperRoutes } from './routes/developer-routes.js';
import { addLinkPageRoutes } from './routes/link-page-routes.js';
import { addAffiliateAdminRoutes } from './routes/affiliate-admin-routes.js';
import { addStockAlertAdminRoutes } from './routes/stock-alert-admin-routes.js';
import { addProductEditorRoutes } from './routes/product-editor-routes.js';
import { addWelcomePageAdminRoutes } from './routes/welcome-page-admin-routes.js';
import { addWebhookTestControlRoutes } from './routes/webhook-test-control-routes.js';
import { DeveloperApi, developerApiPath } from './developer-api/developer-api.js';
import { serveUpload } from './uploads/upload-server.js';
import { uploadsPath } from './uploads/upload-store.js';
import { videoUploadPath } from './video-service/video-service-stand-in.js';

export interface RunningSandbox {
  server: Server;
  port: number;
  close(): Promise<void>;
}

/** Every route group of the API; a new feature adds its add...Routes call here. */
export function buildRouter(services: SandboxServices): Router {
  const router = new Router();
  addPlatformRoutes(router);
  addAuthRoutes(router, services);
  addUserRoutes(router, services);
  addSessionRoutes(router, services);
  addFollowAndBlockRoutes(router, services);
  addPublicProfileRoutes(router, services);
  addAffiliateRoutes(router, services);
  addEmailPreferenceRoutes(router, services);
  addStockPickRoutes(router, services);
  // After the member routes: their /sidebar and /:listId/view stay theirs.
  addStockAlertAdminRoutes(router, services);
  addCommunityRoutes(router, services);
  // After the community routes: their literal paths (/community/mine ...) must win over /community/:communityId.
  addCommunityAdminRoutes(router, services);
  addMemberRoutes(router, services);
  addBillingPlanRoutes(router, services);
  addPlanContentRoutes(router, services);
  addPayoutRoutes(router, services);
  // After the member routes: their literal segments (/posts/feed) must win over the creator's /posts/:postId.
  addPostRoutes(router, services);
  addPostAdminRoutes(router, services);
  addEventRoutes(router, services);
  addMediaRoutes(router, services);
  addLibraryRoutes(router, services);
  addFileFolderRoutes(router, services);
  addVideoLibraryAdminRoutes(router, services);
  addPodcastLibraryAdminRoutes(router, services);
  addPhotoAlbumAdminRoutes(router, services);
  addCourseRoutes(router, services);
  // After the member routes of courses and events: /courses/published, /events/feed and /events/month keep their literal paths.
  addCourseAdminRoutes(router, services);
  addEventAdminRoutes(router, services);
  addCheckoutRoutes(router, services);
  addSubscriptionRoutes(router, services);
  addFeedRoutes(router, services);
  addStatusPostRoutes(router, services);
  addReportRoutes(router, services);
  addSupportCaseRoutes(router, services);
  addInboxRoutes(router, services);
  addNotificationRoutes(router, services);
  addChatRoutes(router, services);
  addChatRoomAdminRoutes(router, services);
  // Upload routes first: their literal segments stand where the message routes take a message id.
  addChatUploadRoutes(router, services);
  addChatMessageRoutes(router, services);
  addDmConversationRoutes(router, services);
  addDmUploadRoutes(router, services);
  addDmMessageRoutes(router, services);
  addEmailRoutes(router, services);
  addEmailBroadcastRoutes(router, services);
  addEmailSequenceRoutes(router, services);
  addDeveloperRoutes(router, services);
  addLinkPageRoutes(router, services);
  addAffiliateAdminRoutes(router, services);
  addProductEditorRoutes(router, services);
  addWelcomePageAdminRoutes(router, services);
  addMasterAdminRoutes(router, services);
  addMasterAdminContentRoutes(router, services);
  addMasterAdminBlogRoutes(router, services);
  addMasterAdminDiagnosticsRoutes(router, services);
  addMasterAdminSupportRoutes(router, services);
  if (services.settings.testMode) addTestControlRoutes(router, services);
  if (services.settings.testMode) addWebhookTestControlRoutes(router, services);
  return router;
}

/**
 * Trials that ended, periods that renewed and cancellations that came due apply before a request
 * reads anything, as the payment service's notices would have applied them when they happened.
 */
function settleSubscriptions(services: SandboxServices): void {
  try {
    services.subscriptionDesk.settleDue();
  } catch (error) {
    console.error('[sandbox] settling subscriptions failed:', error);
  }
}

/** Scheduled posts whose time has come are out, and their e-mails sent, before any request reads them. */
function settleScheduledPosts(services: SandboxServices): void {
  try {
    services.postPublication.settleDue();
  } catch (error) {
    console.error('[sandbox] publishing scheduled posts failed:', error);
  }
}

export function startServer(services: SandboxServices): Promise<RunningSandbox> {
  const { settings, hub, sessions, routeFaults } = services;
  const router = buildRouter(services);
  const developerApi = new DeveloperApi(services);

  const server = createServer((req, res) => {
    const url = new URL(req.url ?? '/', 'http://sandbox.invalid');
    const path = url.pathname;
    applyCors(req, res, settings.desktopOrigin);
    if (req.method === 'OPTIONS') {
      res.writeHead(204).end();
      return;
    }
    if (path === '/api' || path.startsWith('/api/')) {
      if (settings.testMode && !path.startsWith('/api/test-control/')) services.requestLog.record(req.method ?? 'GET', path);
      settleSubscriptions(services);
      settleScheduledPosts(services);
      void dispatchApi(req, res, path.slice(4) || '/', url.searchParams, router, sessions, routeFaults);
    } else if (path === developerApiPath || path.startsWith(`${developerApiPath}/`)) {
      void developerApi.handle(req, res, path.slice(developerApiPath.length), url.searchParams);
    } else if (path === '/health') {
      // The desktop host warms the connection with POST /health on the API's origin.
      void dispatchApi(req, res, '/health', url.searchParams, router, sessions, routeFaults);
    } else if (path === paymentDashboardPath || path.startsWith(`${paymentDashboardPath}/`)) {
      settleSubscriptions(services);
      servePaymentDashboard(req, res, path, services);
    } else if (path.startsWith(`${demoMediaPath}/`)) {
      serveDemoMedia(req, res, path.slice(demoMediaPath.length + 1));
    } else if (path.startsWith(`${videoUploadPath}/`)) {
      services.videoService.handlePut(req, res, path.slice(videoUploadPath.length + 1));
    } else if (path.startsWith(`${uploadsPath}/`)) {
      serveUpload(req, res, services.uploads, path.slice(uploadsPath.length + 1));
    } else if (path.startsWith(`${generatedMediaPath}/`)) {
      serveGeneratedMedia(req, res, services.generatedMediaDir, path.slice(generatedMediaPath.length + 1));
    } else if (path.startsWith(`${streamPath}/`)) {
      const name = path.slice(streamPath.length + 1);
      const isKnown = (id: string) =>
        services.posts.hasPlaybackId(id) ||
        services.videos.hasPlaybackId(id) ||
        services.welcomePages.hasPlaybackId(id) ||
        services.episodes.hasPlaybackId(id) ||
        services.courses.hasPlaybackId(id) ||
        services.chatMessages.hasPlaybackId(id) ||
        services.dmMessages.hasPlaybackId(id);
      if (!serveAudioRendition(req, res, services.generatedMediaDir, name, isKnown)) serveDemoStream(req, res, name, isKnown);
    } else if (path.startsWith(`${podcastFeedPath}/`)) {
      servePodcastFeed(req, res, path.slice(podcastFeedPath.length + 1), {
        publicUrl: settings.publicUrl,
        tokens: services.podcastFeedTokens,
        categories: services.libraryAccess,
        communities: services.communities,
        feedSettings: services.podcastFeedSettings,
      });
    } else if (path === `${hubPath}/negotiate`) {
      hub.handleNegotiate(req, res, url.searchParams);
    } else if (path === hubPath || path.startsWith(`${hubPath}/`)) {
      sendFailure(res, 404, 'Not found');
    } else {
      serveClient(req, res, settings.clientDir, path);
    }
  });

  server.on('upgrade', (req, socket, head) => {
    const url = new URL(req.url ?? '/', 'http://sandbox.invalid');
    if (url.pathname !== hubPath) {
      socket.end('HTTP/1.1 404 Not Found\r\nConnection: close\r\nContent-Length: 0\r\n\r\n');
      return;
    }
    hub.handleUpgrade(req, socket, head, url.searchParams);
  });

  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(settings.port, settings.host, () => {
      const port = (server.address() as AddressInfo).port;
      resolve({
        server,
        port,
        close: () =>
          new Promise<void>((done) => {
            hub.close();
            services.videoService.close();
            services.podcastAudio.close();
            server.closeAllConnections();
            server.close(() => done());
          }),
      });
    });
  });
}
