import type { UserStore } from '../users/user-store.js';
import { VideoStatus, type VideoRecordKind } from '../video-service/video-service-stand-in.js';
import type { DmActivity } from './dm-activity.js';
import type { DmConversationStore } from './dm-conversation-store.js';
import type { DmMessagePresenter } from './dm-message-presenter.js';
import type { DmMessageStore } from './dm-message-store.js';

export const dmVideoKind = 'dm-message';

/**
 * Video messages of conversations as the video service moves them on: shown to nobody until the
 * file arrives, then a new message (with its notification), then changed in place when ready or failed.
 */
export class DmVideoMessages implements VideoRecordKind {
  constructor(
    private readonly messages: DmMessageStore,
    private readonly conversations: DmConversationStore,
    private readonly users: UserStore,
    private readonly presenter: DmMessagePresenter,
    private readonly activity: DmActivity,
  ) {}

  statusChanged(messageId: string, status: number, playbackId: string | null): boolean {
    const row = this.messages.findById(messageId);
    const conversation = row ? this.conversations.findById(row.conversation_id) : undefined;
    if (!row || !conversation || row.is_deleted === 1 || row.video_status === VideoStatus.None) return false;
    if (row.is_hidden === 1) {
      if (status < VideoStatus.Processing) return true;
      const shown = this.messages.reveal(row.id, status);
      const updated = playbackId === null ? shown : this.messages.setVideoState(row.id, status, playbackId);
      this.activity.announce(conversation, this.users.findById(row.author_id)!, updated, this.presenter.present(updated, conversation));
      return true;
    }
    const updated = this.messages.setVideoState(row.id, status, playbackId);
    this.activity.announceChange(conversation, this.presenter.present(updated, conversation));
    return true;
  }
}
