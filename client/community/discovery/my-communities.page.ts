import { ChangeDetectionStrategy, Component, computed, inject, signal } from '@angular/core';
import { RouterLink } from '@angular/router';
import { ApiService } from '../../core/api/api.service';
import { settle } from '../../core/api/request-state';
import { communityBanner } from '../../core/display/banner-gradient';
import { CommunityBadgeComponent } from '../../core/main/community-badge.component';
import { MemberCountComponent } from '../../core/main/member-count.component';
import { CommunitySummary } from '../../core/records/community-summary';
import { isPaidOrAbove, MemberRole, roleOf } from '../../core/records/member-role';
import { SCROLLING_PAGE_STYLES } from '../shared/scrolling-page-styles';

/** A community of the user's list; this page also draws its banner image. */
type MyCommunity = CommunitySummary & { bannerUrl?: string | null };

export interface RoleBadge {
  label: 'Owner' | 'Admin' | 'Member';
  /** Drawn as a paid membership (owners and admins included) or a free one. */
  paid: boolean;
}

/** "Owner", "Admin", "Member" drawn as paid, or "Member" drawn as free. */
export function roleBadge(community: Pick<CommunitySummary, 'userRole'>): RoleBadge {
  const role = roleOf(community);
  if (role >= MemberRole.Owner) return { label: 'Owner', paid: true };
  if (role === MemberRole.Admin) return { label: 'Admin', paid: true };
  return { label: 'Member', paid: isPaidOrAbove(role) };
}

/** The communities the user belongs to, paid memberships (and those they run) first. */
@Component({
  selector: 'app-my-communities',
  imports: [RouterLink, CommunityBadgeComponent, MemberCountComponent],
  template: `
    <div class="page">
      <header class="intro">
        <h1>My Communities</h1>
      </header>
      @if (loading()) {
        <p class="state"><span class="spinner" aria-hidden="true"></span> Loading your communities...</p>
      } @else if (communities().length === 0) {
        <div class="state empty">
          <h2>No Communities Yet</h2>
          <p>You haven't joined any communities yet. Discover communities that match your interests!</p>
          <a class="nw-button primary" routerLink="/app/explore">Explore Communities</a>
        </div>
      } @else {
        @for (section of sections(); track section.id) {
          @if (section.communities.length > 0) {
            <section class="section" [attr.aria-labelledby]="section.id">
              <h2 [id]="section.id">{{ section.title }} <span class="count">({{ section.communities.length }})</span></h2>
              <ul class="cards">
                @for (community of section.communities; track community.id) {
                  @let role = badgeOf(community);
                  <li>
                    <a class="card" [routerLink]="['/app/community', community.id]" [attr.data-community]="community.id">
                      <span class="banner" [style.background]="bannerOf(community)">
                        @if (community.bannerUrl) {
                          <img [src]="community.bannerUrl" alt="" />
                        }
                        <span class="role" [class.paid]="role.paid" [class.free]="!role.paid">{{ role.label }}</span>
                      </span>
                      <span class="body">
                        <app-community-badge class="icon" [name]="community.name" [iconUrl]="community.iconUrl || undefined" [bannerColor]="community.bannerColor || undefined" [size]="52" />
                        <span class="name">{{ community.name }}</span>
                        @if (community.category) {
                          <span class="category">{{ community.category }}</span>
                        }
                        @if (community.description) {
                          <span class="description">{{ community.description }}</span>
                        }
                        <app-member-count class="members" [count]="community.memberCount" />
                      </span>
                    </a>
                  </li>
                }
              </ul>
            </section>
          }
        }
      }
    </div>
  `,
  styles: `
    ${SCROLLING_PAGE_STYLES}
    .page {
      max-width: 1100px;
    }
    h1 {
      margin: 0 0 20px;
      font-size: 26px;
    }
    h2 {
      margin: 0 0 12px;
      font-size: 18px;
    }
    .count {
      color: var(--text-secondary);
      font-weight: 400;
    }
    .section + .section {
      margin-top: 28px;
    }
    .cards {
      list-style: none;
      margin: 0;
      padding: 0;
      display: grid;
      grid-template-columns: repeat(auto-fill, minmax(260px, 1fr));
      gap: 16px;
    }
    .card {
      display: flex;
      flex-direction: column;
      height: 100%;
      border-radius: 12px;
      border: 1px solid var(--border-color);
      background: var(--bg-elevated);
      color: var(--text-primary);
      overflow: hidden;
      text-decoration: none;
    }
    .card:hover {
      border-color: var(--accent-blue);
      text-decoration: none;
    }
    .banner {
      position: relative;
      display: block;
      height: 88px;
    }
    .banner img {
      position: absolute;
      inset: 0;
      width: 100%;
      height: 100%;
      object-fit: cover;
    }
    .role {
      position: absolute;
      top: 10px;
      right: 10px;
      padding: 2px 10px;
      border-radius: 999px;
      font-size: 12px;
      font-weight: 700;
    }
    .role.paid {
      background: #f0b232;
      color: #1a1a1a;
    }
    .role.free {
      background: rgba(0, 0, 0, 0.65);
      color: #fff;
    }
    .body {
      display: flex;
      flex-direction: column;
      gap: 4px;
      padding: 0 16px 16px;
    }
    .icon {
      margin-top: -26px;
      border: 3px solid var(--bg-elevated);
      border-radius: 13px;
      box-sizing: content-box;
    }
    .name {
      margin-top: 6px;
      font-weight: 700;
      font-size: 16px;
      overflow-wrap: anywhere;
    }
    .category {
      color: var(--text-secondary);
      font-size: 13px;
      font-weight: 600;
      overflow-wrap: anywhere;
    }
    .description {
      color: var(--text-secondary);
      font-size: 14px;
      overflow: hidden;
      display: -webkit-box;
      -webkit-line-clamp: 2;
      -webkit-box-orient: vertical;
      overflow-wrap: anywhere;
    }
    .members {
      margin-top: auto;
      padding-top: 6px;
      color: var(--text-secondary);
      font-size: 13px;
    }
    .state {
      color: var(--text-secondary);
    }
    .state.empty {
      padding: 40px 24px;
      border-radius: 12px;
      border: 1px dashed var(--border-color);
      text-align: center;
    }
    .state.empty h2 {
      color: var(--text-primary);
    }
    .state.empty p {
      margin: 0 0 16px;
    }
    .state.empty .nw-button {
      display: inline-block;
      text-decoration: none;
    }
  `,
  changeDetection: ChangeDetectionStrategy.OnPush,
})
export class MyCommunitiesPage {
  private readonly api = inject(ApiService);

  protected readonly loading = signal(true);
  protected readonly communities = signal<readonly MyCommunity[]>([]);
  protected readonly sections = computed(() => {
    const all = this.communities();
    return [
      { id: 'premium-heading', title: 'Premium Memberships', communities: all.filter((entry) => isPaidOrAbove(roleOf(entry))) },
      { id: 'free-heading', title: 'Free Memberships', communities: all.filter((entry) => !isPaidOrAbove(roleOf(entry))) },
    ];
  });

  protected readonly badgeOf = roleBadge;

  constructor() {
    void this.fetch();
  }

  private async fetch(): Promise<void> {
    const outcome = await settle(this.api.getMyCommunities(), (answer) => (Array.isArray(answer.communities) ? (answer.communities as MyCommunity[]) : []), {
      fallback: '',
    });
    // Errors only end the loading: the page then shows its empty state.
    if (outcome.ok) this.communities.set(outcome.value);
    this.loading.set(false);
  }

  protected bannerOf(community: MyCommunity): string {
    return communityBanner(community);
  }
}
