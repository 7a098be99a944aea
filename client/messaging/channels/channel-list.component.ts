import { NgTemplateOutlet } from '@angular/common';
import { ChangeDetectionStrategy, Component, inject } from '@angular/core';
import { ShellState } from '../../core/main/shell-state.service';
import { ChannelChatState } from './channel-chat-state';
import { ChatChannel } from './channel-records';

/** The community's rooms in the sidebar: ungrouped ones, then each group under its collapsible heading. */
@Component({
  selector: 'app-channel-list',
  template: `
    @if (chat.roomsLoading() && rooms().length === 0) {
      <div class="loading" role="status"><span class="spinner" aria-hidden="true"></span></div>
    }
    @for (room of chat.sidebar().ungroupedRooms; track room.id) {
      <ng-container *ngTemplateOutlet="row; context: { $implicit: room }" />
    }
    @for (group of chat.sidebar().groups; track group.id) {
      <button type="button" class="group" [attr.aria-expanded]="!chat.collapsedChannelGroups().has(group.id)" (click)="chat.toggleChannelGroup(group.id)">
        <span class="caret" aria-hidden="true">{{ chat.collapsedChannelGroups().has(group.id) ? '▸' : '▾' }}</span>
        {{ group.name.toUpperCase() }}
      </button>
      @if (!chat.collapsedChannelGroups().has(group.id)) {
        @for (room of group.rooms; track room.id) {
          <ng-container *ngTemplateOutlet="row; context: { $implicit: room }" />
        }
      }
    }
    <ng-template #row let-room>
      <div class="room" [class.active]="isOpen(room)" [class.unread]="chat.unreadChannelIds().has(room.id)">
        <button type="button" class="open" (click)="chat.chooseChannel(room)">
          <span class="mark" aria-hidden="true">{{ room.emoji || '#' }}</span>
          <span class="name">{{ room.name }}</span>
          @if (room.isLocked) {
            <span class="lock" aria-label="Locked">🔒</span>
          }
          @if (chat.unreadChannelIds().has(room.id)) {
            <span class="dot" aria-label="Unread"></span>
          }
        </button>
        <button
          type="button"
          class="bell"
          title="Toggle notifications"
          [attr.aria-pressed]="chat.notificationEnabledRoomIds().has(room.id)"
          (click)="chat.toggleRoomNotifications(room)"
        >
          {{ chat.notificationEnabledRoomIds().has(room.id) ? '🔔' : '🔕' }}
        </button>
      </div>
    </ng-template>
  `,
  imports: [NgTemplateOutlet],
  styles: `
    :host {
      display: flex;
      flex-direction: column;
      gap: 1px;
    }
    button {
      font: inherit;
    }
    .loading {
      padding: 8px 10px;
    }
    .spinner {
      display: inline-block;
      width: 14px;
      height: 14px;
      border: 2px solid var(--border-color);
      border-top-color: var(--text-secondary);
      border-radius: 50%;
      animation: spin 0.8s linear infinite;
    }
    @keyframes spin {
      to {
        transform: rotate(360deg);
      }
    }
    .group {
      display: flex;
      align-items: center;
      gap: 4px;
      padding: 10px 10px 4px;
      border: none;
      background: none;
      color: var(--text-muted);
      font-size: 11px;
      font-weight: 700;
      cursor: pointer;
      text-align: left;
    }
    .room {
      display: flex;
      align-items: center;
      border-radius: 6px;
    }
    .room:hover {
      background: var(--accent-hover);
    }
    .room.active {
      background: var(--accent-active);
    }
    .open {
      flex: 1 1 auto;
      min-width: 0;
      display: flex;
      align-items: center;
      gap: 6px;
      padding: 7px 4px 7px 10px;
      border: none;
      background: none;
      color: var(--text-secondary);
      font-size: 14px;
      cursor: pointer;
      text-align: left;
    }
    .room.active .open,
    .room.unread .open {
      color: var(--text-primary);
    }
    .room.unread .name {
      font-weight: 700;
    }
    .mark {
      width: 16px;
      text-align: center;
      color: var(--text-muted);
    }
    .name {
      overflow: hidden;
      text-overflow: ellipsis;
      white-space: nowrap;
    }
    .lock {
      font-size: 11px;
    }
    .dot {
      width: 8px;
      height: 8px;
      margin-left: auto;
      border-radius: 50%;
      background: var(--text-primary);
    }
    .bell {
      flex: 0 0 auto;
      padding: 4px 8px;
      border: none;
      background: none;
      font-size: 12px;
      cursor: pointer;
      opacity: 0.6;
    }
    .bell:hover,
    .bell[aria-pressed='true'] {
      opacity: 1;
    }
  `,
  changeDetection: ChangeDetectionStrategy.OnPush,
})
export class ChannelListComponent {
  protected readonly chat = inject(ChannelChatState);
  private readonly shell = inject(ShellState);

  protected rooms(): ChatChannel[] {
    const sidebar = this.chat.sidebar();
    return [...sidebar.ungroupedRooms, ...sidebar.groups.flatMap((group) => group.rooms)];
  }

  /** Highlighted while the chat, not the community's page, is in front. */
  protected isOpen(room: ChatChannel): boolean {
    return this.chat.selectedChannel()?.id === room.id && !this.shell.showsRoutedPage();
  }
}
