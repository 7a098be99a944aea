import { HttpErrorResponse } from '@angular/common/http';
import { Component } from '@angular/core';
import { TestBed } from '@angular/core/testing';
import { provideRouter, Router } from '@angular/router';
import { Observable, of, Subject, throwError } from 'rxjs';
import { storeSession, testUser } from '../../test-support/session-fixtures';
import { ApiService } from '../api/api.service';
import { CommunityHomeAnswer, MyCommunitiesAnswer } from '../api/platform-answers';
import { readCommunityHome } from '../records/community-home';
import { CommunitySummary } from '../records/community-summary';
import { ADMIN_SECTION_STATES_KEY } from './admin-section-states';
import { SELECTED_ADMIN_COMMUNITY_KEY, ShellState } from './shell-state.service';

@Component({ template: '' })
class BlankPage {}

const community = (id: string, userRole?: number, fields: Partial<CommunitySummary> = {}): CommunitySummary => ({
  id,
  name: `Community ${id}`,
  slug: `slug-${id}`,
  memberCount: 30,
  userRole,
  ...fields,
});

describe('shell state', () => {
  let mine: ReturnType<typeof vi.fn<() => Observable<MyCommunitiesAnswer>>>;
  let home: ReturnType<typeof vi.fn<(id: string) => Observable<CommunityHomeAnswer>>>;

  function setUp(): { state: ShellState; router: Router } {
    TestBed.configureTestingModule({
      providers: [
        provideRouter([{ path: '**', component: BlankPage }]),
        ShellState,
        { provide: ApiService, useValue: { getMyCommunities: mine, getCommunityHome: home } },
      ],
    });
    return { state: TestBed.inject(ShellState), router: TestBed.inject(Router) };
  }

  beforeEach(() => {
    localStorage.clear();
    storeSession(testUser());
    mine = vi.fn(() => of({ success: true, communities: [community('a', 0), community('b', 3), community('c', 2)] }));
    home = vi.fn((id: string) => of({ success: true, community: { id, name: `Home ${id}` } }));
  });

  it.each([
    ['nothing stored: the first admin community', null, false, 'b'],
    ['a stored admin community', 'c', false, 'c'],
    ['a stored id that is no longer administered: the first', 'a', false, 'b'],
    ['preferring the newest without a stored id: the last', null, true, 'c'],
    ['preferring the newest with a stored id: the stored one', 'b', true, 'b'],
  ])('%s', async (_label, stored, preferNewest, expected) => {
    if (stored) localStorage.setItem(SELECTED_ADMIN_COMMUNITY_KEY, stored);
    const { state } = setUp();
    await state.fetchMyCommunities(preferNewest);
    expect(state.selectedAdminCommunity()?.id).toBe(expected);
    expect(localStorage.getItem(SELECTED_ADMIN_COMMUNITY_KEY)).toBe(expected);
    expect(state.adminCommunities().map((entry) => entry.id)).toEqual(['b', 'c']);
    expect(state.communities().map((entry) => entry.id)).toEqual(['home', 'a', 'b', 'c']);
    expect(state.hasCommunity()).toBe(true);
  });

  it('with no admin community forgets the stored choice', async () => {
    localStorage.setItem(SELECTED_ADMIN_COMMUNITY_KEY, 'b');
    mine.mockReturnValue(of({ success: true, communities: [community('a', 1)] }));
    const { state } = setUp();
    await state.fetchMyCommunities();
    expect(state.selectedAdminCommunity()).toBeNull();
    expect(localStorage.getItem(SELECTED_ADMIN_COMMUNITY_KEY)).toBeNull();
  });

  it('keeps the lists when loading fails and reports no community for an empty answer', async () => {
    const { state } = setUp();
    await state.fetchMyCommunities();
    mine.mockReturnValue(throwError(() => new Error('offline')));
    await state.fetchMyCommunities();
    expect(state.ownedCommunities()).toHaveLength(3);
    expect(state.loadingCommunities()).toBe(false);
    expect(state.communitiesError()).toBe("Couldn't load your communities.");
    mine.mockReturnValue(of({ success: true, communities: [] }));
    await state.fetchMyCommunities();
    expect(state.hasCommunity()).toBe(false);
    expect(state.communitiesError()).toBeNull();
  });

  it.each([
    ['a server error', () => throwError(() => new HttpErrorResponse({ status: 500 })), "Couldn't load this community."],
    ['a refusal with its message', () => of({ success: false, message: 'Community not found' }), 'Community not found'],
  ])('says why a community home could not be loaded after %s, and a retry clears it', async (_label, failing, message) => {
    const { state } = setUp();
    await state.fetchMyCommunities();
    home.mockImplementationOnce(failing as () => Observable<CommunityHomeAnswer>);
    state.onNavigation('/app/community/c');
    await new Promise((resolve) => setTimeout(resolve));
    expect(state.communityHomeError()).toBe(message);
    expect(state.communityHomeData()).toBeNull();
    await state.loadCommunityHome('c');
    expect(state.communityHomeError()).toBeNull();
    expect(state.communityHomeData()?.name).toBe('Home c');
  });

  it('the page and the sidebar opening a community share one home request; a fresh one asks again', async () => {
    const answer = new Subject<CommunityHomeAnswer>();
    home.mockReturnValue(answer);
    const { state } = setUp();
    await state.fetchMyCommunities();
    const forPage = state.communityHomeRequest('c');
    const pageAnswer = new Promise((resolve) => forPage.subscribe(resolve));
    state.onNavigation('/app/community/c');
    expect(home).toHaveBeenCalledTimes(1);
    answer.next({ success: true, community: { id: 'c', name: 'Home c' } });
    answer.complete();
    expect(await pageAnswer).toEqual({ success: true, community: { id: 'c', name: 'Home c' } });
    await new Promise((resolve) => setTimeout(resolve));
    expect(state.communityHomeData()?.name).toBe('Home c');

    home.mockImplementation((id: string) => of({ success: true, community: { id, name: `Fresh ${id}` } }));
    state.communityHomeRequest('c').subscribe();
    state.communityHomeRequest('c', true).subscribe();
    expect(home).toHaveBeenCalledTimes(3);
  });

  it('a chat room chosen on the page shows the chat; "Community Home" brings the page back', async () => {
    const { state } = setUp();
    await state.fetchMyCommunities();
    state.onNavigation('/app/community/c');
    expect(state.showsRoutedPage()).toBe(true);
    state.openChannel({ id: 'r1', name: 'general' });
    expect([state.showsRoutedPage(), state.selectedChannel()]).toEqual([false, { id: 'r1', name: 'general' }]);
    state.showCommunityHome();
    expect(state.showsRoutedPage()).toBe(true);
  });

  it('opening /app/community/{id}?tab=events makes that community current and loads its home', async () => {
    const { state } = setUp();
    await state.fetchMyCommunities();
    state.onNavigation('/app/community/c?tab=events');
    expect(state.selectedCommunity().id).toBe('c');
    expect(state.communityHomeMode()).toBe(true);
    expect(home).toHaveBeenLastCalledWith('c');
    await new Promise((resolve) => setTimeout(resolve));
    expect(state.communityHomeData()?.name).toBe('Home c');
  });

  it('a community the user is not listed in gets a placeholder that the answer replaces', async () => {
    const { state } = setUp();
    await state.fetchMyCommunities();
    const pending = new Subject<CommunityHomeAnswer>();
    home.mockReturnValue(pending);
    state.onNavigation('/app/community/zzz/post/1');
    expect(state.selectedCommunity()).toMatchObject({ id: 'zzz', name: '', initials: '?' });
    pending.next({ success: true, community: { id: 'zzz', name: 'Strangers Club', bannerColor: '#123456' } });
    pending.complete();
    await new Promise((resolve) => setTimeout(resolve));
    expect(state.selectedCommunity()).toMatchObject({ id: 'zzz', name: 'Strangers Club', initials: 'SC' });
  });

  it('drops a home answer that arrives after another community became current', async () => {
    const { state } = setUp();
    await state.fetchMyCommunities();
    const slow = new Subject<CommunityHomeAnswer>();
    home.mockImplementation((id: string) => (id === 'a' ? slow : of({ success: true, community: { id, name: `Home ${id}` } })));
    state.onNavigation('/app/community/a');
    state.onNavigation('/app/community/b');
    await new Promise((resolve) => setTimeout(resolve));
    slow.next({ success: true, community: { id: 'a', name: 'Home a' } });
    slow.complete();
    await new Promise((resolve) => setTimeout(resolve));
    expect(state.selectedCommunity().id).toBe('b');
    expect(state.communityHomeData()?.name).toBe('Home b');
  });

  describe('a pick list opened', () => {
    const lists = (unseen: number) => [
      { id: 'core', name: 'Core Portfolio', unseenCount: unseen },
      { id: 'swing', name: 'Swing Trades', unseenCount: 2 },
    ];
    const homeWithLists = (unseen: number): CommunityHomeAnswer => ({ success: true, community: { id: 'c', name: 'Home c', stockPickLists: lists(unseen) } });
    const unseenCounts = (state: ShellState) => state.communityHomeData()?.stockPickLists.map((list) => list.unseenCount);

    it('clears only that list; a late home answer asked for before the list was read keeps it cleared', async () => {
      const late = new Subject<CommunityHomeAnswer>();
      home.mockReturnValue(late);
      const { state } = setUp();
      await state.fetchMyCommunities();
      state.onNavigation('/app/community/c/picks/core');
      state.markPickListSeen('core');
      late.next(homeWithLists(4));
      late.complete();
      await new Promise((resolve) => setTimeout(resolve));
      expect(unseenCounts(state)).toEqual([0, 2]);
    });

    it('clears the loaded home at once and stays cleared when the page asks for the home again', async () => {
      home.mockReturnValue(of(homeWithLists(4)));
      const { state } = setUp();
      await state.fetchMyCommunities();
      state.onNavigation('/app/community/c/picks/core');
      await new Promise((resolve) => setTimeout(resolve));
      expect(unseenCounts(state)).toEqual([4, 2]);
      state.markPickListSeen('core');
      expect(unseenCounts(state)).toEqual([0, 2]);
      state.acceptCommunityHome('c', readCommunityHome(homeWithLists(4).community!));
      await state.loadCommunityHome('c');
      expect(unseenCounts(state)).toEqual([0, 2]);
    });

    it('belongs to its community: another community with a list of the same id keeps its count', async () => {
      home.mockImplementation((id: string) => of({ success: true, community: { id, name: `Home ${id}`, stockPickLists: lists(3) } }));
      const { state } = setUp();
      await state.fetchMyCommunities();
      state.onNavigation('/app/community/c/picks/core');
      await new Promise((resolve) => setTimeout(resolve));
      state.markPickListSeen('core');
      state.onNavigation('/app/community/b');
      await new Promise((resolve) => setTimeout(resolve));
      expect(unseenCounts(state)).toEqual([3, 2]);
    });
  });

  it.each([
    ['/app/admin/dashboard', { adminMode: true, title: 'Dashboard' }],
    ['/app/admin/courses/lesson/edit/9', { adminMode: true, title: 'Edit Lesson' }],
    ['/app/admin/content/new', { adminMode: true, editorMode: true, title: 'New Post' }],
    ['/app/admin/create-community', { adminMode: true, creatingCommunity: true }],
    ['/app/profile', { profileMode: true }],
    ['/app/notifications', { notificationsMode: true }],
    ['/app/explore?category=Music', { discoverMode: true }],
  ])('%s sets the shell mode', (url, expected) => {
    const { state } = setUp();
    state.onNavigation(url);
    const actual = {
      adminMode: state.adminMode(),
      editorMode: state.editorMode(),
      creatingCommunity: state.creatingCommunity(),
      profileMode: state.profileMode(),
      notificationsMode: state.notificationsMode(),
      discoverMode: state.discoverMode(),
    };
    const { title, ...flags } = expected as Record<string, unknown>;
    expect(actual).toEqual({ adminMode: false, editorMode: false, creatingCommunity: false, profileMode: false, notificationsMode: false, discoverMode: false, ...flags });
    if (title) expect(state.adminPageTitle()).toBe(title);
  });

  it('after creating a community the next admin page administers the newest one', async () => {
    const { state } = setUp();
    await state.fetchMyCommunities();
    expect(state.selectedAdminCommunity()?.id).toBe('b');
    mine.mockReturnValue(of({ success: true, communities: [community('a', 0), community('b', 3), community('c', 2), community('new', 3)] }));
    state.onNavigation('/app/admin/create-community');
    // The creation page stores the new community's id.
    localStorage.setItem(SELECTED_ADMIN_COMMUNITY_KEY, 'new');
    state.onNavigation('/app/admin/dashboard');
    await vi.waitFor(() => expect(state.selectedAdminCommunity()?.id).toBe('new'));
  });

  describe('an administration page changing a community', () => {
    it('merges over the selection, its list entry and its sidebar entry; fields the change lacks stay', async () => {
      const { state } = setUp();
      await state.fetchMyCommunities();
      state.onNavigation('/app/community/b');
      state.updateAdminCommunity('b', { name: 'Renamed', iconUrl: 'https://cdn.example/b.png' });
      expect(state.selectedAdminCommunity()).toMatchObject({ id: 'b', name: 'Renamed', iconUrl: 'https://cdn.example/b.png', userRole: 3, memberCount: 30 });
      expect(state.ownedCommunities().find((entry) => entry.id === 'b')).toMatchObject({ name: 'Renamed', userRole: 3, slug: 'slug-b' });
      expect(state.adminCommunities().map((entry) => entry.name)).toEqual(['Renamed', 'Community c']);
      expect(state.communities().find((entry) => entry.id === 'b')).toMatchObject({ name: 'Renamed', initials: 'R', iconUrl: 'https://cdn.example/b.png' });
      expect(state.selectedCommunity()).toMatchObject({ id: 'b', name: 'Renamed' });
      expect(state.ownedCommunities().find((entry) => entry.id === 'c')?.name).toBe('Community c');
    });

    it('a change to a community no longer administered updates its entries but leaves the selection alone', async () => {
      const { state } = setUp();
      await state.fetchMyCommunities();
      const selected = state.selectedAdminCommunity();
      expect(selected?.id).toBe('b');
      state.updateAdminCommunity('c', { name: 'Later' });
      expect(state.selectedAdminCommunity()).toBe(selected);
      expect(state.ownedCommunities().find((entry) => entry.id === 'c')?.name).toBe('Later');
      expect(state.communities().find((entry) => entry.id === 'c')?.name).toBe('Later');
    });
  });

  it('saves collapsed sections and restores them in a new shell', () => {
    const { state } = setUp();
    state.restoreSectionStates();
    state.toggleSection('TOOLS');
    expect(JSON.parse(localStorage.getItem(ADMIN_SECTION_STATES_KEY) ?? '{}')).toMatchObject({ TOOLS: false });
    const again = TestBed.runInInjectionContext(() => new ShellState());
    again.restoreSectionStates();
    expect(again.sectionStates()['TOOLS']).toBe(false);
    expect(again.sectionStates()['CONTENT']).toBe(true);
  });

  it('ignores unreadable or unknown stored section states', () => {
    localStorage.setItem(ADMIN_SECTION_STATES_KEY, '{"NOPE":false,"SUPPORT":"x"}');
    const { state } = setUp();
    state.restoreSectionStates();
    expect(Object.values(state.sectionStates()).every(Boolean)).toBe(true);
    expect('NOPE' in state.sectionStates()).toBe(false);
  });
});
