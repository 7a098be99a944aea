import { signal } from '@angular/core';
import { TestBed } from '@angular/core/testing';
import { provideRouter, Router } from '@angular/router';
import { Observable, of, Subject } from 'rxjs';
import { CheckoutApi } from '../../community/checkout/checkout.api';
import { ShellDialogs } from '../../core/main/shell-dialogs.service';
import { ShellState } from '../../core/main/shell-state.service';
import { CommunitySummary } from '../../core/records/community-summary';
import { CreatorPostListItem, CreatorPostsAnswer, CreatorPostsQuery } from './creator-post-records';
import { CreatorPostsApi } from './creator-posts.api';
import { ContentPage } from './content.page';

const community = (id: string): CommunitySummary => ({ id, name: id, slug: id, memberCount: 1, userRole: 3 });
const post = (id: string, fields: Partial<CreatorPostListItem> = {}): CreatorPostListItem => ({
  id,
  title: `Post ${id}`,
  status: 1,
  isFree: true,
  publishedAt: '2026-12-01T10:00:00Z',
  viewCount: 5,
  ...fields,
});

describe('ContentPage', () => {
  let calls: { communityId: string; query: CreatorPostsQuery; answer: Subject<CreatorPostsAnswer> }[];
  let removePost: ReturnType<typeof vi.fn>;
  let confirmChoice: string | null;
  let selected: ReturnType<typeof signal<CommunitySummary | null>>;

  function render() {
    localStorage.clear();
    calls = [];
    confirmChoice = 'delete';
    selected = signal<CommunitySummary | null>(community('c1'));
    removePost = vi.fn(() => of({ success: true }));
    TestBed.configureTestingModule({
      imports: [ContentPage],
      providers: [
        provideRouter([]),
        { provide: ShellState, useValue: { selectedAdminCommunity: selected } },
        { provide: ShellDialogs, useValue: { openConfirm: () => Promise.resolve(confirmChoice) } },
        { provide: CheckoutApi, useValue: { getBillingPlans: () => of({ success: true, plans: [{ id: 'p1', name: 'Pro Investor' }] }) } },
        {
          provide: CreatorPostsApi,
          useValue: {
            getPosts: (communityId: string, query: CreatorPostsQuery): Observable<CreatorPostsAnswer> => {
              const answer = new Subject<CreatorPostsAnswer>();
              calls.push({ communityId, query, answer });
              return answer;
            },
            deletePost: removePost,
          },
        },
      ],
    });
    const fixture = TestBed.createComponent(ContentPage);
    fixture.detectChanges();
    const element = fixture.nativeElement as HTMLElement;
    const text = () => {
      fixture.detectChanges();
      return element.textContent ?? '';
    };
    return { fixture, element, text };
  }

  const settle = () => new Promise((resolve) => setTimeout(resolve));
  function answer(index: number, posts: CreatorPostListItem[], totalCount = posts.length): void {
    calls[index]!.answer.next({ success: true, posts, totalCount });
    calls[index]!.answer.complete();
  }

  it('lists the posts with their badges, the premium plan names and the count', async () => {
    const { text, element } = render();
    expect(text()).toContain('Loading posts...');
    answer(0, [post('a'), post('b', { isFree: false, planIds: ['p1'], status: 0, publishedAt: null })], 2);
    await settle();
    expect(text()).toContain('2 posts');
    const premium = [...element.querySelectorAll<HTMLElement>('.nw-tone-badge')].find((badge) => badge.textContent?.includes('Premium'));
    expect(premium?.getAttribute('title')).toBe('Pro Investor');
    expect(calls[0]!.query).toEqual({ search: undefined, status: undefined, page: 1, pageSize: 10 });
  });

  it('searches on Enter and filters by status from page 1, and drops an older answer', async () => {
    const { text, element, fixture } = render();
    answer(0, [post('a')], 30);
    await settle();
    text();
    const search = element.querySelector<HTMLInputElement>('input[name="search"]')!;
    search.value = '  rates ';
    search.dispatchEvent(new Event('input'));
    search.dispatchEvent(new KeyboardEvent('keydown', { key: 'Enter' }));
    const status = element.querySelector<HTMLSelectElement>('select[name="status"]')!;
    status.value = '0';
    status.dispatchEvent(new Event('change'));
    fixture.detectChanges();
    expect(calls.map((call) => call.query)).toEqual([
      { search: undefined, status: undefined, page: 1, pageSize: 10 },
      { search: 'rates', status: undefined, page: 1, pageSize: 10 },
      { search: 'rates', status: 0, page: 1, pageSize: 10 },
    ]);
    answer(2, [post('draft', { status: 0, title: 'Newest ask' })]);
    await settle();
    answer(1, [post('stale', { title: 'Older ask' })]);
    await settle();
    expect(text()).toContain('Newest ask');
    expect(text()).not.toContain('Older ask');
  });

  it('deleting the only post of page 3 shows page 2', async () => {
    const { text, element } = render();
    answer(0, [post('a')], 21);
    await settle();
    text();
    const next = () => [...element.querySelectorAll<HTMLButtonElement>('app-admin-pagination button')].find((button) => button.textContent?.includes('Next'))!;
    next().click();
    answer(1, [post('b')], 21);
    await settle();
    text();
    next().click();
    answer(2, [post('only')], 21);
    await settle();
    text();
    element.querySelector<HTMLButtonElement>('button[aria-label="Delete Post only"]')!.click();
    await settle();
    await settle();
    expect(removePost).toHaveBeenCalledWith('c1', 'only');
    expect(calls.at(-1)!.query.page).toBe(2);
  });

  it('keeps the row when the delete is cancelled or refused', async () => {
    const { text, element } = render();
    answer(0, [post('a')]);
    await settle();
    text();
    confirmChoice = null;
    element.querySelector<HTMLButtonElement>('button[aria-label="Delete Post a"]')!.click();
    await settle();
    expect(removePost).not.toHaveBeenCalled();
    confirmChoice = 'delete';
    removePost.mockReturnValue(of({ success: false, message: 'No' }));
    vi.spyOn(console, 'error').mockImplementation(() => undefined);
    element.querySelector<HTMLButtonElement>('button[aria-label="Delete Post a"]')!.click();
    await settle();
    await settle();
    expect(text()).toContain('Post a');
  });

  it('reloads from page 1 for another community, opens a row and offers the first post when empty', async () => {
    const { text, element } = render();
    const navigate = vi.spyOn(TestBed.inject(Router), 'navigate').mockResolvedValue(true);
    answer(0, [post('a')]);
    await settle();
    text();
    element.querySelector<HTMLElement>('tbody tr')!.click();
    expect(navigate).toHaveBeenCalledWith(['/app/admin/content/edit', 'a']);
    selected.set(community('c2'));
    text();
    expect(calls.at(-1)!.communityId).toBe('c2');
    answer(calls.length - 1, []);
    await settle();
    expect(text()).toContain('No posts yet');
    expect(text()).toContain('Create Your First Post');
  });
});
