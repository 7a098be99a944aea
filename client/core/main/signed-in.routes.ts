import { Routes } from '@angular/router';
import { unknownAddressUnder } from '../unknown-address-route';

/**
 * The pages inside the signed-in frame (/app), loaded with the frame so that their rows stay out of
 * the JavaScript the sign-in page needs. Administration pages are in `creator/admin.routes.ts`.
 */
export const signedInRoutes: Routes = [
  {
    // The global feed: what /app itself shows.
    path: '',
    pathMatch: 'full',
    loadComponent: () => import('../../community/feed/discover.page').then((m) => m.DiscoverPage),
  },
  {
    path: 'onboarding/interests',
    loadComponent: () => import('../account/onboarding-interests.page').then((m) => m.OnboardingInterestsPage),
  },
  {
    path: 'notifications',
    loadComponent: () => import('../notifications/notifications.page').then((m) => m.NotificationsPage),
  },
  {
    path: 'profile',
    loadComponent: () => import('../profile/profile.page').then((m) => m.ProfilePage),
  },
  {
    path: 'community/:id',
    loadComponent: () => import('../../community/home/community-home.page').then((m) => m.CommunityHomePage),
  },
  {
    path: 'community/:id/post/:postId',
    loadComponent: () => import('../../community/posts/post-view.page').then((m) => m.PostViewPage),
  },
  {
    path: 'community/:id/event/:eventId',
    loadComponent: () => import('../../community/events/event-view.page').then((m) => m.EventViewPage),
  },
  {
    path: 'community/:id/upgrade',
    loadComponent: () => import('../../community/memberships/upgrade.page').then((m) => m.UpgradePage),
  },
  {
    path: 'community/:id/inbox',
    loadComponent: () => import('../../messaging/inbox/community-inbox.page').then((m) => m.CommunityInboxPage),
  },
  {
    path: 'community/:id/preferences',
    loadComponent: () => import('../../community/member-tools/community-preferences.page').then((m) => m.CommunityPreferencesPage),
  },
  {
    path: 'community/:id/affiliate',
    loadComponent: () => import('../../community/member-tools/affiliate-dashboard.page').then((m) => m.AffiliateDashboardPage),
  },
  {
    path: 'community/:id/picks/:listId',
    loadComponent: () => import('../../community/member-tools/stock-pick-list.page').then((m) => m.StockPickListPage),
  },
  {
    path: 'community/:id/videos/:videoId',
    loadComponent: () => import('../../community/media/video-player.page').then((m) => m.VideoPlayerPage),
  },
  {
    path: 'community/:id/files/:folderId',
    loadComponent: () => import('../../community/media/folder-view.page').then((m) => m.FolderViewPage),
  },
  {
    path: 'community/:id/podcasts/:episodeId',
    loadComponent: () => import('../../community/media/podcast-player.page').then((m) => m.PodcastPlayerPage),
  },
  {
    path: 'community/:id/albums/:albumId',
    loadComponent: () => import('../../community/media/album-gallery.page').then((m) => m.AlbumGalleryPage),
  },
  {
    path: 'community/:id/course/:courseId',
    loadComponent: () => import('../../community/courses/course-view.page').then((m) => m.CourseViewPage),
  },
  {
    path: 'community/:id/course/:courseId/lesson/:lessonId',
    loadComponent: () => import('../../community/courses/lesson-view.page').then((m) => m.LessonViewPage),
  },
  {
    path: 'certificates',
    loadComponent: () => import('../../community/courses/certificates.page').then((m) => m.CertificatesPage),
  },
  {
    path: 'explore',
    loadComponent: () => import('../../community/discovery/explore.page').then((m) => m.ExplorePage),
  },
  {
    path: 'my-communities',
    loadComponent: () => import('../../community/discovery/my-communities.page').then((m) => m.MyCommunitiesPage),
  },
  {
    path: 'memberships',
    loadComponent: () => import('../../community/memberships/memberships.page').then((m) => m.MembershipsPage),
  },
  {
    path: 'status/:id',
    loadComponent: () => import('../../community/posts/status-post.page').then((m) => m.StatusPostPage),
  },
  {
    path: 'admin',
    loadChildren: () => import('../../creator/admin.routes').then((m) => m.adminRoutes),
  },
  // Pages of the signed-in area go above this row.
  unknownAddressUnder,
];
