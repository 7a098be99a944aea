import { provideHttpClient } from '@angular/common/http';
import { HttpTestingController, provideHttpClientTesting, TestRequest } from '@angular/common/http/testing';
import { Component } from '@angular/core';
import { TestBed } from '@angular/core/testing';
import { provideRouter, Router } from '@angular/router';
import { RouterTestingHarness } from '@angular/router/testing';
import { API_BASE_URL } from '../../core/api/api-base-url';
import { CommunitySummary } from '../../core/records/community-summary';
import { TEST_API } from '../../test-support/session-fixtures';
import { ExplorePage } from './explore.page';

@Component({ template: '' })
class BlankPage {}

/** Stands in for the browser's observer: the test says when the sentinel comes into view. */
class FakeIntersectionObserver {
  static instances: FakeIntersectionObserver[] = [];
  readonly targets = new Set<Element>();
  constructor(private readonly callback: IntersectionObserverCallback) {
    FakeIntersectionObserver.instances.push(this);
  }
  observe(target: Element): void {
    this.targets.add(target);
  }
  unobserve(target: Element): void {
    this.targets.delete(target);
  }
  disconnect(): void {
    this.targets.clear();
  }
  static scrollIntoView(): void {
    for (const observer of FakeIntersectionObserver.instances) {
      if (observer.targets.size > 0) {
        observer.callback([...observer.targets].map((target) => ({ isIntersecting: true, target }) as IntersectionObserverEntry), observer as unknown as IntersectionObserver);
      }
    }
  }
}

const settled = () => new Promise((resolve) => setTimeout(resolve));

function community(index: number, fields: Partial<CommunitySummary> = {}): CommunitySummary {
  return { id: `c${index}`, name: `Community ${index}`, slug: `community-${index}`, description: `About ${index}`, category: 'Music', memberCount: 30 + index, ...fields };
}

function communities(from: number, count: number, fields: Partial<CommunitySummary> = {}): CommunitySummary[] {
  return Array.from({ length: count }, (_, offset) => community(from + offset, fields));
}

const CATEGORIES = [
  { name: 'Music', communityCount: 2 },
  { name: 'Technology', communityCount: 1 },
  { name: 'Underwater Hockey', communityCount: 1 },
];

describe('explore page', () => {
  let backend: HttpTestingController;
  let harness: RouterTestingHarness;
  let page: HTMLElement;

  beforeEach(async () => {
    FakeIntersectionObserver.instances = [];
    vi.stubGlobal('IntersectionObserver', FakeIntersectionObserver);
    TestBed.configureTestingModule({
      providers: [
        provideRouter([{ path: 'app/explore', component: ExplorePage }, { path: '**', component: BlankPage }]),
        provideHttpClient(),
        provideHttpClientTesting(),
        { provide: API_BASE_URL, useValue: TEST_API },
      ],
    });
    backend = TestBed.inject(HttpTestingController);
    harness = await RouterTestingHarness.create();
  });

  afterEach(() => {
    backend.verify();
    vi.unstubAllGlobals();
  });

  async function open(url: string): Promise<void> {
    await harness.navigateByUrl(url, ExplorePage);
    page = harness.routeNativeElement as HTMLElement;
  }

  async function go(url: string): Promise<void> {
    await TestBed.inject(Router).navigateByUrl(url);
    harness.detectChanges();
  }

  /** The browse requests not yet answered, as "category|page" (category "-" for none). */
  function pending(): TestRequest[] {
    return backend.match((request) => request.url === `${TEST_API}/community/browse`);
  }

  function describeRequest(request: TestRequest): string {
    const params = request.request.params;
    expect(params.get('pageSize')).toBe('20');
    return `${params.get('category') ?? '-'}|${params.get('page')}`;
  }

  async function flush(request: TestRequest, body: object, init?: { status: number; statusText: string }): Promise<void> {
    request.flush(body, init);
    await settled();
    harness.detectChanges();
  }

  const names = () => Array.from(page.querySelectorAll('.community-name')).map((element) => element.textContent);
  const text = (selector: string) => page.querySelector(selector)?.textContent?.replace(/\s+/g, ' ').trim() ?? null;

  it('without a category shows the category grid and every community, and a card picks its category', async () => {
    await open('/app/explore');
    expect(text('h1')).toBe('Explore Categories');
    expect(page.textContent).toContain('Discover communities across every interest');
    expect(page.textContent).toContain('Loading categories...');
    const [first] = pending();
    expect(describeRequest(first!)).toBe('-|1');
    await flush(first!, {
      success: true,
      categories: CATEGORIES,
      communities: [community(1), community(2, { memberCount: 3, category: 'Technology' })],
      page: 1,
      totalCount: 2,
      hasMore: false,
    });
    expect(page.textContent).not.toContain('Loading categories...');
    const cards = Array.from(page.querySelectorAll('.category-card')).map((card) => Array.from(card.children).map((part) => part.textContent?.trim()).join(' '));
    expect(cards).toEqual(['🎵 Music 2 communities', '💻 Technology 1 community', '🌐 Underwater Hockey 1 community']);
    expect(text('.all-heading')).toBe('All Communities (2)');
    expect(names()).toEqual(['Community 1', 'Community 2']);
    expect(Array.from(page.querySelectorAll('.category-tag')).map((tag) => tag.textContent)).toEqual(['Music', 'Technology']);
    expect(Array.from(page.querySelectorAll('.members')).map((count) => count.textContent?.trim())).toEqual(['31 members', '⭐ Rising Star']);
    expect(page.querySelector('.community-row')?.getAttribute('href')).toBe('/app/community/c1');

    (page.querySelector('[data-category="Underwater Hockey"]') as HTMLButtonElement).click();
    await settled();
    harness.detectChanges();
    expect(TestBed.inject(Router).url).toBe('/app/explore?category=Underwater%20Hockey');
    const [next] = pending();
    expect(describeRequest(next!)).toBe('Underwater Hockey|1');
    await flush(next!, { success: true, categories: CATEGORIES, communities: [community(3, { category: 'Underwater Hockey' })], page: 1, totalCount: 1, hasMore: false });
    expect(text('.category-title h1')).toBe('Underwater Hockey');
    expect(text('.count-badge')).toBe('1 community');
    expect(text('.category-head .category-icon')).toBe('🌐');
    expect(page.querySelector('.category-tag')).toBeNull();
    expect(names()).toEqual(['Community 3']);
  });

  it('with a category shows its header and an empty list, and Clear Filter goes back to all', async () => {
    await open('/app/explore?category=music');
    const [first] = pending();
    expect(describeRequest(first!)).toBe('music|1');
    await flush(first!, { success: true, categories: CATEGORIES, communities: [], page: 1, totalCount: 0, hasMore: false });
    expect(text('.category-title h1')).toBe('music');
    expect(text('.category-head .category-icon')).toBe('🎵');
    expect(text('.count-badge')).toBe('0 communities');
    expect(text('.state.empty')).toBe('No communities in this category yet.');

    (page.querySelector('.clear') as HTMLButtonElement).click();
    await settled();
    harness.detectChanges();
    expect(TestBed.inject(Router).url).toBe('/app/explore');
    const [all] = pending();
    expect(describeRequest(all!)).toBe('-|1');
    await flush(all!, { success: true, categories: CATEGORIES, communities: [], page: 1, totalCount: 0, hasMore: false });
    expect(text('h1')).toBe('Explore Categories');
    expect(page.querySelector('.all-heading')).toBeNull();
  });

  it('loads further pages at the sentinel, one at a time, appending, until there are no more', async () => {
    await open('/app/explore?category=Music');
    await flush(pending()[0]!, { success: true, categories: CATEGORIES, communities: communities(1, 20), page: 1, totalCount: 45, hasMore: true });
    expect(text('.count-badge')).toBe('45 communities');

    FakeIntersectionObserver.scrollIntoView();
    FakeIntersectionObserver.scrollIntoView();
    harness.detectChanges();
    const asked = pending();
    expect(asked.map(describeRequest)).toEqual(['Music|2']);
    expect(page.querySelector('.more .spinner')).not.toBeNull();
    await flush(asked[0]!, { success: true, communities: communities(21, 20), page: 2, totalCount: 45, hasMore: true });
    expect(names().length).toBe(40);

    FakeIntersectionObserver.scrollIntoView();
    const third = pending();
    expect(third.map(describeRequest)).toEqual(['Music|3']);
    await flush(third[0]!, { success: true, communities: communities(41, 5), page: 3, totalCount: 45, hasMore: false });
    expect(names().length).toBe(45);
    expect(names()[44]).toBe('Community 45');
    expect(page.querySelector('.more')).toBeNull();

    FakeIntersectionObserver.scrollIntoView();
    expect(pending()).toEqual([]);
  });

  it.each<[string, string[], string]>([
    // Each step either goes to an address or answers the oldest open request of a category and page.
    ['page 2 of Music after switching to Gaming', ['/app/explore?category=Gaming', 'answer Music|2', 'answer Gaming|1'], 'Gaming'],
    ['page 1 of Music after switching to Gaming', ['/app/explore?category=Gaming', 'answer Gaming|1', 'answer Music|1'], 'Gaming'],
    ['page 1 of the first Music visit after going to Gaming and back', ['/app/explore?category=Gaming', '/app/explore?category=Music', 'answer Music|1#2', 'answer Music|1', 'answer Gaming|1'], 'Music (new)'],
    ['page 1 of Music after clearing the filter', ['/app/explore', 'answer -|1', 'answer Music|1'], 'all'],
  ])('drops a late answer: %s', async (_label, steps, shown) => {
    await open('/app/explore?category=Music');
    // Music's first page is on show, its second page is on its way, unless the case starts earlier.
    const startsWithPageTwo = steps.includes('answer Music|2');
    const open1 = pending();
    let waiting: TestRequest[] = [];
    if (startsWithPageTwo) {
      await flush(open1[0]!, { success: true, categories: CATEGORIES, communities: communities(1, 20), page: 1, totalCount: 45, hasMore: true });
      FakeIntersectionObserver.scrollIntoView();
      waiting = pending();
    } else {
      waiting = open1;
    }
    const bodies: Record<string, object> = {
      'Music|1': { success: true, categories: CATEGORIES, communities: [community(90, { name: 'Old Music' })], page: 1, totalCount: 1, hasMore: false },
      'Music|1#2': { success: true, categories: CATEGORIES, communities: [community(91, { name: 'New Music' })], page: 1, totalCount: 1, hasMore: false },
      'Music|2': { success: true, communities: [community(92, { name: 'Late Music Page' })], page: 2, totalCount: 45, hasMore: true },
      'Gaming|1': { success: true, categories: CATEGORIES, communities: [community(93, { name: 'Gaming Club', category: 'Gaming' })], page: 1, totalCount: 1, hasMore: false },
      '-|1': { success: true, categories: CATEGORIES, communities: [community(94, { name: 'Everything' })], page: 1, totalCount: 1, hasMore: false },
    };
    for (const step of steps) {
      if (step.startsWith('/')) {
        await go(step);
        waiting = [...waiting, ...pending()];
        continue;
      }
      const key = step.slice('answer '.length);
      const [wanted, visit] = key.split('#');
      const matching = waiting.filter((request) => describeRequest(request) === wanted);
      const request = matching[visit ? Number(visit) - 1 : 0]!;
      waiting = waiting.filter((entry) => entry !== request);
      await flush(request, bodies[key]!);
    }
    const expected: Record<string, string[]> = { Gaming: ['Gaming Club'], 'Music (new)': ['New Music'], all: ['Everything'] };
    expect(names()).toEqual(expected[shown]);
    expect(page.textContent).not.toContain('Loading categories...');
  });

  it('keeps a 61-character category in one piece and survives its refusal', async () => {
    const long = `${'Very long category name '.repeat(3)}abcdefghijklm`.slice(0, 61);
    expect(long.length).toBe(61);
    await open(`/app/explore?category=${encodeURIComponent(long)}`);
    const [first] = pending();
    expect(describeRequest(first!)).toBe(`${long}|1`);
    await flush(first!, { success: false, message: 'Category too long' }, { status: 400, statusText: 'Bad Request' });
    expect(text('.category-title h1')).toBe(long);
    expect(text('.category-head .category-icon')).toBe('🌐');
    expect(text('.state.empty')).toBe('No communities in this category yet.');
    expect(page.textContent).not.toContain('Loading categories...');
  });

  it('a failed first page only ends the loading', async () => {
    await open('/app/explore');
    await flush(pending()[0]!, { success: false }, { status: 500, statusText: 'Server Error' });
    expect(page.textContent).not.toContain('Loading categories...');
    expect(text('h1')).toBe('Explore Categories');
    expect(page.querySelector('.categories')).toBeNull();
    expect(page.querySelector('.communities')).toBeNull();
  });
});
