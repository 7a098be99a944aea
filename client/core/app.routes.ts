import { Routes } from '@angular/router';
import { authGuard } from './guards/auth.guard';
import { customDomainGuard } from './guards/custom-domain.guard';
import { everyGuard } from './guards/every-guard';
import { guestGuard } from './guards/guest.guard';
import { interestsGuard } from './guards/interests.guard';
import { masterAdminGuard } from './guards/master-admin.guard';

/**
 * The route table, in matching order. Each page is its own lazy chunk; a feature adds its rows
 * here, or in the area's own table that its row loads with the area's first page: signed-in pages
 * in `main/signed-in.routes.ts`, administration pages in `creator/admin.routes.ts`, the console in
 * `console/master-admin.routes.ts` (behind `everyGuard(authGuard, masterAdminGuard)`).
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
    // A community's bio-link page, open to everyone, drawn on its own background without any bars.
    path: 'links/:slug',
    loadComponent: () => import('../public/linktree-public.page').then((m) => m.LinkTreePublicPage),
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
    loadChildren: () => import('./main/signed-in.routes').then((m) => m.signedInRoutes),
  },
  {
    path: 'master-admin',
    canActivate: [everyGuard(authGuard, masterAdminGuard)],
    loadChildren: () => import('../console/master-admin.routes').then((m) => m.masterAdminRoutes),
  },
  { path: '**', redirectTo: '' },
];
