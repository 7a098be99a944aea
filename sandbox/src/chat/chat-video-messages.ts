import type { CommunityStore } from '../communities/community-store.js';
import type { UserStore } from '../users/user-store.js';
import { VideoStatus, type VideoRecordKind } from '../video-service/video-service-stand-in.js';
import type { ChatActivity } from './chat-activity.js';
import type { ChatMessagePresenter } from './chat-message-presenter.js';
import type { ChatMessageStore } from './chat-message-store.js';

export const chatVideoKind = 'chat-message';

/**
 * Video messages as the video service moves them on. Until its file arrives a video message is
 * shown to nobody; then it arrives in the room like any new message, processing, and is announced
 * again once ready or failed.
 */
export class ChatVideoMessages implements VideoRecordKind {
  constructor(
    private readonly messages: ChatMessageStore,
    private readonly communities: CommunityStore,
    private readonly users: UserStore,
    private readonly presenter: ChatMessagePresenter,
    private readonly activity: ChatActivity,
  ) {}

  statusChanged(messageId: string, status: number, playbackId: string | null): boolean {
    const row = this.messages.findById(messageId);
    const room = row ? this.communities.findRoom(row.room_id) : undefined;
    if (!row || !room || row.is_deleted === 1 || row.video_status === VideoStatus.None) return false;
    if (row.is_hidden === 1) {
      if (status < VideoStatus.Processing) return true;
      const shown = this.messages.reveal(row.id, status);
      const updated = playbackId === null ? shown : this.messages.setVideoState(row.id, status, playbackId);
      const record = this.presenter.present(updated, room.community_id);
      this.activity.announce(room, this.users.findById(row.author_id)!, {
        record,
        id: row.id,
        content: updated.content,
        createdAt: updated.created_at,
        hasImages: false,
        hasFile: false,
        hasVideo: true,
        mentionedUserIds: [],
      });
      return true;
    }
    const updated = this.messages.setVideoState(row.id, status, playbackId);
    this.activity.announceChange(room, this.presenter.present(updated, room.community_id));
    return true;
  }
}
