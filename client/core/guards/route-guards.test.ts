import { Component } from '@angular/core';
import { TestBed } from '@angular/core/testing';
import { provideRouter, Route, Router, Routes } from '@angular/router';
import { Observable, of, throwError } from 'rxjs';
import { storeSession, testUser } from '../../test-support/session-fixtures';
import { ApiService } from '../api/api.service';
import { MyCommunitiesAnswer } from '../api/platform-answers';
import { routes } from '../app.routes';
import { signedInRoutes } from '../main/signed-in.routes';
import { CustomDomainService } from '../platform/custom-domain.service';
import { CurrentUser } from '../records/current-user';
import { authGuard } from './auth.guard';
import { communityAdminGuard } from './community-admin.guard';
import { INTERESTS_ADDRESS } from './interests.guard';
import { everyGuard } from './every-guard';
import { masterAdminGuard } from './master-admin.guard';

@Component({ template: '' })
class BlankPage {}

/** The real table, with stand-in pages in the rows that later features fill. */
function tableWithFeaturePages(): Routes {
  const app = routes.find((route) => route.path === 'app') as Route;
  const others = routes.filter((route) => route !== app && route.path !== '**' && route.path !== 'master-admin');
  return [
    ...others,
    { path: 'verify-email', component: BlankPage },
    { path: 'c/:slug', component: BlankPage },
    {
      ...app,
      loadComponent: undefined,
      loadChildren: undefined,
      component: BlankPage,
      children: [
        { path: '', pathMatch: 'full', component: BlankPage },
        { path: 'onboarding/interests', component: BlankPage },
        { path: 'community/:id', component: BlankPage },
        { path: 'community/:id/picks/:listId', component: BlankPage },
        {
          path: 'admin',
          children: [
            { path: 'create-community', component: BlankPage },
            { path: 'dashboard', canActivate: [communityAdminGuard], component: BlankPage },
            // /app/admin has no page of its own: it goes where any unknown address goes.
            { path: '', pathMatch: 'full', redirectTo: '/' },
          ],
        },
        ...signedInRoutes,
      ],
    },
    {
      ...(routes.find((route) => route.path === 'master-admin') as Route),
      loadChildren: undefined,
      children: [
        { path: '', pathMatch: 'full', component: BlankPage },
        { path: 'communities', component: BlankPage },
      ],
    },
    routes.find((route) => route.path === '**') as Route,
  ];
}

type Communities = 'admin' | 'members only' | 'fails';

interface Case {
  user: Partial<CurrentUser> | null;
  address: string;
  expected: string;
  communities?: Communities;
}

const NO_INTERESTS = { interestsSelectedAt: null };

const CASES: Array<[string, Case]> = [
  ['signed out, community page keeps its whole address', { user: null, address: '/app/community/abc?tab=events', expected: '/login?returnUrl=%2Fapp%2Fcommunity%2Fabc%3Ftab%3Devents' }],
  ['signed out, console: the last redirect (/app) wins, then /app asks to sign in', { user: null, address: '/master-admin/communities', expected: '/login?returnUrl=%2Fapp' }],
  ['signed out, an /app address no page answers yet', { user: null, address: '/app/later-page?x=1', expected: '/login?returnUrl=%2Fapp%2Flater-page%3Fx%3D1' }],
  ['signed in, an /app address no page answers', { user: {}, address: '/app/later-page', expected: '/app' }],
  ['signed out, /app', { user: null, address: '/app', expected: '/login?returnUrl=%2Fapp' }],
  ['signed out, the bare address', { user: null, address: '/', expected: '/login' }],
  ['signed out, unknown address', { user: null, address: '/nothing', expected: '/login' }],
  ['signed out, unknown address with a query', { user: null, address: '/nothing?tab=events', expected: '/login' }],
  ['signed out, the bare address with a query', { user: null, address: '/?ref=x', expected: '/login' }],
  ['signed out, sign-in page', { user: null, address: '/login?returnUrl=%2Fapp', expected: '/login?returnUrl=%2Fapp' }],
  ['signed out, admin page', { user: null, address: '/app/admin/dashboard', expected: '/login?returnUrl=%2Fapp%2Fadmin%2Fdashboard' }],
  ['signed in, unknown address', { user: {}, address: '/nothing', expected: '/app' }],
  ['signed in, the bare address', { user: {}, address: '/', expected: '/app' }],
  ['signed in, sign-in page', { user: {}, address: '/login', expected: '/app' }],
  ['signed in, verification stays open', { user: {}, address: '/verify-email?token=t&userId=u', expected: '/verify-email?token=t&userId=u' }],
  ['signed in, /app/admin alone falls through to /app', { user: {}, address: '/app/admin', expected: '/app' }],
  ['signed in, pick list needs no admin role', { user: {}, address: '/app/community/x/picks/y', expected: '/app/community/x/picks/y' }],
  ['without interests, any /app page', { user: NO_INTERESTS, address: '/app/community/x', expected: '/app/onboarding/interests' }],
  ['without interests, admin page', { user: NO_INTERESTS, address: '/app/admin/dashboard', communities: 'admin', expected: '/app/onboarding/interests' }],
  ['without interests, the selection page itself', { user: NO_INTERESTS, address: '/app/onboarding/interests', expected: '/app/onboarding/interests' }],
  ['admin of a community, dashboard', { user: {}, address: '/app/admin/dashboard', communities: 'admin', expected: '/app/admin/dashboard' }],
  ['only member and paid roles, dashboard', { user: {}, address: '/app/admin/dashboard', communities: 'members only', expected: '/app' }],
  ['communities fail to load, dashboard', { user: {}, address: '/app/admin/dashboard', communities: 'fails', expected: '/app' }],
  ['only member roles, creating a community', { user: {}, address: '/app/admin/create-community', communities: 'members only', expected: '/app/admin/create-community' }],
  ['no master access, console', { user: {}, address: '/master-admin', expected: '/app' }],
  ['master access, console', { user: { masterAccess: true }, address: '/master-admin/communities', expected: '/master-admin/communities' }],
];

function communitiesAnswer(kind: Communities | undefined): Observable<MyCommunitiesAnswer> {
  if (kind === 'fails') return throwError(() => new Error('offline'));
  const roles = kind === 'admin' ? [0, 2] : [undefined, 0, 1];
  return of({
    success: true,
    communities: roles.map((userRole, index) => ({ id: `c${index}`, name: `C${index}`, slug: `c${index}`, memberCount: 3, userRole })),
  });
}

async function navigateAndSettle(router: Router, address: string): Promise<void> {
  await router.navigateByUrl(address);
  // Guard redirects start navigations of their own; let them all finish.
  for (let i = 0; i < 5; i++) await new Promise((resolve) => setTimeout(resolve));
}

describe('route table and guards', () => {
  function setUp(user: Partial<CurrentUser> | null, communities?: Communities) {
    localStorage.clear();
    if (user) storeSession(testUser(user));
    TestBed.configureTestingModule({
      providers: [
        provideRouter(tableWithFeaturePages()),
        { provide: ApiService, useValue: { getMyCommunities: () => communitiesAnswer(communities) } },
      ],
    });
    return TestBed.inject(Router);
  }

  it.each(CASES)('%s', async (_label, { user, address, expected, communities }) => {
    const router = setUp(user, communities);
    await navigateAndSettle(router, address);
    expect(router.url).toBe(expected);
  });

  it('inside the desktop host a signed-out visitor of an unknown address signs in', async () => {
    Object.defineProperty(window, '__NESTWICK_HOST__', { value: Object.freeze({}), configurable: true });
    try {
      const router = setUp(null);
      await navigateAndSettle(router, '/nothing');
      expect(router.url).toBe('/login');
    } finally {
      delete (window as unknown as Record<string, unknown>)['__NESTWICK_HOST__'];
    }
  });

  it('on a custom domain a signed-in visitor at / ends at /app (the later redirect wins)', async () => {
    const router = setUp({});
    const domain = TestBed.inject(CustomDomainService);
    domain.isCustomDomain.set(true);
    domain.resolvedSlug.set('my-community');
    await navigateAndSettle(router, '/');
    expect(router.url).toBe('/app');
  });

  it.each([
    ['a known community', { slug: 'my-community', notFound: false }, '/c/my-community'],
    ['no community', { slug: null, notFound: true }, '/domain-not-found'],
  ])('on a custom domain of %s a signed-out visitor at / reaches it, not the sign-in page', async (_label, resolved, expected) => {
    const router = setUp(null);
    const domain = TestBed.inject(CustomDomainService);
    domain.isCustomDomain.set(true);
    domain.resolvedSlug.set(resolved.slug);
    domain.domainNotFound.set(resolved.notFound);
    await navigateAndSettle(router, '/');
    expect(router.url).toBe(expected);
  });

  it('routes the interest selection inside the signed-in area, where the guard sends users without interests', () => {
    expect(signedInRoutes.some((child) => child.path === INTERESTS_ADDRESS.replace('/app/', ''))).toBe(true);
  });
});
