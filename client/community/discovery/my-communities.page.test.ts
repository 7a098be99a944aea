import { provideHttpClient } from '@angular/common/http';
import { HttpTestingController, provideHttpClientTesting } from '@angular/common/http/testing';
import { ComponentFixture, TestBed } from '@angular/core/testing';
import { provideRouter } from '@angular/router';
import { API_BASE_URL } from '../../core/api/api-base-url';
import { CommunitySummary } from '../../core/records/community-summary';
import { TEST_API } from '../../test-support/session-fixtures';
import { MyCommunitiesPage, roleBadge } from './my-communities.page';

const settled = () => new Promise((resolve) => setTimeout(resolve));

function community(id: string, fields: Partial<CommunitySummary> & { bannerUrl?: string } = {}): CommunitySummary {
  return { id, name: `Community ${id}`, slug: id, memberCount: 40, ...fields };
}

describe('my communities role badge', () => {
  it.each<[number | undefined, string, boolean]>([
    [3, 'Owner', true],
    [2, 'Admin', true],
    [1, 'Member', true],
    [0, 'Member', false],
    [undefined, 'Member', false],
  ])('role %s shows "%s" (paid: %s)', (userRole, label, paid) => {
    expect(roleBadge({ userRole })).toEqual({ label, paid });
  });
});

describe('my communities', () => {
  let backend: HttpTestingController;
  let fixture: ComponentFixture<MyCommunitiesPage>;
  let page: HTMLElement;

  beforeEach(() => {
    TestBed.configureTestingModule({
      providers: [provideRouter([]), provideHttpClient(), provideHttpClientTesting(), { provide: API_BASE_URL, useValue: TEST_API }],
    });
    backend = TestBed.inject(HttpTestingController);
    fixture = TestBed.createComponent(MyCommunitiesPage);
    fixture.detectChanges();
    page = fixture.nativeElement as HTMLElement;
  });

  afterEach(() => backend.verify());

  async function answer(body: object, init?: { status: number; statusText: string }): Promise<void> {
    backend.expectOne(`${TEST_API}/community/mine`).flush(body, init);
    await settled();
    fixture.detectChanges();
  }

  const squeeze = (element: Element | null | undefined) => element?.textContent?.replace(/\s+/g, ' ').trim() ?? null;

  it('splits paid memberships (owners and admins too) from free ones, each card leading to its home', async () => {
    expect(page.textContent).toContain('Loading your communities...');
    await answer({
      success: true,
      communities: [
        community('free', { userRole: 0, category: 'Music', description: 'Songs', bannerUrl: 'https://cdn.test/banner.png', memberCount: 12 }),
        community('owned', { userRole: 3, memberCount: 1540 }),
        community('paid', { userRole: 1 }),
        community('none', {}),
        community('admin', { userRole: 2, memberCount: 0 }),
      ],
    });
    const sections = Array.from(page.querySelectorAll('section')).map((section) => ({
      title: squeeze(section.querySelector('h2')),
      cards: Array.from(section.querySelectorAll('.card')).map((card) => `${card.getAttribute('data-community')}:${squeeze(card.querySelector('.role'))}:${card.querySelector('.role')?.className.includes('paid') ? 'paid' : 'free'}`),
    }));
    expect(sections).toEqual([
      { title: 'Premium Memberships (3)', cards: ['owned:Owner:paid', 'paid:Member:paid', 'admin:Admin:paid'] },
      { title: 'Free Memberships (2)', cards: ['free:Member:free', 'none:Member:free'] },
    ]);
    const free = page.querySelector('[data-community="free"]')!;
    expect(free.getAttribute('href')).toBe('/app/community/free');
    expect(free.querySelector('.banner img')?.getAttribute('src')).toBe('https://cdn.test/banner.png');
    expect(squeeze(free.querySelector('.category'))).toBe('Music');
    expect(squeeze(free.querySelector('.description'))).toBe('Songs');
    expect(squeeze(free.querySelector('.members'))).toBe('⭐ Rising Star');
    expect(squeeze(page.querySelector('[data-community="owned"] .members'))).toBe('1.5K members');
    expect(squeeze(page.querySelector('[data-community="admin"] .members'))).toBe('');
  });

  it.each<[string, object, { status: number; statusText: string } | undefined]>([
    ['no communities', { success: true, communities: [] }, undefined],
    ['a failed load', { success: false }, { status: 500, statusText: 'x' }],
  ])('%s shows the empty state with a way to explore', async (_label, body, init) => {
    await answer(body, init);
    expect(squeeze(page.querySelector('.empty h2'))).toBe('No Communities Yet');
    expect(page.textContent).toContain("You haven't joined any communities yet. Discover communities that match your interests!");
    expect(page.querySelector('.empty a')?.getAttribute('href')).toBe('/app/explore');
    expect(squeeze(page.querySelector('.empty a'))).toBe('Explore Communities');
  });
});
