import { ChangeDetectionStrategy, Component, input } from '@angular/core';
import { RouterLink } from '@angular/router';
import { contrastRatio } from '../../core/display/readable-text-colour';
import { hexColourOr } from '../../core/display/safe-colour';

export interface RecentMember {
  id?: string | null;
  firstName?: string | null;
  lastName?: string | null;
  username?: string | null;
  profileImageUrl?: string | null;
  profileColor?: string | null;
}

/** Where a member's avatar leads: the public handle, else the user id; nowhere without either. */
export function recentMemberPath(member: RecentMember): string | null {
  if (member.username) return `/u/${encodeURIComponent(member.username)}`;
  return member.id ? `/user/${encodeURIComponent(member.id)}` : null;
}

/** The avatars of a community's latest members, each named for screen readers and on hover. */
@Component({
  selector: 'app-recent-members',
  imports: [RouterLink],
  template: `
    <div class="avatars">
      @for (member of members(); track $index) {
        <a class="avatar" [routerLink]="path(member)" [title]="name(member)">
          @if (member.profileImageUrl) {
            <img [src]="member.profileImageUrl" alt="" />
          } @else {
            <span class="initials" aria-hidden="true" [style.background]="colour(member)" [style.color]="textColour(member)">{{ initials(member) }}</span>
          }
          <span class="visually-hidden">{{ name(member) }}</span>
        </a>
      }
    </div>
  `,
  styles: `
    .avatars {
      display: flex;
      flex-wrap: wrap;
      gap: 8px;
    }
    .avatar img,
    .initials {
      display: flex;
      align-items: center;
      justify-content: center;
      width: 36px;
      height: 36px;
      border-radius: 50%;
      object-fit: cover;
      font-size: 13px;
      font-weight: 700;
    }
  `,
  changeDetection: ChangeDetectionStrategy.OnPush,
})
export class RecentMembersComponent {
  readonly members = input.required<readonly RecentMember[]>();
  /** Drawn behind initials when a member has no colour of their own. */
  readonly fallbackColour = input('#5865f2');

  protected path(member: RecentMember): string | null {
    return recentMemberPath(member);
  }

  protected name(member: RecentMember): string {
    return `${member.firstName ?? ''} ${member.lastName ?? ''}`.trim() || 'Member';
  }

  protected initials(member: RecentMember): string {
    return `${(member.firstName ?? '').charAt(0)}${(member.lastName ?? '').charAt(0)}`.toUpperCase() || '?';
  }

  protected colour(member: RecentMember): string {
    return hexColourOr(member.profileColor, this.fallbackColour());
  }

  protected textColour(member: RecentMember): string {
    const colour = this.colour(member);
    // A theme colour behind the initials takes the theme's text colour.
    if (colour.startsWith('var(')) return 'var(--text-primary)';
    // Small initials need the full 4.5:1: where white falls short of it, black always reaches it.
    return contrastRatio('#ffffff', colour) >= 4.5 ? '#ffffff' : '#000000';
  }
}
