import { ChangeDetectionStrategy, Component, computed, inject, OnInit, signal } from '@angular/core';
import { settle } from '../core/api/request-state';
import { avatarColor } from '../core/display/avatar-color';
import { readableTextColour } from '../core/display/readable-text-colour';
import { inputValue } from '../core/forms/input-value';
import { ActivatedRoute, RouterLink } from '@angular/router';
import { memberDate, memberInitial } from '../creator/members/member-display';
import { ConsoleListState } from './console-list-state';
import { consoleRoleLabel } from './console-labels';
import { ConsolePagerComponent } from './console-pager.component';
import { CONSOLE_PAGE_STYLES } from './console-page-styles';
import { ConsoleSearchComponent } from './console-search.component';
import { MasterAdminApi } from './master-admin.api';
import { CommunityMembersAnswer, ConsoleMember } from './master-admin-records';

const PAGE_SIZE = 20;
type EmailSwitch = 'post' | 'event';

/** One community's members with their e-mail switches, as the platform's staff see them. */
@Component({
  selector: 'app-master-admin-community-members',
  imports: [ConsolePagerComponent, RouterLink, ConsoleSearchComponent],
  template: `
    <a class="back-link" routerLink="/master-admin/communities">← Communities </a>
    <div class="head"><h1>{{ list.answer()?.communityName || 'Members' }}</h1></div>
    <app-console-search [list]="list" label="Search members" placeholder="Search members by name or email..." />
    @if (notice() || (list.loader.error() && !missing())) {
      <p class="state error" role="alert">{{ notice() || list.loader.error() }}</p>
    }
    @if (list.loader.loading()) {
      <p class="state" role="status">Loading members...</p>
    } @else if (list.loader.items().length === 0) {
      <p class="state">{{ missing() ? 'Community not found.' : 'No members found.' }}</p>
    } @else {
      <div class="nw-admin-table">
        <table>
          <thead>
            <tr>
              <th scope="col">Member</th>
              <th scope="col">Email</th>
              <th scope="col">Role</th>
              <th scope="col">Membership Tier</th>
              <th scope="col">Joined</th>
              <th scope="col">Last Login</th>
              <th scope="col">Post Emails</th>
              <th scope="col">Event Emails</th>
            </tr>
          </thead>
          <tbody>
            @for (member of list.loader.items(); track member.id) {
              <tr>
                <td>
                  <div class="who">
                    @if (member.profileImageUrl) {
                      <img class="avatar" [src]="member.profileImageUrl" alt="" />
                    } @else {
                      <span class="avatar" [style.background]="colour(member)" [style.color]="initialsColour(member)" aria-hidden="true">{{ initials(member) }}</span>
                    }
                    <span class="name">{{ name(member) }}</span>
                    @if (member.isBlocked) {
                      <span class="nw-tone-badge red">Blocked</span>
                    }
                  </div>
                </td>
                <td>{{ member.email }}</td>
                <td>{{ role(member.role) }}</td>
                <td>{{ member.billingPlanName || '—' }}</td>
                <td class="nowrap">{{ date(member.joinedAt) }}</td>
                <td class="nowrap">{{ member.lastLoginAt ? date(member.lastLoginAt) : 'Never' }}</td>
                <td>
                  <input
                    type="checkbox"
                    role="switch"
                    class="switch"
                    [checked]="member.postEmailsEnabled"
                    [disabled]="busy(member, 'post')"
                    [attr.aria-label]="'Post emails for ' + name(member)"
                    (click)="$event.preventDefault(); flip(member, 'post')"
                  />
                </td>
                <td>
                  <input
                    type="checkbox"
                    role="switch"
                    class="switch"
                    [checked]="member.eventEmailsEnabled"
                    [disabled]="busy(member, 'event')"
                    [attr.aria-label]="'Event emails for ' + name(member)"
                    (click)="$event.preventDefault(); flip(member, 'event')"
                  />
                </td>
              </tr>
            }
          </tbody>
        </table>
      </div>
      <app-console-pager [page]="list.paging.page()" [totalCount]="list.loader.totalCount()" [pageSize]="pageSize" (pageChange)="list.paging.goTo($event)" />
    }
  `,
  styles: [
    CONSOLE_PAGE_STYLES,
    `
      .who {
        display: flex;
        align-items: center;
        gap: 10px;
      }
      .avatar {
        width: 32px;
        height: 32px;
        border-radius: 50%;
        display: grid;
        place-items: center;
        color: #fff;
        /* Large enough to count as large text on any profile colour. */
        font-size: 19px;
        font-weight: 700;
        object-fit: cover;
        flex: none;
      }
      .name {
        font-weight: 600;
      }
      .switch {
        appearance: none;
        width: 36px;
        height: 20px;
        border-radius: 999px;
        background: var(--bg-hover);
        border: 1px solid var(--border-color);
        position: relative;
        cursor: pointer;
        margin: 0;
      }
      .switch::after {
        content: '';
        position: absolute;
        top: 2px;
        left: 2px;
        width: 14px;
        height: 14px;
        border-radius: 50%;
        background: var(--text-secondary);
        transition: transform 0.15s ease;
      }
      .switch:checked {
        background: var(--success-green);
      }
      .switch:checked::after {
        transform: translateX(16px);
        background: #fff;
      }
      .switch:disabled {
        opacity: 0.6;
        cursor: progress;
      }
    `,
  ],
  changeDetection: ChangeDetectionStrategy.OnPush,
})
export class MasterAdminCommunityMembersPage implements OnInit {
  private readonly api = inject(MasterAdminApi);
  private readonly communityId = inject(ActivatedRoute).snapshot.paramMap.get('communityId') ?? '';
  protected readonly pageSize = PAGE_SIZE;
  protected readonly list = new ConsoleListState<ConsoleMember, CommunityMembersAnswer>(
    (query) => this.api.getAdminCommunityMembers(this.communityId, query),
    (answer) => answer.members,
    'Failed to load members.',
    { pageSize: PAGE_SIZE, notFound: 'Community not found.' },
  );
  protected readonly missing = computed(() => this.list.loader.error() === 'Community not found.');
  protected readonly notice = signal('');
  private readonly switching = signal<ReadonlySet<string>>(new Set());
  protected readonly value = inputValue;
  protected readonly date = memberDate;
  protected readonly role = consoleRoleLabel;

  ngOnInit(): void {
    void this.list.reload();
  }

  protected name(member: ConsoleMember): string {
    return `${member.firstName ?? ''} ${member.lastName ?? ''}`.trim() || member.email;
  }

  protected initials(member: ConsoleMember): string {
    return memberInitial(member);
  }

  protected colour(member: ConsoleMember): string {
    return avatarColor(member);
  }

  protected initialsColour(member: ConsoleMember): string {
    return readableTextColour(avatarColor(member));
  }

  protected busy(member: ConsoleMember, which: EmailSwitch): boolean {
    return this.switching().has(`${member.userId}:${which}`);
  }

  /**
   * Sends both switches, the chosen one flipped. The box shows only what the platform stored: it
   * changes with the answer, and a refusal leaves it as it was.
   */
  protected async flip(member: ConsoleMember, which: EmailSwitch): Promise<void> {
    const key = `${member.userId}:${which}`;
    if (this.switching().has(key)) return;
    this.switching.update((keys) => new Set([...keys, key]));
    const post = which === 'post' ? !member.postEmailsEnabled : member.postEmailsEnabled;
    const event = which === 'event' ? !member.eventEmailsEnabled : member.eventEmailsEnabled;
    const outcome = await settle(this.api.updateMemberEmailPreferences(this.communityId, member.userId, post, event), (answer) => answer, {
      fallback: 'Failed to update email preferences.',
    });
    this.switching.update((keys) => new Set([...keys].filter((entry) => entry !== key)));
    if (!outcome.ok) {
      this.notice.set(outcome.message);
      return;
    }
    this.notice.set('');
    const stored = outcome.value;
    this.list.loader.items.update((rows) =>
      rows.map((row) =>
        row.userId !== member.userId
          ? row
          : which === 'post'
            ? { ...row, postEmailsEnabled: stored.postEmailsEnabled }
            : { ...row, eventEmailsEnabled: stored.eventEmailsEnabled },
      ),
    );
  }
}
