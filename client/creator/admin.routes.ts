import { Routes } from '@angular/router';
import { communityAdminGuard } from '../core/guards/community-admin.guard';
import { postEditorMatcher } from './content/post-editor-matcher';
import { eventEditorMatcher } from './events/event-editor-matcher';
import { lessonEditorMatcher } from './courses/lesson-editor-matcher';
import { productEditorMatcher } from './products/product-editor-matcher';

/**
 * The administration pages under /app/admin, loaded with the first of them so that their rows stay
 * out of the JavaScript every visitor loads first. Each page has `communityAdminGuard` but
 * create-community; /app/admin has no page of its own.
 */
export const adminRoutes: Routes = [
  {
    // Open to every signed-in user: whoever administers nothing yet creates the first community here.
    path: 'create-community',
    loadComponent: () => import('./community/create-community.page').then((m) => m.CreateCommunityPage),
  },
  {
    path: 'welcome-pages',
    canActivate: [communityAdminGuard],
    loadComponent: () => import('./welcome-pages/welcome-pages.page').then((m) => m.WelcomePagesPage),
  },
  {
    path: 'digital-products',
    pathMatch: 'full',
    canActivate: [communityAdminGuard],
    loadComponent: () => import('./products/digital-products.page').then((m) => m.DigitalProductsPage),
  },
  {
    // One entry for a new product and an edited one: the first save names the product in the
    // address and keeps the page as it is.
    matcher: productEditorMatcher,
    canActivate: [communityAdminGuard],
    loadComponent: () => import('./products/product-editor.page').then((m) => m.ProductEditorPage),
  },
  {
    path: 'stock-alerts',
    pathMatch: 'full',
    canActivate: [communityAdminGuard],
    loadComponent: () => import('./stock-alerts/stock-alerts.page').then((m) => m.StockAlertsPage),
  },
  {
    path: 'stock-alerts/:listId',
    canActivate: [communityAdminGuard],
    loadComponent: () => import('./stock-alerts/stock-alert-detail.page').then((m) => m.StockAlertDetailPage),
  },
  {
    path: 'linktree',
    canActivate: [communityAdminGuard],
    loadComponent: () => import('./linktree/linktree.page').then((m) => m.LinkTreePage),
  },
  {
    path: 'affiliates',
    canActivate: [communityAdminGuard],
    loadComponent: () => import('./affiliates/affiliates.page').then((m) => m.AffiliatesPage),
  },
  {
    path: 'developers',
    canActivate: [communityAdminGuard],
    loadComponent: () => import('./developers/developers.page').then((m) => m.DevelopersPage),
  },
  {
    path: 'dashboard',
    canActivate: [communityAdminGuard],
    loadComponent: () => import('./dashboard/dashboard.page').then((m) => m.DashboardPage),
  },
  {
    // One entry for a new post and an edited one, so that naming a just-created post in
    // the address keeps the page, and a running upload, as they are.
    matcher: postEditorMatcher,
    canActivate: [communityAdminGuard],
    loadComponent: () => import('./content/post-editor.page').then((m) => m.PostEditorPage),
  },
  {
    path: 'content',
    canActivate: [communityAdminGuard],
    loadComponent: () => import('./content/content.page').then((m) => m.ContentPage),
  },
  {
    path: 'courses',
    pathMatch: 'full',
    canActivate: [communityAdminGuard],
    loadComponent: () => import('./courses/courses.page').then((m) => m.CoursesPage),
  },
  {
    path: 'courses/new',
    canActivate: [communityAdminGuard],
    loadComponent: () => import('./courses/course-editor.page').then((m) => m.CourseEditorPage),
  },
  {
    // Its own entry, apart from the new course's, so a created course opens afresh with its structure.
    path: 'courses/edit/:courseId',
    canActivate: [communityAdminGuard],
    loadComponent: () => import('./courses/course-editor.page').then((m) => m.CourseEditorPage),
  },
  {
    // One entry for a new lesson and an edited one, as for posts: the first save keeps the page.
    matcher: lessonEditorMatcher,
    canActivate: [communityAdminGuard],
    loadComponent: () => import('./courses/lesson-editor.page').then((m) => m.LessonEditorPage),
  },
  {
    // As for posts: a created event named in the address keeps its editor page.
    matcher: eventEditorMatcher,
    canActivate: [communityAdminGuard],
    loadComponent: () => import('./events/event-editor.page').then((m) => m.EventEditorPage),
  },
  {
    path: 'events',
    canActivate: [communityAdminGuard],
    loadComponent: () => import('./events/events.page').then((m) => m.EventsPage),
  },
  {
    path: 'members',
    canActivate: [communityAdminGuard],
    loadComponent: () => import('./members/members.page').then((m) => m.MembersPage),
  },
  {
    path: 'payments',
    canActivate: [communityAdminGuard],
    loadComponent: () => import('./payments/payments.page').then((m) => m.PaymentsPage),
  },
  {
    path: 'disputes',
    canActivate: [communityAdminGuard],
    loadComponent: () => import('./disputes/disputes.page').then((m) => m.DisputesPage),
  },
  {
    path: 'disputes/:id',
    canActivate: [communityAdminGuard],
    loadComponent: () => import('./disputes/dispute-detail.page').then((m) => m.DisputeDetailPage),
  },
  {
    path: 'membership',
    canActivate: [communityAdminGuard],
    loadComponent: () => import('./membership/membership.page').then((m) => m.MembershipPage),
  },
  {
    path: 'video-library',
    canActivate: [communityAdminGuard],
    loadComponent: () => import('./media/video-library.page').then((m) => m.VideoLibraryPage),
  },
  {
    path: 'podcasts',
    canActivate: [communityAdminGuard],
    loadComponent: () => import('./media/podcasts.page').then((m) => m.PodcastsPage),
  },
  {
    path: 'photo-albums',
    canActivate: [communityAdminGuard],
    loadComponent: () => import('./media/photo-albums.page').then((m) => m.PhotoAlbumsPage),
  },
  {
    path: 'files',
    canActivate: [communityAdminGuard],
    loadComponent: () => import('./media/files.page').then((m) => m.FilesPage),
  },
  {
    path: 'email-members',
    canActivate: [communityAdminGuard],
    loadComponent: () => import('./email/email-members.page').then((m) => m.EmailMembersPage),
  },
  {
    path: 'email-sequences',
    canActivate: [communityAdminGuard],
    loadComponent: () => import('./email/email-sequences.page').then((m) => m.EmailSequencesPage),
  },
  {
    path: 'email-sequences/:sequenceId',
    canActivate: [communityAdminGuard],
    loadComponent: () => import('./email/email-sequence-detail.page').then((m) => m.EmailSequenceDetailPage),
  },
  {
    path: 'settings',
    canActivate: [communityAdminGuard],
    loadComponent: () => import('./community/settings.page').then((m) => m.SettingsPage),
  },
  {
    path: 'support-tickets',
    canActivate: [communityAdminGuard],
    loadComponent: () => import('./support/support-tickets.page').then((m) => m.SupportTicketsPage),
  },
  {
    path: 'support-tickets/:ticketId',
    canActivate: [communityAdminGuard],
    loadComponent: () => import('./support/ticket-detail.page').then((m) => m.TicketDetailPage),
  },
  {
    path: 'feature-requests',
    canActivate: [communityAdminGuard],
    loadComponent: () => import('./support/feature-requests.page').then((m) => m.FeatureRequestsPage),
  },
  {
    path: 'feature-requests/:requestId',
    canActivate: [communityAdminGuard],
    loadComponent: () => import('./support/request-detail.page').then((m) => m.RequestDetailPage),
  },
  {
    path: 'reported-content',
    canActivate: [communityAdminGuard],
    loadComponent: () => import('./support/reported-content.page').then((m) => m.ReportedContentPage),
  },
  {
    path: 'inbox',
    canActivate: [communityAdminGuard],
    loadComponent: () => import('../messaging/inbox/admin-inbox.page').then((m) => m.AdminInboxPage),
  },
  {
    path: 'chat-rooms',
    canActivate: [communityAdminGuard],
    loadComponent: () => import('./chat-rooms/chat-rooms.page').then((m) => m.ChatRoomsPage),
  },
  { path: '', pathMatch: 'full', redirectTo: '/' },
];
