import { ChangeDetectionStrategy, Component, computed, inject, signal } from '@angular/core';
import { takeUntilDestroyed } from '@angular/core/rxjs-interop';
import { ActivatedRoute, Router, RouterLink } from '@angular/router';
import { ApiService } from '../../core/api/api.service';
import { settle } from '../../core/api/request-state';
import { isSafeBanner } from '../../core/display/safe-colour';
import { CommunityBadgeComponent } from '../../core/main/community-badge.component';
import { MemberCountComponent } from '../../core/main/member-count.component';
import { CommunityCategory } from '../../core/records/community-category';
import { CommunitySummary } from '../../core/records/community-summary';
import { InfiniteScrollDirective } from '../shared/infinite-scroll.directive';
import { SCROLLING_PAGE_STYLES } from '../shared/scrolling-page-styles';
import { categoryStyle } from './community-categories';

const PAGE_SIZE = 20;

/** "1 community", "20 communities". */
export function communityCountLabel(count: number): string {
  return `${count} ${count === 1 ? 'community' : 'communities'}`;
}

/** Categories to pick from, and the communities of the picked one (or of all), a page at a time. */
@Component({
  selector: 'app-explore',
  imports: [RouterLink, CommunityBadgeComponent, MemberCountComponent, InfiniteScrollDirective],
  template: `
    <div class="page">
      @if (category(); as selected) {
        @let style = styleOf(selected);
        <header class="category-head" [style.background]="style.tint">
          <span class="category-icon large" [style.background]="style.gradient" aria-hidden="true">{{ style.icon }}</span>
          <div class="category-title">
            <h1>{{ selected }}</h1>
            <span class="count-badge">{{ countLabel(totalCount()) }}</span>
          </div>
          <button type="button" class="nw-button small clear" (click)="clearCategory()">Clear Filter</button>
        </header>
      } @else {
        <header class="intro">
          <h1>Explore Categories</h1>
          <p>Discover communities across every interest</p>
        </header>
      }

      @if (firstPageLoading()) {
        <p class="state"><span class="spinner" aria-hidden="true"></span> Loading categories...</p>
      } @else {
        @if (!category()) {
          @if (categories().length > 0) {
            <ul class="categories">
              @for (entry of categories(); track entry.name) {
                @let style = styleOf(entry.name);
                <li>
                  <button type="button" class="category-card" [style.background]="style.tint" [attr.data-category]="entry.name" (click)="chooseCategory(entry.name)">
                    <span class="category-icon" [style.background]="style.gradient" aria-hidden="true">{{ style.icon }}</span>
                    <span class="category-name">{{ entry.name }}</span>
                    <span class="category-count">{{ countLabel(entry.communityCount) }}</span>
                  </button>
                </li>
              }
            </ul>
          }
          @if (communities().length > 0) {
            <h2 class="all-heading"> All Communities <span class="total">({{ totalCount() }})</span></h2>
          }
        }

        @if (communities().length > 0) {
          <ul class="communities">
            @for (community of communities(); track community.id) {
              <li>
                <a class="community-row" [routerLink]="['/app/community', community.id]" [attr.data-community]="community.id">
                  <app-community-badge [name]="community.name" [iconUrl]="community.iconUrl || undefined" [bannerColor]="bannerOf(community)" [size]="48" />
                  <span class="community-text">
                    <span class="community-name">{{ community.name }}</span>
                    @if (community.description) {
                      <span class="community-description">{{ community.description }}</span>
                    }
                    <span class="community-meta">
                      @if (!category() && community.category) {
                        @let tag = styleOf(community.category);
                        <span class="category-tag" [style.background]="tag.tint" [style.border-color]="tag.accent">{{ community.category }}</span>
                      }
                      <app-member-count class="members" [count]="community.memberCount" />
                    </span>
                  </span>
                  <span class="arrow" aria-hidden="true">→</span>
                </a>
              </li>
            }
          </ul>
          <div class="sentinel" appInfiniteScroll [infiniteScrollDisabled]="loadingMore() || !hasMore()" (scrolled)="loadMore()"></div>
          @if (loadingMore()) {
            <p class="more"><span class="spinner" aria-hidden="true"></span><span class="visually-hidden">Loading more communities</span></p>
          }
        } @else if (category()) {
          <p class="state empty">No communities in this category yet.</p>
        }
      }
    </div>
  `,
  styles: `
    ${SCROLLING_PAGE_STYLES}
    .page {
      max-width: 1000px;
    }
    .intro h1,
    .category-title h1 {
      margin: 0;
      font-size: 26px;
      overflow-wrap: anywhere;
    }
    .intro p {
      margin: 4px 0 0;
      color: var(--text-secondary);
    }
    .category-head {
      display: flex;
      align-items: center;
      gap: 16px;
      padding: 18px;
      border-radius: 12px;
      border: 1px solid var(--border-color);
    }
    .category-title {
      flex: 1;
      min-width: 0;
      display: flex;
      flex-wrap: wrap;
      align-items: center;
      gap: 10px;
    }
    .count-badge {
      padding: 2px 10px;
      border-radius: 999px;
      background: var(--bg-input);
      color: var(--text-primary);
      font-size: 13px;
      font-weight: 700;
      white-space: nowrap;
    }
    .clear {
      flex: 0 0 auto;
    }
    .category-icon {
      flex: 0 0 auto;
      display: inline-flex;
      align-items: center;
      justify-content: center;
      width: 44px;
      height: 44px;
      border-radius: 12px;
      font-size: 22px;
    }
    .category-icon.large {
      width: 56px;
      height: 56px;
      font-size: 28px;
    }
    .categories {
      list-style: none;
      margin: 20px 0 0;
      padding: 0;
      display: grid;
      grid-template-columns: repeat(auto-fill, minmax(180px, 1fr));
      gap: 12px;
    }
    .category-card {
      display: flex;
      flex-direction: column;
      align-items: flex-start;
      gap: 8px;
      width: 100%;
      height: 100%;
      padding: 16px;
      border-radius: 12px;
      border: 1px solid var(--border-color);
      color: var(--text-primary);
      text-align: left;
      cursor: pointer;
      transition: transform 0.15s ease;
    }
    .category-card:hover {
      transform: translateY(-2px);
      border-color: var(--accent-blue);
    }
    .category-name {
      font-weight: 700;
      overflow-wrap: anywhere;
    }
    .category-count {
      color: var(--text-secondary);
      font-size: 13px;
    }
    .all-heading {
      margin: 32px 0 0;
      font-size: 18px;
    }
    .total {
      color: var(--text-secondary);
      font-weight: 400;
    }
    .communities {
      list-style: none;
      margin: 16px 0 0;
      padding: 0;
      display: flex;
      flex-direction: column;
      gap: 8px;
    }
    .community-row {
      display: flex;
      align-items: center;
      gap: 14px;
      padding: 14px 16px;
      border-radius: 12px;
      border: 1px solid var(--border-color);
      background: var(--bg-elevated);
      color: var(--text-primary);
      text-decoration: none;
    }
    .community-row:hover {
      background: var(--bg-hover);
      text-decoration: none;
    }
    .community-text {
      flex: 1;
      min-width: 0;
      display: flex;
      flex-direction: column;
      gap: 3px;
    }
    .community-name {
      font-weight: 700;
      overflow-wrap: anywhere;
    }
    .community-description {
      color: var(--text-secondary);
      font-size: 14px;
      overflow: hidden;
      display: -webkit-box;
      -webkit-line-clamp: 2;
      -webkit-box-orient: vertical;
      overflow-wrap: anywhere;
    }
    .community-meta {
      display: flex;
      flex-wrap: wrap;
      align-items: center;
      gap: 10px;
      font-size: 13px;
      color: var(--text-secondary);
    }
    .category-tag {
      max-width: 100%;
      padding: 1px 8px;
      border-radius: 999px;
      border: 1px solid;
      color: var(--text-primary);
      font-weight: 600;
      overflow-wrap: anywhere;
    }
    .arrow {
      color: var(--text-secondary);
      font-size: 18px;
    }
    .sentinel {
      height: 1px;
    }
    .more {
      margin: 12px 0 0;
      text-align: center;
      color: var(--text-secondary);
    }
    .state {
      margin: 24px 0 0;
      color: var(--text-secondary);
    }
    .state.empty {
      padding: 32px;
      border-radius: 12px;
      border: 1px dashed var(--border-color);
      text-align: center;
    }
    @media (max-width: 600px) {
      .category-head {
        flex-wrap: wrap;
      }
    }
  `,
  changeDetection: ChangeDetectionStrategy.OnPush,
})
export class ExplorePage {
  private readonly api = inject(ApiService);
  private readonly route = inject(ActivatedRoute);
  private readonly router = inject(Router);

  /** The category of the address; null for all. */
  protected readonly category = signal<string | null>(null);
  protected readonly categories = signal<readonly CommunityCategory[]>([]);
  protected readonly communities = signal<readonly CommunitySummary[]>([]);
  protected readonly page = signal(0);
  protected readonly totalCount = signal(0);
  protected readonly hasMore = signal(false);
  private readonly loadingPage = signal<number | null>(null);
  protected readonly firstPageLoading = computed(() => this.loadingPage() === 1);
  protected readonly loadingMore = computed(() => (this.loadingPage() ?? 0) > 1);

  /**
   * Which list is on show. Every change of category starts a new list, and only answers asked
   * for the list on show count: a late answer, of any page, for a category left behind (or for an
   * earlier visit to the same category) is dropped.
   */
  private listNumber = 0;
  private started = false;

  protected readonly styleOf = categoryStyle;
  protected readonly countLabel = communityCountLabel;

  constructor() {
    this.route.queryParamMap.pipe(takeUntilDestroyed()).subscribe((params) => {
      const category = params.get('category') || null;
      if (this.started && category === this.category()) return;
      this.started = true;
      this.category.set(category);
      this.startList();
    });
  }

  private startList(): void {
    this.listNumber++;
    this.communities.set([]);
    this.page.set(0);
    this.totalCount.set(0);
    this.hasMore.set(false);
    this.loadingPage.set(null);
    void this.loadPage(1);
  }

  private async loadPage(page: number): Promise<void> {
    const list = this.listNumber;
    const category = this.category();
    this.loadingPage.set(page);
    const outcome = await settle(
      this.api.browseCommunities({ category: category ?? undefined, page, pageSize: PAGE_SIZE }),
      (answer) => answer,
      { fallback: '' },
    );
    if (list !== this.listNumber) return;
    this.loadingPage.set(null);
    // Load errors only end the loading: the page shows what it has.
    if (!outcome.ok) return;
    const answer = outcome.value;
    const communities = Array.isArray(answer.communities) ? answer.communities : [];
    if (page === 1) {
      this.categories.set(Array.isArray(answer.categories) ? answer.categories : []);
      this.communities.set(communities);
    } else {
      this.communities.update((shown) => [...shown, ...communities]);
    }
    this.page.set(typeof answer.page === 'number' ? answer.page : page);
    this.totalCount.set(typeof answer.totalCount === 'number' ? answer.totalCount : this.communities().length);
    this.hasMore.set(answer.hasMore === true);
  }

  protected loadMore(): void {
    if (this.loadingPage() !== null || !this.hasMore()) return;
    void this.loadPage(this.page() + 1);
  }

  protected chooseCategory(name: string): void {
    void this.router.navigate([], { relativeTo: this.route, queryParams: { category: name }, queryParamsHandling: 'merge' });
  }

  protected clearCategory(): void {
    void this.router.navigate([], { relativeTo: this.route, queryParams: { category: null }, queryParamsHandling: 'merge' });
  }

  /** The community's own banner colour, else its category's gradient. */
  protected bannerOf(community: CommunitySummary): string {
    return isSafeBanner(community.bannerColor) ? community.bannerColor.trim() : categoryStyle(community.category).gradient;
  }
}
