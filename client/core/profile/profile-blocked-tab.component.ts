import { ChangeDetectionStrategy, Component, inject, OnInit, signal } from '@angular/core';
import { settle } from '../api/request-state';
import { DEFAULT_PROFILE_COLOR } from '../display/avatar-color';
import { userInitials } from '../display/initials';
import { readableTextColour } from '../display/readable-text-colour';
import { hexColourOr } from '../display/safe-colour';
import { PeopleApi } from '../../community/people/people.api';
import { BlockedUser } from '../../community/people/people-records';
import { blockedAgeText } from './profile-dates';

/** The blocked tab: everyone the user blocked, read anew each time the tab opens. */
@Component({
  selector: 'app-profile-blocked-tab',
  template: `
    <section class="nw-card section">
      <h2>Blocked Users</h2>
      <p class="lead">Users you've blocked cannot send you direct messages.</p>
      @if (loading()) {
        <p class="state"><span class="spinner" aria-hidden="true"></span> Loading blocked users...</p>
      } @else if (users().length === 0) {
        <p class="state">You haven't blocked anyone.</p>
      } @else {
        <ul class="rows">
          @for (user of users(); track user.userId) {
            <li class="row">
              <span class="avatar" [style.background]="colour(user)" [style.color]="textColour(user)">
                @if (user.profileImageUrl) {
                  <img [src]="user.profileImageUrl" alt="" />
                } @else {
                  {{ initials(user) }}
                }
              </span>
              <div class="who">
                <div class="name">{{ user.firstName }} {{ user.lastName }}</div>
                <div class="age">Blocked {{ age(user) }}</div>
              </div>
              <button type="button" class="nw-button small" [disabled]="unblocking().has(user.userId)" (click)="unblock(user)">Unblock</button>
            </li>
          }
        </ul>
      }
    </section>
  `,
  styles: `
    .section {
      padding: 20px;
      text-align: left;
    }
    h2 {
      margin: 0 0 6px;
      font-size: 18px;
    }
    .lead,
    .state {
      color: var(--text-secondary);
    }
    .rows {
      list-style: none;
      margin: 0;
      padding: 0;
    }
    .row {
      display: flex;
      align-items: center;
      gap: 12px;
      padding: 10px 0;
      border-bottom: 1px solid var(--border-color);
    }
    .avatar {
      width: 40px;
      height: 40px;
      flex: none;
      border-radius: 50%;
      display: grid;
      place-items: center;
      font-weight: 700;
      overflow: hidden;
    }
    .avatar img {
      width: 100%;
      height: 100%;
      object-fit: cover;
    }
    .who {
      flex: 1 1 auto;
      min-width: 0;
    }
    .name {
      font-weight: 600;
      overflow-wrap: anywhere;
    }
    .age {
      color: var(--text-muted);
      font-size: 13px;
    }
  `,
  changeDetection: ChangeDetectionStrategy.OnPush,
})
export class ProfileBlockedTabComponent implements OnInit {
  private readonly people = inject(PeopleApi);

  protected readonly users = signal<BlockedUser[]>([]);
  protected readonly loading = signal(false);
  protected readonly unblocking = signal<ReadonlySet<string>>(new Set());

  ngOnInit(): void {
    void this.load();
  }

  private async load(): Promise<void> {
    this.loading.set(true);
    const outcome = await settle(this.people.getBlockedUsers(), (answer) => answer.users ?? [], { fallback: '' });
    this.loading.set(false);
    if (outcome.ok) this.users.set(outcome.value);
  }

  protected async unblock(user: BlockedUser): Promise<void> {
    if (this.unblocking().has(user.userId)) return;
    this.unblocking.update((ids) => new Set(ids).add(user.userId));
    const outcome = await settle(this.people.unblockUser(user.userId), () => true, { fallback: '' });
    this.unblocking.update((ids) => {
      const next = new Set(ids);
      next.delete(user.userId);
      return next;
    });
    if (outcome.ok) this.users.update((users) => users.filter((entry) => entry.userId !== user.userId));
  }

  protected colour(user: BlockedUser): string {
    return hexColourOr(user.profileColor, DEFAULT_PROFILE_COLOR);
  }

  protected textColour(user: BlockedUser): string {
    return readableTextColour(this.colour(user));
  }

  protected initials(user: BlockedUser): string {
    return userInitials({ firstName: user.firstName, lastName: user.lastName, email: '' });
  }

  protected age(user: BlockedUser): string {
    return blockedAgeText(user.blockedAt);
  }
}
