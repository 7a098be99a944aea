import { ChangeDetectionStrategy, Component, computed, input, output } from '@angular/core';
import { communityBanner } from '../../core/display/banner-gradient';
import { compactCount } from '../../core/display/compact-count';
import { memberCountLabel } from '../../core/display/member-count-label';
import { CommunityBadgeComponent } from '../../core/main/community-badge.component';
import { foundedLabel } from '../shared/community-age';
/** What the hero shows: the member's home and the public page both have it. */
export interface CommunityHeroFacts {
  name: string;
  description?: string | null;
  category?: string | null;
  iconUrl?: string | null;
  bannerUrl?: string | null;
  bannerColor?: string | null;
  memberCount?: number;
  postCount?: number;
  createdAt?: string;
  isMember?: boolean;
}

@Component({
  selector: 'app-community-hero',
  imports: [CommunityBadgeComponent],
  template: `
    @let c = home();
    <section class="hero" [style.background]="background()">
      @if (c.bannerUrl) {
        <img class="banner" [src]="c.bannerUrl" alt="" />
      }
      <div class="shade"></div>
      <div class="content">
        <app-community-badge [name]="c.name" [iconUrl]="c.iconUrl ?? undefined" [bannerColor]="c.bannerColor ?? undefined" [size]="72" />
        <div class="identity">
          @if (c.category) {
            <span class="category">{{ c.category }}</span>
          }
          <h1>{{ c.name }}</h1>
          @if (c.description) {
            <p class="description">{{ c.description }}</p>
          }
          <div class="stats">
            @switch (members().kind) {
              @case ('rising-star') {
                <span>⭐ Rising Star</span>
              }
              @case ('count') {
                <span><strong>{{ membersText() }}</strong> Members</span>
              }
            }
            <span><strong>{{ posts() }}</strong> Posts</span>
            @if (founded(); as when) {
              <span>{{ foundedWord() }} {{ when }}</span>
            }
          </div>
        </div>
        <div class="action">
          @if (c.isMember && !asVisitor()) {
            <span class="member-badge">Member</span>
          } @else {
            <button type="button" class="nw-button primary" [disabled]="joining()" (click)="join.emit()">
              {{ joining() ? 'Joining...' : 'Join for Free' }}
            </button>
          }
        </div>
      </div>
    </section>
  `,
  styles: `
    .hero {
      position: relative;
      border-radius: 12px;
      overflow: hidden;
      min-height: 200px;
      color: #fff;
    }
    .banner {
      position: absolute;
      inset: 0;
      width: 100%;
      height: 100%;
      object-fit: cover;
    }
    .shade {
      position: absolute;
      inset: 0;
      background: linear-gradient(180deg, rgba(0, 0, 0, 0.15) 0%, rgba(0, 0, 0, 0.7) 100%);
    }
    .content {
      position: relative;
      display: flex;
      align-items: flex-end;
      gap: 18px;
      padding: 72px 24px 22px;
      flex-wrap: wrap;
    }
    .identity {
      flex: 1;
      min-width: 220px;
    }
    .category {
      display: inline-block;
      font-size: 12px;
      font-weight: 700;
      padding: 2px 10px;
      border-radius: 999px;
      background: rgba(0, 0, 0, 0.45);
    }
    h1 {
      margin: 6px 0 4px;
      font-size: 28px;
    }
    .description {
      margin: 0 0 8px;
      color: #f2f3f5;
    }
    .stats {
      display: flex;
      gap: 16px;
      flex-wrap: wrap;
      font-size: 14px;
    }
    .member-badge {
      display: inline-block;
      padding: 6px 14px;
      border-radius: 999px;
      background: rgba(0, 0, 0, 0.5);
      font-weight: 700;
    }
  `,
  changeDetection: ChangeDetectionStrategy.OnPush,
})
export class CommunityHeroComponent {
  readonly home = input.required<CommunityHeroFacts>();
  readonly joining = input(false);
  /** The public page says "Founded" where the member's home says "Created". */
  readonly foundedWord = input('Created');
  /** Forces "Join for Free" (a visitor, or the public page's preview mode). */
  readonly asVisitor = input(false);
  readonly join = output<void>();

  protected readonly background = computed(() => communityBanner(this.home()));
  protected readonly members = computed(() => memberCountLabel(this.home().memberCount));
  protected readonly membersText = computed(() => compactCount(this.home().memberCount));
  protected readonly posts = computed(() => compactCount(this.home().postCount));
  protected readonly founded = computed(() => foundedLabel(this.home().createdAt));
}
