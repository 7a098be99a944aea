import { provideHttpClient } from '@angular/common/http';
import { provideHttpClientTesting } from '@angular/common/http/testing';
import { Component } from '@angular/core';
import { ComponentFixture, TestBed } from '@angular/core/testing';
import { provideRouter, Router, RouterOutlet } from '@angular/router';
import { Observable, of } from 'rxjs';
import { API_BASE_URL } from '../../core/api/api-base-url';
import { ApiService } from '../../core/api/api.service';
import { BrowseCommunitiesAnswer } from '../../core/api/platform-answers';
import { ShellDialogs } from '../../core/main/shell-dialogs.service';
import { storeSession, TEST_API, testUser } from '../../test-support/session-fixtures';
import { PostSummary } from '../social/post-records';
import { StatusPost } from '../social/status-post';
import { FeedApi } from './feed.api';
import { FeedAnswer, FeedWireItem } from './feed-records';
import { DiscoverPage } from './discover.page';

@Component({ template: '' })
class BlankPage {}

@Component({ imports: [RouterOutlet], template: '<router-outlet />' })
class RouterHost {}

const post = (id: string, fields: Partial<PostSummary> = {}): PostSummary => ({
  id,
  communityId: 'c-trail',
  communityName: 'Trail Runners',
  title: `Post ${id}`,
  contentPreview: 'Short preview',
  authorName: 'Nora Quinn',
  publishedAt: new Date().toISOString(),
  isFree: true,
  commentsEnabled: true,
  ...fields,
});

const status = (id: string, content: string): StatusPost => ({
  id,
  author: { userId: 'u-sam', displayName: 'Sam Rivera', username: 'sam' },
  content,
  createdAt: new Date().toISOString(),
});

async function settle(fixture: ComponentFixture<unknown>): Promise<void> {
  await fixture.whenStable();
  for (let i = 0; i < 3; i++) await new Promise((resolve) => setTimeout(resolve));
  fixture.detectChanges();
}

const BROWSE: BrowseCommunitiesAnswer = {
  success: true,
  categories: [
    { name: 'Fitness', communityCount: 2 },
    { name: 'Food', communityCount: 1 },
  ],
  communities: [
    { id: 'c1', name: 'Trail Runners', slug: 'trail', category: 'fitness', memberCount: 1500 },
    { id: 'c2', name: 'Kitchen Club', slug: 'kitchen', category: 'Food', memberCount: 24 },
    { id: 'c3', name: 'Lift Lab', slug: 'lift', category: 'FITNESS', memberCount: 25 },
  ],
};

async function open(items: FeedWireItem[], browse: Observable<BrowseCommunitiesAnswer> = of(BROWSE)) {
  const openLightbox = vi.fn();
  TestBed.configureTestingModule({
    providers: [
      provideHttpClient(),
      provideHttpClientTesting(),
      { provide: API_BASE_URL, useValue: TEST_API },
      provideRouter([{ path: 'app', component: DiscoverPage }, { path: '**', component: BlankPage }]),
      { provide: FeedApi, useValue: { getFeed: vi.fn((): Observable<FeedAnswer> => of({ success: true, items, nextCursor: null, hasMore: false })) } },
      { provide: ApiService, useValue: { browseCommunities: vi.fn(() => browse) } },
      { provide: ShellDialogs, useValue: { openLightbox } },
    ],
  });
  const router = TestBed.inject(Router);
  const fixture = TestBed.createComponent(RouterHost);
  await router.navigateByUrl('/app');
  await settle(fixture);
  const navigate = vi.spyOn(router, 'navigate');
  return { fixture, element: fixture.nativeElement as HTMLElement, navigate, openLightbox };
}

const squeeze = (node: Element | null | undefined) => node?.textContent?.replace(/\s+/g, ' ').trim() ?? '';

describe('global feed page', () => {
  beforeEach(() => {
    localStorage.clear();
    storeSession(testUser());
  });

  it('opens a post with the feed as its origin, and its community from the badge', async () => {
    const { element, navigate } = await open([{ type: 2, blogPost: post('p1') }]);
    const card = element.querySelector<HTMLElement>('app-post-card article')!;
    expect(squeeze(card.querySelector('.date'))).toBe('Nora Quinn · Today');
    card.click();
    expect(navigate).toHaveBeenCalledWith(['/app/community', 'c-trail', 'post', 'p1'], { state: { from: 'discover' } });
    element.querySelector<HTMLButtonElement>('.community-name')!.click();
    expect(navigate).toHaveBeenLastCalledWith(['/app/community', 'c-trail']);
    expect(navigate).toHaveBeenCalledTimes(2);
  });

  it('draws a locked post blurred, inert and without actions; clicking anywhere on it does nothing', async () => {
    const { element, navigate } = await open([{ type: 0, blogPost: post('locked', { isLocked: true, isFree: false }) }]);
    const card = element.querySelector<HTMLElement>('app-post-card article')!;
    expect(card.classList).toContain('locked');
    expect(squeeze(card.querySelector('.lock-overlay'))).toBe('🔒 Premium — Subscribe to unlock');
    expect(card.querySelector('.head')!.hasAttribute('inert')).toBe(true);
    expect(card.querySelector('.content')!.hasAttribute('inert')).toBe(true);
    expect(card.querySelector('app-reaction-picker')).toBeNull();
    card.click();
    card.querySelector<HTMLButtonElement>('.title')!.click();
    card.querySelector<HTMLButtonElement>('.community-name')!.click();
    expect(navigate).not.toHaveBeenCalled();
  });

  it('cuts a status post over 300 characters with a toggle, and a post preview without one', async () => {
    const long = `${'a'.repeat(298)}  tail of the text`;
    const { fixture, element } = await open([
      { type: 1, statusPost: status('s-300', 'b'.repeat(300)) },
      { type: 1, statusPost: status('s-long', long) },
      { type: 0, blogPost: post('p-long', { contentPreview: long }) },
    ]);
    const [exact, cut] = Array.from(element.querySelectorAll('app-status-post-card'));
    expect(exact.querySelector('.text')!.textContent).toBe('b'.repeat(300));
    expect(exact.querySelector('.show-more')).toBeNull();
    expect(squeeze(cut.querySelector('.username'))).toBe('@sam');
    expect(cut.querySelector('.text')!.textContent).toBe(`${'a'.repeat(298)}…`);
    const toggle = cut.querySelector<HTMLButtonElement>('.show-more')!;
    expect(squeeze(toggle)).toBe('Show more');
    toggle.click();
    fixture.detectChanges();
    expect(cut.querySelector('.text')!.textContent).toBe(long);
    expect(squeeze(toggle)).toBe('Show less');

    const preview = element.querySelector('app-post-card .preview')!;
    expect(squeeze(preview)).toBe(`${'a'.repeat(298)}…`);
    expect(preview.querySelector('button')).toBeNull();
  });

  it('filters the communities by the chosen category whatever its case, with Rising Star below 25 members', async () => {
    const { fixture, element } = await open([]);
    const rows = () => Array.from(element.querySelectorAll('app-discover-sidebar .row')).map((row) => `${squeeze(row.querySelector('.name'))} ${squeeze(row.querySelector('.members'))}`);
    expect(rows()).toEqual(['Trail Runners 1.5K members', 'Kitchen Club ⭐ Rising Star', 'Lift Lab 25 members']);
    const chip = (label: string) => Array.from(element.querySelectorAll<HTMLButtonElement>('.chip')).find((candidate) => squeeze(candidate).startsWith(label))!;
    chip('Fitness').click();
    fixture.detectChanges();
    expect(rows()).toEqual(['Trail Runners 1.5K members', 'Lift Lab 25 members']);
    chip('All').click();
    fixture.detectChanges();
    expect(rows()).toHaveLength(3);
    expect(squeeze(element.querySelector('.feed .state'))).toBe('No posts yet. Join a Community Today!');
  });

  it('shows "No communities found" when the side column cannot load', async () => {
    const { element } = await open([], of({ success: false }));
    expect(squeeze(element.querySelector('app-discover-sidebar .none'))).toBe('No communities found');
  });

  it('opens a status post’s picture in the lightbox at that picture', async () => {
    const pictured = { ...status('s1', 'Pictures'), images: ['/a.png', '/b.png'] };
    const { element, openLightbox } = await open([{ type: 1, statusPost: pictured }]);
    element.querySelectorAll<HTMLButtonElement>('app-status-post-card .picture')[1].click();
    expect(openLightbox).toHaveBeenCalledWith(['/a.png', '/b.png'], 1);
  });
});
