import { ChangeDetectionStrategy, Component, computed, input, output } from '@angular/core';
import { isMobileShell } from '../../core/shell/shell';
import { AuthorAvatarComponent } from '../../community/social/author-avatar.component';
import { ChatRoomMember } from '../channels/channel-records';
import { memberOnline, sortChannelMembers } from './channel-member-order';

interface MemberRow {
  member: ChatRoomMember;
  name: string;
  online: boolean;
}

/**
 * The members of the open channel, in a panel over the chat: the host's chat area must be
 * positioned, as the panel and its backdrop cover it. The host loads, caches and keeps the
 * online set; this only draws and reports.
 */
@Component({
  selector: 'app-chat-members-panel',
  imports: [AuthorAvatarComponent],
  host: { '(document:keydown.escape)': 'close.emit()' },
  template: `
    <div class="backdrop" (click)="close.emit()"></div>
    <aside class="panel" aria-labelledby="members-panel-title">
      <button type="button" class="close" aria-label="Close members" (click)="close.emit()">×</button>
      @if (locked()) {
        <h2 id="members-panel-title" class="locked-title">Members List</h2>
        @if (!mobileShell) {
          <p class="notice">Viewing the members list is available to those with an active membership.</p>
        }
      } @else {
        <h2 id="members-panel-title" class="heading">MEMBERS <span class="count">— {{ members().length }}</span></h2>
        @if (error()) {
          <p class="form-error" role="alert">{{ error() }}</p>
        }
        @if (loading() && members().length === 0) {
          <div class="spinner" role="status" aria-label="Loading members"></div>
        }
        <ul class="list">
          @for (row of rows(); track row.member.userId) {
            <li>
              <button type="button" class="member" [title]="'View ' + row.name + '\\'s profile'" (click)="openProfile.emit(row.member.userId)">
                <span class="avatar">
                  <app-author-avatar [name]="row.name" [imageUrl]="row.member.profileImageUrl" [color]="row.member.profileColor" [size]="32" />
                  <span class="dot" [class.online]="row.online" aria-hidden="true"></span>
                </span>
                <span class="name">{{ row.name }}</span>
                <span class="visually-hidden">{{ row.online ? 'online' : 'offline' }}</span>
              </button>
            </li>
          }
        </ul>
      }
    </aside>
  `,
  styles: `
    :host {
      position: absolute;
      inset: 0;
      z-index: 20;
      display: flex;
      justify-content: flex-end;
    }
    .backdrop {
      position: absolute;
      inset: 0;
      background: rgba(0, 0, 0, 0.35);
    }
    .panel {
      position: relative;
      width: min(280px, 85%);
      height: 100%;
      overflow-y: auto;
      padding: 16px 12px;
      background: var(--bg-elevated);
      border-left: 1px solid var(--border-color);
      box-sizing: border-box;
    }
    .close {
      position: absolute;
      top: 8px;
      right: 8px;
      border: none;
      background: transparent;
      color: var(--text-secondary);
      font-size: 22px;
      cursor: pointer;
    }
    .heading {
      margin: 4px 0 12px;
      font-size: 12px;
      letter-spacing: 0.04em;
      color: var(--text-secondary);
    }
    .locked-title {
      margin: 4px 32px 8px 0;
      font-size: 16px;
    }
    .notice {
      color: var(--text-secondary);
      font-size: 14px;
    }
    .spinner {
      width: 24px;
      height: 24px;
      margin: 16px auto;
      border: 3px solid var(--border-color);
      border-top-color: var(--accent-blue);
      border-radius: 50%;
      animation: spin 0.8s linear infinite;
    }
    @keyframes spin {
      to {
        transform: rotate(360deg);
      }
    }
    .list {
      list-style: none;
      margin: 0;
      padding: 0;
    }
    .member {
      display: flex;
      align-items: center;
      gap: 10px;
      width: 100%;
      padding: 6px 8px;
      border: none;
      border-radius: 6px;
      background: transparent;
      color: var(--text-primary);
      font: inherit;
      text-align: left;
      cursor: pointer;
    }
    .member:hover,
    .member:focus-visible {
      background: var(--bg-hover);
    }
    .avatar {
      position: relative;
      display: inline-flex;
    }
    .dot {
      position: absolute;
      right: -2px;
      bottom: -2px;
      width: 10px;
      height: 10px;
      border: 2px solid var(--bg-elevated);
      border-radius: 50%;
      background: var(--text-secondary);
    }
    .dot.online {
      background: var(--success-green);
    }
    .name {
      overflow: hidden;
      text-overflow: ellipsis;
      white-space: nowrap;
    }
  `,
  changeDetection: ChangeDetectionStrategy.OnPush,
})
export class ChatMembersPanelComponent {
  readonly members = input<readonly ChatRoomMember[]>([]);
  /** The live online set; without it the members' own `isOnline` counts. */
  readonly onlineUserIds = input<ReadonlySet<string> | null>(null);
  readonly loading = input(false);
  /** A failure text to show above the (possibly cached) list. */
  readonly error = input('');
  /** The user's membership does not let them see the list. */
  readonly locked = input(false);
  readonly close = output<void>();
  /** The user id whose profile to open. */
  readonly openProfile = output<string>();

  /** The mobile shell does not point to memberships. */
  protected readonly mobileShell = isMobileShell();
  protected readonly rows = computed<MemberRow[]>(() =>
    sortChannelMembers(this.members(), this.onlineUserIds()).map((member) => ({
      member,
      name: `${member.firstName ?? ''} ${member.lastName ?? ''}`.trim(),
      online: memberOnline(member, this.onlineUserIds()),
    })),
  );
}
