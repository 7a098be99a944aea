import { Routes } from '@angular/router';
import { adminEditorMatcher } from '../creator/shared/admin-editor-matcher';

/**
 * The operator console under /master-admin (the row in `core/app.routes.ts` checks master access
 * first), loaded only when the console is opened: its frame page with the console pages as children.
 */
export const masterAdminRoutes: Routes = [
  {
    path: '',
    loadComponent: () => import('./master-admin-shell.page').then((m) => m.MasterAdminShellPage),
    children: [
      { path: '', pathMatch: 'full', loadComponent: () => import('./master-admin-dashboard.page').then((m) => m.MasterAdminDashboardPage) },
      { path: 'blog', pathMatch: 'full', loadComponent: () => import('./master-admin-blog-list.page').then((m) => m.MasterAdminBlogListPage) },
      // New and edited posts as one route, so that the editor stays as it is between the two.
      { matcher: adminEditorMatcher('blog', 'postId'), loadComponent: () => import('./master-admin-blog-editor.page').then((m) => m.MasterAdminBlogEditorPage) },
      { path: 'communities', pathMatch: 'full', loadComponent: () => import('./master-admin-communities.page').then((m) => m.MasterAdminCommunitiesPage) },
      {
        path: 'communities/:communityId/members',
        loadComponent: () => import('./master-admin-community-members.page').then((m) => m.MasterAdminCommunityMembersPage),
      },
      {
        path: 'communities/:communityId/content',
        loadComponent: () => import('./master-admin-community-content.page').then((m) => m.MasterAdminCommunityContentPage),
      },
      {
        path: 'onboarding-communities',
        loadComponent: () => import('./master-admin-onboarding-communities.page').then((m) => m.MasterAdminOnboardingCommunitiesPage),
      },
      { path: 'reported-content', loadComponent: () => import('./master-admin-reported-content.page').then((m) => m.MasterAdminReportedContentPage) },
      { path: 'support-tickets', pathMatch: 'full', loadComponent: () => import('./master-admin-support-tickets.page').then((m) => m.MasterAdminSupportTicketsPage) },
      { path: 'support-tickets/:ticketId', loadComponent: () => import('./master-admin-ticket-detail.page').then((m) => m.MasterAdminTicketDetailPage) },
      { path: 'feature-requests', pathMatch: 'full', loadComponent: () => import('./master-admin-feature-requests.page').then((m) => m.MasterAdminFeatureRequestsPage) },
      { path: 'feature-requests/:requestId', loadComponent: () => import('./master-admin-request-detail.page').then((m) => m.MasterAdminRequestDetailPage) },
      { path: 'diagnostics', loadComponent: () => import('./master-admin-diagnostics.page').then((m) => m.MasterAdminDiagnosticsPage) },
      { path: '**', redirectTo: '' },
    ],
  },
];
