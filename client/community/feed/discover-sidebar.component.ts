import { ChangeDetectionStrategy, Component, computed, input, signal } from '@angular/core';
import { RouterLink } from '@angular/router';
import { compactCount } from '../../core/display/compact-count';
import { RISING_STAR_LIMIT } from '../../core/display/member-count-label';
import { CommunityBadgeComponent } from '../../core/main/community-badge.component';
import { CommunityCategory } from '../../core/records/community-category';
import { CommunitySummary } from '../../core/records/community-summary';

/** Communities whose category is `category`, whatever its case; all of them for null. */
export function communitiesInCategory(communities: readonly CommunitySummary[], category: string | null): CommunitySummary[] {
  if (category === null) return [...communities];
  const wanted = category.toLowerCase();
  return communities.filter((community) => (community.category ?? '').toLowerCase() === wanted);
}

/** "⭐ Rising Star" below 25 members, else "1.5K members". */
export function sidebarMemberText(memberCount: number | null | undefined): string {
  const count = memberCount ?? 0;
  return count < RISING_STAR_LIMIT ? '⭐ Rising Star' : `${compactCount(count)} members`;
}

/** The global feed's side column: category chips filtering the communities below them. */
@Component({
  selector: 'app-discover-sidebar',
  imports: [RouterLink, CommunityBadgeComponent],
  template: `
    <section class="box nw-card" aria-labelledby="discover-categories">
      <h2 id="discover-categories">Categories</h2>
      <div class="chips">
        <button type="button" class="chip" [class.active]="selected() === null" [attr.aria-pressed]="selected() === null" (click)="selected.set(null)">All</button>
        @for (category of categories(); track category.name) {
          <button type="button" class="chip" [class.active]="selected() === category.name" [attr.aria-pressed]="selected() === category.name" (click)="selected.set(category.name)">
            {{ category.name }} <span class="count">{{ category.communityCount }}</span>
          </button>
        }
      </div>
    </section>
    <section class="box nw-card" aria-labelledby="discover-communities">
      <h2 id="discover-communities">Communities</h2>
      @for (community of shown(); track community.id) {
        <a class="row" [routerLink]="['/app/community', community.id]">
          <app-community-badge [name]="community.name" [iconUrl]="community.iconUrl" [bannerColor]="community.bannerColor" [size]="36" />
          <span class="text">
            <span class="name">{{ community.name }}</span>
            <span class="members">{{ memberText(community.memberCount) }}</span>
          </span>
        </a>
      } @empty {
        <p class="none">No communities found</p>
      }
    </section>
  `,
  styles: `
    :host {
      display: flex;
      flex-direction: column;
      gap: 16px;
    }
    .box {
      padding: 16px;
      text-align: left;
    }
    h2 {
      margin: 0 0 12px;
      font-size: 16px;
    }
    .chips {
      display: flex;
      flex-wrap: wrap;
      gap: 6px;
    }
    .chip {
      padding: 5px 10px;
      border-radius: 999px;
      border: 1px solid var(--border-color);
      background: transparent;
      color: var(--text-primary);
      font: inherit;
      font-size: 13px;
      cursor: pointer;
    }
    .chip.active {
      background: var(--accent-blue);
      border-color: var(--accent-blue);
      color: #fff;
    }
    .count {
      opacity: 0.75;
      margin-left: 2px;
    }
    .row {
      display: flex;
      align-items: center;
      gap: 10px;
      padding: 6px;
      margin: 0 -6px;
      border-radius: 8px;
      color: var(--text-primary);
      text-decoration: none;
    }
    .row:hover {
      background: var(--bg-hover);
    }
    .text {
      display: flex;
      flex-direction: column;
      min-width: 0;
    }
    .name {
      font-weight: 600;
      overflow: hidden;
      text-overflow: ellipsis;
      white-space: nowrap;
    }
    .members,
    .none {
      color: var(--text-secondary);
      font-size: 13px;
    }
    .none {
      margin: 0;
    }
  `,
  changeDetection: ChangeDetectionStrategy.OnPush,
})
export class DiscoverSidebarComponent {
  readonly communities = input<readonly CommunitySummary[]>([]);
  readonly categories = input<readonly CommunityCategory[]>([]);
  protected readonly selected = signal<string | null>(null);
  protected readonly shown = computed(() => communitiesInCategory(this.communities(), this.selected()));
  protected readonly memberText = sidebarMemberText;
}
