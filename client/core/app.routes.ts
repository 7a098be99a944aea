import { inject } from '@angular/core';
import { Route, Router, Routes, UrlSegment } from '@angular/router';
import { authGuard } from './guards/auth.guard';
import { communityAdminGuard } from './guards/community-admin.guard';
import { postEditorMatcher } from '../creator/content/post-editor-matcher';
import { eventEditorMatcher } from '../creator/events/event-editor-matcher';
import { lessonEditorMatcher } from '../creator/courses/lesson-editor-matcher';
import { customDomainGuard } from './guards/custom-domain.guard';
import { everyGuard } from './guards/every-guard';
import { guestGuard } from './guards/guest.guard';
import { interestsGuard } from './guards/interests.guard';

/**
 * Last child of an area: an address no page of the area answers. Unlike a redirect row it
 * lets the area's own guards run first (a signed-out visitor keeps the address as the return
 * address), then goes where every unknown address goes. The area's bare address is not matched.
 */
const unknownAddressUnder: Route = {
  matcher: (segments: UrlSegment[]) => (segments.length > 0 ? { consumed: segments } : null),
  canActivate: [() => inject(Router).parseUrl('/')],
  children: [],
};

/**
 * The route table, in matching order. Each page is its own lazy chunk; a feature adds its rows
 * here (signed-in pages as children of `app`, administration pages under `app/admin` with
 * `communityAdminGuard` on each child but create-community, plus `{ path: '', pathMatch: 'full',
 * redirectTo: '/' }` since /app/admin has no page of its own; the console under `master-admin`
 * with `everyGuard(authGuard, masterAdminGuard)`).
 */
export const routes: Routes = [
  // No landing page in this client: the guards always send the visitor on (custom domain, /app or /login).
  { path: '', pathMatch: 'full', canActivate: [everyGuard(customDomainGuard, guestGuard)], children: [] },
  {
    path: 'domain-not-found',
    loadComponent: () => import('./pages/domain-not-found.page').then((m) => m.DomainNotFoundPage),
  },
  {
    path: 'privacy',
    loadComponent: () => import('../public/privacy.page').then((m) => m.PrivacyPage),
  },
  {
    path: 'terms',
    loadComponent: () => import('../public/terms.page').then((m) => m.TermsPage),
  },
  {
    path: 'creator-terms',
    loadComponent: () => import('../public/creator-terms.page').then((m) => m.CreatorTermsPage),
  },
  {
    // A community's public page, open to visitors: it has its own top bar, outside the signed-in frame.
    path: 'c/:slug',
    loadComponent: () => import('../community/profile/community-profile.page').then((m) => m.CommunityProfilePage),
  },
  {
    // Anyone's public profile, open to visitors; like a community's public page it has its own bars.
    path: 'u/:username',
    loadComponent: () => import('../community/people/user-profile.page').then((m) => m.UserProfilePage),
  },
  {
    path: 'user/:userId',
    loadComponent: () => import('../community/people/user-profile.page').then((m) => m.UserProfilePage),
  },
  {
    path: 'onboarding',
    loadComponent: () => import('./account/onboarding.page').then((m) => m.OnboardingPage),
  },
  {
    path: 'login',
    canActivate: [guestGuard],
    loadComponent: () => import('./account/login.page').then((m) => m.LoginPage),
  },
  {
    path: 'register',
    canActivate: [guestGuard],
    loadComponent: () => import('./account/register.page').then((m) => m.RegisterPage),
  },
  {
    path: 'forgot-password',
    canActivate: [guestGuard],
    loadComponent: () => import('./account/forgot-password.page').then((m) => m.ForgotPasswordPage),
  },
  {
    path: 'reset-password',
    canActivate: [guestGuard],
    loadComponent: () => import('./account/reset-password.page').then((m) => m.ResetPasswordPage),
  },
  {
    path: 'verify-email',
    loadComponent: () => import('./account/verify-email.page').then((m) => m.VerifyEmailPage),
  },
  {
    path: 'unsubscribe',
    loadComponent: () => import('./account/unsubscribe.page').then((m) => m.UnsubscribePage),
  },
  {
    path: 'app',
    canActivate: [everyGuard(authGuard, interestsGuard)],
    canActivateChild: [interestsGuard],
    loadComponent: () => import('./main/main.page').then((m) => m.MainPage),
    children: [
      {
        // The global feed: what /app itself shows.
        path: '',
        pathMatch: 'full',
        loadComponent: () => import('../community/feed/discover.page').then((m) => m.DiscoverPage),
      },
      {
        path: 'onboarding/interests',
        loadComponent: () => import('./account/onboarding-interests.page').then((m) => m.OnboardingInterestsPage),
      },
      {
        path: 'notifications',
        loadComponent: () => import('./notifications/notifications.page').then((m) => m.NotificationsPage),
      },
      {
        path: 'profile',
        loadComponent: () => import('./profile/profile.page').then((m) => m.ProfilePage),
      },
      {
        path: 'community/:id',
        loadComponent: () => import('../community/home/community-home.page').then((m) => m.CommunityHomePage),
      },
      {
        path: 'community/:id/post/:postId',
        loadComponent: () => import('../community/posts/post-view.page').then((m) => m.PostViewPage),
      },
      {
        path: 'community/:id/event/:eventId',
        loadComponent: () => import('../community/events/event-view.page').then((m) => m.EventViewPage),
      },
      {
        path: 'community/:id/upgrade',
        loadComponent: () => import('../community/memberships/upgrade.page').then((m) => m.UpgradePage),
      },
      {
        path: 'community/:id/preferences',
        loadComponent: () => import('../community/member-tools/community-preferences.page').then((m) => m.CommunityPreferencesPage),
      },
      {
        path: 'community/:id/affiliate',
        loadComponent: () => import('../community/member-tools/affiliate-dashboard.page').then((m) => m.AffiliateDashboardPage),
      },
      {
        path: 'community/:id/picks/:listId',
        loadComponent: () => import('../community/member-tools/stock-pick-list.page').then((m) => m.StockPickListPage),
      },
      {
        path: 'community/:id/videos/:videoId',
        loadComponent: () => import('../community/media/video-player.page').then((m) => m.VideoPlayerPage),
      },
      {
        path: 'community/:id/files/:folderId',
        loadComponent: () => import('../community/media/folder-view.page').then((m) => m.FolderViewPage),
      },
      {
        path: 'community/:id/podcasts/:episodeId',
        loadComponent: () => import('../community/media/podcast-player.page').then((m) => m.PodcastPlayerPage),
      },
      {
        path: 'community/:id/albums/:albumId',
        loadComponent: () => import('../community/media/album-gallery.page').then((m) => m.AlbumGalleryPage),
      },
      {
        path: 'community/:id/course/:courseId',
        loadComponent: () => import('../community/courses/course-view.page').then((m) => m.CourseViewPage),
      },
      {
        path: 'community/:id/course/:courseId/lesson/:lessonId',
        loadComponent: () => import('../community/courses/lesson-view.page').then((m) => m.LessonViewPage),
      },
      {
        path: 'certificates',
        loadComponent: () => import('../community/courses/certificates.page').then((m) => m.CertificatesPage),
      },
      {
        path: 'explore',
        loadComponent: () => import('../community/discovery/explore.page').then((m) => m.ExplorePage),
      },
      {
        path: 'my-communities',
        loadComponent: () => import('../community/discovery/my-communities.page').then((m) => m.MyCommunitiesPage),
      },
      {
        path: 'memberships',
        loadComponent: () => import('../community/memberships/memberships.page').then((m) => m.MembershipsPage),
      },
      {
        path: 'status/:id',
        loadComponent: () => import('../community/posts/status-post.page').then((m) => m.StatusPostPage),
      },
      {
        path: 'admin',
        children: [
          {
            // Open to every signed-in user: whoever administers nothing yet creates the first community here.
            path: 'create-community',
            loadComponent: () => import('../creator/community/create-community.page').then((m) => m.CreateCommunityPage),
          },
          {
            path: 'dashboard',
            canActivate: [communityAdminGuard],
            loadComponent: () => import('../creator/dashboard/dashboard.page').then((m) => m.DashboardPage),
          },
          {
            // One entry for a new post and an edited one, so that naming a just-created post in
            // the address keeps the page, and a running upload, as they are.
            matcher: postEditorMatcher,
            canActivate: [communityAdminGuard],
            loadComponent: () => import('../creator/content/post-editor.page').then((m) => m.PostEditorPage),
          },
          {
            path: 'content',
            canActivate: [communityAdminGuard],
            loadComponent: () => import('../creator/content/content.page').then((m) => m.ContentPage),
          },
          {
            path: 'courses',
            pathMatch: 'full',
            canActivate: [communityAdminGuard],
            loadComponent: () => import('../creator/courses/courses.page').then((m) => m.CoursesPage),
          },
          {
            path: 'courses/new',
            canActivate: [communityAdminGuard],
            loadComponent: () => import('../creator/courses/course-editor.page').then((m) => m.CourseEditorPage),
          },
          {
            // Its own entry, apart from the new course's, so a created course opens afresh with its structure.
            path: 'courses/edit/:courseId',
            canActivate: [communityAdminGuard],
            loadComponent: () => import('../creator/courses/course-editor.page').then((m) => m.CourseEditorPage),
          },
          {
            // One entry for a new lesson and an edited one, as for posts: the first save keeps the page.
            matcher: lessonEditorMatcher,
            canActivate: [communityAdminGuard],
            loadComponent: () => import('../creator/courses/lesson-editor.page').then((m) => m.LessonEditorPage),
          },
          {
            // As for posts: a created event named in the address keeps its editor page.
            matcher: eventEditorMatcher,
            canActivate: [communityAdminGuard],
            loadComponent: () => import('../creator/events/event-editor.page').then((m) => m.EventEditorPage),
          },
          {
            path: 'events',
            canActivate: [communityAdminGuard],
            loadComponent: () => import('../creator/events/events.page').then((m) => m.EventsPage),
          },
          {
            path: 'members',
            canActivate: [communityAdminGuard],
            loadComponent: () => import('../creator/members/members.page').then((m) => m.MembersPage),
          },
          {
            path: 'payments',
            canActivate: [communityAdminGuard],
            loadComponent: () => import('../creator/payments/payments.page').then((m) => m.PaymentsPage),
          },
          {
            path: 'disputes',
            canActivate: [communityAdminGuard],
            loadComponent: () => import('../creator/disputes/disputes.page').then((m) => m.DisputesPage),
          },
          {
            path: 'disputes/:id',
            canActivate: [communityAdminGuard],
            loadComponent: () => import('../creator/disputes/dispute-detail.page').then((m) => m.DisputeDetailPage),
          },
          {
            path: 'membership',
            canActivate: [communityAdminGuard],
            loadComponent: () => import('../creator/membership/membership.page').then((m) => m.MembershipPage),
          },
          {
            path: 'video-library',
            canActivate: [communityAdminGuard],
            loadComponent: () => import('../creator/media/video-library.page').then((m) => m.VideoLibraryPage),
          },
          {
            path: 'podcasts',
            canActivate: [communityAdminGuard],
            loadComponent: () => import('../creator/media/podcasts.page').then((m) => m.PodcastsPage),
          },
          {
            path: 'photo-albums',
            canActivate: [communityAdminGuard],
            loadComponent: () => import('../creator/media/photo-albums.page').then((m) => m.PhotoAlbumsPage),
          },
          {
            path: 'files',
            canActivate: [communityAdminGuard],
            loadComponent: () => import('../creator/media/files.page').then((m) => m.FilesPage),
          },
          {
            path: 'email-members',
            canActivate: [communityAdminGuard],
            loadComponent: () => import('../creator/email/email-members.page').then((m) => m.EmailMembersPage),
          },
          {
            path: 'email-sequences',
            canActivate: [communityAdminGuard],
            loadComponent: () => import('../creator/email/email-sequences.page').then((m) => m.EmailSequencesPage),
          },
          {
            path: 'email-sequences/:sequenceId',
            canActivate: [communityAdminGuard],
            loadComponent: () => import('../creator/email/email-sequence-detail.page').then((m) => m.EmailSequenceDetailPage),
          },
          {
            path: 'settings',
            canActivate: [communityAdminGuard],
            loadComponent: () => import('../creator/community/settings.page').then((m) => m.SettingsPage),
          },
          { path: '', pathMatch: 'full', redirectTo: '/' },
        ],
      },
      // Pages of the signed-in area go above this row.
      unknownAddressUnder,
    ],
  },
  { path: '**', redirectTo: '' },
];
