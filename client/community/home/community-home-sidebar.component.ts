import { ChangeDetectionStrategy, Component, computed, input, output } from '@angular/core';
import { RouterLink } from '@angular/router';
import { memberCountLabel } from '../../core/display/member-count-label';
import { compactCount } from '../../core/display/compact-count';
import { hexColourOr } from '../../core/display/safe-colour';
import { foundedLabel } from '../shared/community-age';
import { socialLinks } from '../shared/social-links';
import { CommunityHome, CommunityRecentMember } from './community-home-records';
import { CommunityTab, visibleTabs } from './community-tabs';

const BROWSE_TABS: readonly CommunityTab[] = ['posts', 'courses', 'files', 'chat', 'events', 'albums', 'videos', 'podcasts', 'shop', 'membership'];

export function recentMemberPath(member: CommunityRecentMember): string {
  return member.username ? `/u/${encodeURIComponent(member.username)}` : `/user/${encodeURIComponent(member.id)}`;
}

function memberInitials(member: CommunityRecentMember): string {
  const initials = `${(member.firstName ?? '').charAt(0)}${(member.lastName ?? '').charAt(0)}`.toUpperCase();
  return initials || '?';
}

/** The facts beside a community's tabs: about, the ways in, who joined lately. */
@Component({
  selector: 'app-community-home-sidebar',
  imports: [RouterLink],
  template: `
    @let c = home();
    <ng-content select="[membershipBox]" />
    <section class="box nw-card">
      <h2>About</h2>
      @if (c.description) {
        <p class="description">{{ c.description }}</p>
      }
      <dl>
        @if (c.category) {
          <div><dt>Category</dt><dd>{{ c.category }}</dd></div>
        }
        @if (founded(); as when) {
          <div><dt>Created</dt><dd>{{ when }}</dd></div>
        }
        <div>
          <dt>Members</dt>
          <dd>{{ members().kind === 'rising-star' ? '⭐ Rising Star' : membersText() }}</dd>
        </div>
        @if (c.ownerName) {
          <div><dt>Owner</dt><dd>{{ c.ownerName }}</dd></div>
        }
      </dl>
      @if (links().length > 0) {
        <div class="social">
          @for (link of links(); track link.address) {
            <a [href]="link.address" target="_blank" rel="noopener noreferrer">{{ link.service }}</a>
          }
        </div>
      }
    </section>

    <section class="box nw-card">
      <h2>Browse</h2>
      <ul class="browse">
        @for (entry of browse(); track entry.tab) {
          <li>
            <button type="button" [class.active]="entry.tab === active()" [attr.aria-current]="entry.tab === active() ? 'true' : null" (click)="choose.emit(entry.tab)">
              <span>{{ entry.label }}</span>
              @if (entry.count !== undefined) {
                <span class="count">{{ entry.count }}</span>
              }
            </button>
          </li>
        }
      </ul>
    </section>

    @if (c.recentMembers.length > 0) {
      <section class="box nw-card">
        <h2>Recent Members</h2>
        <div class="avatars">
          @for (member of c.recentMembers; track member.id) {
            <a class="avatar" [routerLink]="memberPath(member)" [title]="fullName(member)" [attr.aria-label]="fullName(member)">
              @if (member.profileImageUrl) {
                <img [src]="member.profileImageUrl" alt="" />
              } @else {
                <span [style.background]="avatarColour(member)">{{ initials(member) }}</span>
              }
            </a>
          }
        </div>
      </section>
    }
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
      margin: 0 0 10px;
      font-size: 15px;
    }
    .description {
      margin: 0 0 10px;
      color: var(--text-secondary);
      font-size: 14px;
    }
    dl {
      margin: 0;
      display: flex;
      flex-direction: column;
      gap: 6px;
      font-size: 14px;
    }
    dl div {
      display: flex;
      justify-content: space-between;
      gap: 8px;
    }
    dt {
      color: var(--text-secondary);
    }
    dd {
      margin: 0;
      font-weight: 600;
      text-align: right;
    }
    .social {
      display: flex;
      flex-wrap: wrap;
      gap: 8px 12px;
      margin-top: 12px;
      font-size: 14px;
    }
    .browse {
      list-style: none;
      margin: 0;
      padding: 0;
    }
    .browse button {
      display: flex;
      justify-content: space-between;
      width: 100%;
      padding: 8px 10px;
      border: none;
      border-radius: 6px;
      background: none;
      color: var(--text-primary);
      font: inherit;
      cursor: pointer;
    }
    .browse button:hover {
      background: var(--bg-hover);
    }
    .browse button.active {
      background: var(--bg-hover);
      font-weight: 700;
    }
    .count {
      color: var(--text-secondary);
    }
    .avatars {
      display: flex;
      flex-wrap: wrap;
      gap: 8px;
    }
    .avatar img,
    .avatar span {
      display: flex;
      align-items: center;
      justify-content: center;
      width: 36px;
      height: 36px;
      border-radius: 50%;
      object-fit: cover;
      color: #fff;
      font-size: 13px;
      font-weight: 700;
    }
  `,
  changeDetection: ChangeDetectionStrategy.OnPush,
})
export class CommunityHomeSidebarComponent {
  readonly home = input.required<CommunityHome>();
  readonly active = input.required<CommunityTab>();
  readonly choose = output<CommunityTab>();

  protected readonly founded = computed(() => foundedLabel(this.home().createdAt));
  protected readonly members = computed(() => memberCountLabel(this.home().memberCount));
  protected readonly membersText = computed(() => compactCount(this.home().memberCount));
  protected readonly links = computed(() => socialLinks(this.home()));
  protected readonly browse = computed(() => {
    const tabs = visibleTabs(this.home());
    return BROWSE_TABS.map((tab) => tabs.find((entry) => entry.tab === tab)).filter((entry) => entry !== undefined);
  });

  protected memberPath(member: CommunityRecentMember): string {
    return recentMemberPath(member);
  }

  protected fullName(member: CommunityRecentMember): string {
    return `${member.firstName ?? ''} ${member.lastName ?? ''}`.trim();
  }

  protected initials(member: CommunityRecentMember): string {
    return memberInitials(member);
  }

  protected avatarColour(member: CommunityRecentMember): string {
    return hexColourOr(member.profileColor, '#5865f2');
  }
}
