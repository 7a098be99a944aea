import { ChangeDetectionStrategy, Component, computed, inject, signal } from '@angular/core';
import { Router, RouterLink } from '@angular/router';
import { settle } from '../../core/api/request-state';
import { isAdminRole, isPaidOrAbove } from '../../core/records/member-role';
import { ChatComposerComponent } from '../chat/chat-composer.component';
import { ChatMembersPanelComponent } from '../chat/chat-members-panel.component';
import { authorName, ChatMessage } from '../chat/chat-message';
import { ChatMessageListComponent } from '../chat/chat-message-list.component';
import { MuteChoice } from '../chat/mute-choice';
import { MuteDialogComponent } from '../chat/mute-dialog.component';
import { TypingIndicatorComponent } from '../chat/typing-indicator.component';
import { ChannelChatState } from './channel-chat-state';
import { ChatApi } from './chat.api';
import { CHAT_VIEW_STYLES } from '../chat/chat-view-styles';

const MUTE_FAILED = "Couldn't mute this member.";

/**
 * The open room in the main region: header with the members button, then by state the lock with
 * the way to a membership, the loading spinner, the welcome of an empty room or the messages,
 * the typing line, and the composer (or the note of an admin-only room).
 */
@Component({
  selector: 'app-channel-chat',
  imports: [RouterLink, ChatMessageListComponent, ChatComposerComponent, TypingIndicatorComponent, ChatMembersPanelComponent, MuteDialogComponent],
  template: `
    @if (chat.selectedChannel(); as room) {
      @let engine = chat.engine;
      <header class="head">
        <span class="mark" aria-hidden="true">{{ room.emoji || '#' }}</span>
        <div class="titles">
          <h2>{{ room.name }}</h2>
          <span class="welcome">Welcome to the {{ room.name }} channel</span>
        </div>
        @if (!chat.channelLocked()) {
          <button type="button" class="members" title="Members" aria-label="Members" [attr.aria-pressed]="chat.showMembersPanel()" (click)="chat.toggleMembersPanel()">
            👥
          </button>
        }
      </header>
      <div class="area">
        @if (chat.channelLocked()) {
          <div class="state locked">
            <span class="lock" aria-hidden="true">🔒</span>
            <h3>{{ room.name }}</h3>
            <p>This channel is part of a membership.</p>
            <a class="nw-button primary" [routerLink]="['/app/community', chat.communityId(), 'upgrade']"> Upgrade Membership </a>
          </div>
        } @else if (engine.loading()) {
          <div class="state" role="status"><span class="spinner" aria-hidden="true"></span></div>
        } @else if (engine.messages().length === 0) {
          <div class="state">
            <span class="hash" aria-hidden="true">#</span>
            <h3>Welcome to #{{ room.name }}!</h3>
            <p>No messages yet. Be the first to say something!</p>
          </div>
        } @else {
          <app-chat-message-list [engine]="engine" [dividerLastReadAt]="chat.dividerLastReadAt()" [canModerate]="chat.canModerate()" (mute)="openMute($event)" />
        }
        @if (chat.showMembersPanel()) {
          <app-chat-members-panel
            [members]="chat.roomMembers()"
            [onlineUserIds]="chat.onlineUserIds()"
            [loading]="chat.membersLoading()"
            [locked]="!mayListMembers()"
            (close)="chat.toggleMembersPanel()"
            (openProfile)="openProfile($event)"
          />
        }
      </div>
      @if (!chat.channelLocked()) {
        <app-typing-indicator class="typing" [names]="typingNames()" />
        @if (chat.composerLocked()) {
          <div class="composer-locked">Only admins and owners can post in this channel</div>
        } @else {
          <app-chat-composer
            [engine]="engine"
            [placeholder]="'Message #' + room.name"
            [mentionCommunityId]="chat.mayMention() ? chat.communityId() : null"
            [canAttach]="canAttach()"
          />
        }
      }
    }
    @if (muteTarget(); as target) {
      <app-mute-dialog [memberName]="target.name" [submitting]="muting()" [error]="muteError()" (confirm)="submitMute($event)" (cancel)="muteTarget.set(null)" />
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
    .mark {
      font-size: 22px;
      font-weight: 700;
      color: var(--text-muted);
    }
    .titles {
      flex: 1 1 auto;
      min-width: 0;
    }
    h2 {
      margin: 0;
      font-size: 16px;
    }
    .welcome {
      font-size: 12px;
      color: var(--text-muted);
    }
    .members {
      border: none;
      background: none;
      font-size: 18px;
      cursor: pointer;
      padding: 6px;
      border-radius: 6px;
    }
    .members:hover,
    .members[aria-pressed='true'] {
      background: var(--bg-hover);
    }
    .state h3 {
      margin: 0;
      color: var(--text-primary);
    }
    .hash,
    .lock {
      font-size: 56px;
      font-weight: 700;
      color: var(--text-muted);
    }
    .composer-locked {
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
export class ChannelChatComponent {
  protected readonly chat = inject(ChannelChatState);
  private readonly api = inject(ChatApi);
  private readonly router = inject(Router);

  protected readonly typingNames = computed(() => this.chat.engine.typingUsers().map((record) => record.firstName));
  protected readonly mayListMembers = computed(() => isPaidOrAbove(this.chat.role()));
  /** Pictures and files from the attach menu: administrators of the community (anyone may paste a picture). */
  protected readonly canAttach = computed(() => isAdminRole(this.chat.role()));

  protected readonly muteTarget = signal<{ userId: string; name: string } | null>(null);
  protected readonly muting = signal(false);
  protected readonly muteError = signal('');

  protected openProfile(userId: string): void {
    void this.router.navigate(['/user', userId]);
  }

  protected openMute(message: ChatMessage): void {
    this.muteError.set('');
    this.muteTarget.set({ userId: message.author.userId, name: authorName(message.author) });
  }

  protected async submitMute(choice: MuteChoice): Promise<void> {
    const target = this.muteTarget();
    const communityId = this.chat.communityId();
    const room = this.chat.selectedChannel();
    if (!target || !communityId || !room || this.muting()) return;
    this.muting.set(true);
    this.muteError.set('');
    const outcome = await settle(this.api.muteChatRoomUser(communityId, room.id, { userId: target.userId, ...choice }), () => true, { fallback: MUTE_FAILED });
    this.muting.set(false);
    if (outcome.ok) {
      this.muteTarget.set(null);
      return;
    }
    console.error('[Mute] Failed to mute user:', outcome.message);
    this.muteError.set(outcome.message);
  }
}
