import { ChangeDetectionStrategy, Component, inject } from '@angular/core';
import { conversationTime } from './conversation-time';
import { DmAvatarComponent } from './dm-avatar.component';
import { DmUserPickerComponent } from './dm-user-picker.component';
import { DmConversation, dmFullName } from './direct-message-records';
import { DirectMessagesState } from './direct-messages-state';

/** The sidebar in direct-message mode: the header with "New Message", then the conversations, newest first. */
@Component({
  selector: 'app-dm-conversation-list',
  imports: [DmAvatarComponent, DmUserPickerComponent],
  template: `
    <header class="head">
      <h2>Direct Messages</h2>
      @if (dm.mayStart()) {
        <button type="button" class="new" title="New Message" aria-label="New Message" (click)="dm.openUserPicker()">✎</button>
      }
    </header>
    @if (dm.notice() && !dm.selected()) {
      <p class="notice" role="alert">{{ dm.notice() }}</p>
    }
    @if (dm.loading()) {
      <div class="state" role="status"><span class="spinner" aria-hidden="true"></span></div>
    } @else if (dm.conversations().length === 0) {
      <div class="state empty">
        <strong>No conversations yet</strong>
        <p>Start a conversation with someone!</p>
        @if (dm.mayStart()) {
          <button type="button" class="nw-button primary small" (click)="dm.openUserPicker()">New Message</button>
        }
      </div>
    } @else {
      @for (conversation of dm.conversations(); track conversation.id) {
        <button
          type="button"
          class="row"
          [class.active]="dm.selected()?.id === conversation.id"
          [class.unread]="conversation.hasUnread"
          [class.blocked]="conversation.isBlocked"
          (click)="dm.selectConversation(conversation)"
        >
          <app-dm-avatar [user]="conversation.otherUser" />
          <span class="text">
            <span class="line">
              <span class="name">{{ fullName(conversation) }}</span>
              <span class="time">{{ time(conversation) }}</span>
            </span>
            <span class="snippet">{{ conversation.lastMessageSnippet ?? '' }}</span>
          </span>
          @if (conversation.hasUnread) {
            <span class="dot" aria-label="Unread"></span>
          }
        </button>
      }
    }
    @if (dm.showUserPicker()) {
      <app-dm-user-picker />
    }
  `,
  styles: `
    :host {
      display: flex;
      flex-direction: column;
      gap: 2px;
    }
    .head {
      display: flex;
      align-items: center;
      justify-content: space-between;
      padding: 4px 4px 8px;
    }
    h2 {
      margin: 0;
      font-size: 15px;
    }
    .new {
      border: none;
      background: none;
      cursor: pointer;
      font-size: 16px;
      color: var(--text-secondary);
      padding: 4px 6px;
      border-radius: 6px;
    }
    .new:hover {
      background: var(--bg-hover);
    }
    .state {
      display: flex;
      flex-direction: column;
      align-items: center;
      gap: 6px;
      padding: 24px 8px;
      text-align: center;
      color: var(--text-secondary);
    }
    .state p {
      margin: 0;
      font-size: 13px;
    }
    .notice {
      margin: 0 4px 6px;
      font-size: 12px;
      color: var(--danger-color, #ed4245);
    }
    .row {
      display: flex;
      align-items: center;
      gap: 10px;
      width: 100%;
      padding: 8px;
      border: none;
      border-radius: 8px;
      background: none;
      color: var(--text-secondary);
      cursor: pointer;
      text-align: left;
    }
    .row:hover,
    .row.active {
      background: var(--bg-hover);
      color: var(--text-primary);
    }
    .row.unread .name {
      font-weight: 700;
      color: var(--text-primary);
    }
    .row.blocked {
      opacity: 0.6;
    }
    .text {
      flex: 1 1 auto;
      min-width: 0;
      display: flex;
      flex-direction: column;
    }
    .line {
      display: flex;
      justify-content: space-between;
      gap: 6px;
    }
    .name,
    .snippet {
      overflow: hidden;
      text-overflow: ellipsis;
      white-space: nowrap;
    }
    .time,
    .snippet {
      font-size: 12px;
      color: var(--text-muted);
    }
    .dot {
      flex: 0 0 auto;
      width: 8px;
      height: 8px;
      border-radius: 50%;
      background: var(--accent-color, #5865f2);
    }
    .spinner {
      width: 20px;
      height: 20px;
      border: 3px solid var(--border-color);
      border-top-color: var(--text-secondary);
      border-radius: 50%;
      animation: spin 0.8s linear infinite;
    }
    @keyframes spin {
      to {
        transform: rotate(360deg);
      }
    }
  `,
  changeDetection: ChangeDetectionStrategy.OnPush,
})
export class DmConversationListComponent {
  protected readonly dm = inject(DirectMessagesState);

  protected fullName(conversation: DmConversation): string {
    return dmFullName(conversation.otherUser);
  }

  protected time(conversation: DmConversation): string {
    return conversationTime(conversation.lastMessageAt);
  }
}
