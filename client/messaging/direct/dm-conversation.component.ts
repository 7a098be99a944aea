import { ChangeDetectionStrategy, Component, computed, inject } from '@angular/core';
import { Router } from '@angular/router';
import { ChatComposerComponent } from '../chat/chat-composer.component';
import { ChatMessageListComponent } from '../chat/chat-message-list.component';
import { TypingIndicatorComponent } from '../chat/typing-indicator.component';
import { DmAvatarComponent } from './dm-avatar.component';
import { dmFullName } from './direct-message-records';
import { DirectMessagesState } from './direct-messages-state';
import { CHAT_VIEW_STYLES } from '../chat/chat-view-styles';

/**
 * The open conversation in the main region: the other user with the block button, then the
 * messages (or the beginning of the conversation), who is typing, and the composer, which a
 * block replaces by its notice.
 */
@Component({
  selector: 'app-dm-conversation',
  imports: [ChatMessageListComponent, ChatComposerComponent, TypingIndicatorComponent, DmAvatarComponent],
  template: `
    @if (dm.selected(); as conversation) {
      @let engine = dm.engine;
      @let other = conversation.otherUser;
      <header class="head">
        <button type="button" class="person" (click)="openProfile(other.userId)">
          <app-dm-avatar [user]="other" [size]="32" />
          <span class="titles">
            <strong>{{ fullName() }}</strong>
            <span class="label">Direct Message</span>
          </span>
        </button>
        @if (conversation.isBlocked) {
          <button type="button" class="nw-button small block" title="Unblock user" (click)="dm.unblockUser(conversation)">Unblock</button>
        } @else {
          <button type="button" class="nw-button small block" title="Block user" (click)="dm.blockUser(conversation)">Block</button>
        }
      </header>
      <div class="area">
        @if (engine.loading()) {
          <div class="state" role="status"><span class="spinner" aria-hidden="true"></span></div>
        } @else if (engine.messages().length === 0) {
          <div class="state">
            <app-dm-avatar [user]="other" [size]="72" />
            <h3>{{ fullName() }}</h3>
            <p>This is the beginning of your conversation with {{ other.firstName }}.</p>
          </div>
        } @else {
          <app-chat-message-list [engine]="engine" [dividerLastReadAt]="null" [canModerate]="false" />
        }
      </div>
      @if (dm.notice()) {
        <div class="notice" role="alert">
          <span>{{ dm.notice() }}</span>
          <button type="button" aria-label="Dismiss" (click)="dm.notice.set('')">✕</button>
        </div>
      }
      <app-typing-indicator class="typing" [names]="typingNames()" />
      @if (conversation.isBlocked) {
        <div class="blocked">You cannot send messages to this user.</div>
      } @else {
        <app-chat-composer [engine]="engine" [placeholder]="'Message ' + other.firstName + ' ' + other.lastName" [canAttach]="dm.mayAttach()" />
      }
    } @else {
      <div class="state"><p>Select a conversation or start a new one</p></div>
    }
  `,
  styles: `
    ${CHAT_VIEW_STYLES}
    :host {
      flex: 1 1 auto;
      min-height: 0;
      display: flex;
      flex-direction: column;
    }
    .head {
      display: flex;
      align-items: center;
      gap: 10px;
      padding: 10px 16px;
      border-bottom: 1px solid var(--border-color);
    }
    .person {
      flex: 1 1 auto;
      min-width: 0;
      display: flex;
      align-items: center;
      gap: 10px;
      border: none;
      background: none;
      color: inherit;
      cursor: pointer;
      text-align: left;
      padding: 0;
    }
    .titles {
      display: flex;
      flex-direction: column;
    }
    .label {
      font-size: 12px;
      color: var(--text-muted);
    }
    .notice {
      display: flex;
      justify-content: space-between;
      gap: 8px;
      margin: 0 16px 8px;
      padding: 8px 12px;
      border-radius: 8px;
      background: var(--bg-input);
      color: var(--danger-color, #ed4245);
      font-size: 13px;
    }
    .notice button {
      border: none;
      background: none;
      color: inherit;
      cursor: pointer;
    }
    .blocked {
      margin: 0 16px 16px;
      padding: 12px;
      border-radius: 8px;
      background: var(--bg-input);
      color: var(--text-muted);
      text-align: center;
      font-size: 14px;
    }
  `,
  changeDetection: ChangeDetectionStrategy.OnPush,
})
export class DmConversationComponent {
  protected readonly dm = inject(DirectMessagesState);
  private readonly router = inject(Router);

  protected readonly fullName = computed(() => dmFullName(this.dm.selected()?.otherUser));
  protected readonly typingNames = computed(() => this.dm.engine.typingUsers().map((record) => record.firstName));

  protected openProfile(userId: string): void {
    void this.router.navigate(['/user', userId]);
  }
}
