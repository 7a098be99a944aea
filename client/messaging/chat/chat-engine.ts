import { computed, signal } from '@angular/core';
import { Observable, Subject, Subscription } from 'rxjs';
import { settle } from '../../core/api/request-state';
import { UploadEvent } from '../../core/api/upload-progress';
import { MentionableMember } from '../../community/social/post-records';
import { DirectVideoUpload } from '../../community/shared/direct-video-upload';
import { HubReactionSummary, HubTypingRecord } from '../hub/hub-event-records';
import {
  applyLiveMessage,
  applyNewestPage,
  insertStored,
  prependPage,
  toggleReactionLocally,
} from './chat-list-rules';
import {
  authorName,
  ChatMessage,
  ChatMessageAuthor,
  ChatMessageDraft,
  ChatReaction,
  EMPTY_CONTENT,
  isOptimisticId,
  OPTIMISTIC_ID_PREFIX,
  readChatMessage,
  VIDEO_FAILED,
  VIDEO_READY,
} from './chat-message';
import { ChatOperations } from './chat-operations';

export const TYPING_DEBOUNCE_MS = 3000;
export const TYPING_SHOWN_MS = 5000;
export const IMAGE_SIZE_LIMIT = 10 * 1024 * 1024;
export const IMAGES_PER_MESSAGE = 4;
export const FILE_SIZE_LIMIT = 50 * 1024 * 1024;
export const REPLY_SNIPPET_LENGTH = 100;

export const SEND_FAILED = 'Message not sent';
const LOAD_FAILED = "Couldn't load messages.";
const EDIT_FAILED = "Couldn't save the edit.";
const DELETE_FAILED = "Couldn't delete the message.";
const REACTION_FAILED = "Couldn't change the reaction.";
const UPLOAD_FAILED = 'Upload failed';

/** A text message of the user's that the server has not confirmed yet. */
export interface PendingSend {
  state: 'sending' | 'failed';
  /** The answer's reason once it failed. */
  error: string;
  draft: ChatMessageDraft;
}

export interface PendingImage {
  file: File;
  preview: string;
}

export interface PendingFile {
  file: File;
  name: string;
  size: number;
}

/** What the view should do with its scroll position. */
export type ChatScrollRequest =
  | { kind: 'end'; force: boolean }
  | { kind: 'message'; messageId: string };

export interface ChatEngineSources {
  /** The signed-in user as a message author, or null. */
  me: () => ChatMessageAuthor | null;
  /** Whether the user can see the chat now (read marks wait until they can). */
  visible: () => boolean;
  typing$: Observable<HubTypingRecord>;
  /** A picture's preview; data addresses in the browser. */
  preview?: (file: File) => Promise<string>;
  /** The PUT of a video to the video service. */
  videoUpload?: () => DirectVideoUpload;
}

export const VIDEO_POLL_MS = 5000;
export const VIDEO_POLL_ATTEMPTS = 60;

function readFilePreview(file: File): Promise<string> {
  return new Promise((resolve) => {
    const reader = new FileReader();
    reader.onload = () => resolve(typeof reader.result === 'string' ? reader.result : '');
    reader.onerror = () => resolve('');
    reader.readAsDataURL(file);
  });
}

/** The last value of an upload, reporting its percentage on the way. */
function uploaded<T>(events: Observable<UploadEvent<T>>, progress: (percent: number) => void): Observable<T> {
  return new Observable<T>((subscriber) =>
    events.subscribe({
      next: (event) => {
        if (event.kind === 'progress') progress(event.percent);
        else subscriber.next(event.body);
      },
      error: (error: unknown) => subscriber.error(error),
      complete: () => subscriber.complete(),
    }),
  );
}

/**
 * One chat's messages and composer: history paged back, live updates, sends shown at once,
 * edits, deletions, reactions, replies, mentions, attachments and who is typing. The same engine
 * serves rooms and direct conversations through the `ChatOperations` it is opened with; answers
 * for a chat that is no longer open are dropped.
 */
export class ChatEngine {
  readonly messages = signal<ChatMessage[]>([]);
  readonly loading = signal(false);
  readonly loadingOlder = signal(false);
  readonly sending = signal(false);
  readonly loadError = signal('');
  readonly hasMore = signal(false);
  readonly oldestTimestamp = signal<string | null>(null);

  readonly input = signal('');
  readonly replyingTo = signal<ChatMessage | null>(null);
  readonly editing = signal<ChatMessage | null>(null);
  readonly mentionedUsers = signal<MentionableMember[]>([]);
  readonly pendingImages = signal<PendingImage[]>([]);
  readonly pendingFile = signal<PendingFile | null>(null);
  readonly imageUploading = signal(false);
  readonly fileUploading = signal(false);
  readonly videoUploading = signal(false);
  readonly uploadProgress = signal<number | null>(null);
  /** Sends still on their way or refused, by temporary id. */
  readonly pending = signal<ReadonlyMap<string, PendingSend>>(new Map());
  /** Why the last action did not go through; the view shows it above the composer. */
  readonly notice = signal('');
  readonly typingUsers = signal<HubTypingRecord[]>([]);

  readonly canSend = computed(() => this.input().trim() !== '' || this.pendingImages().length > 0 || this.pendingFile() !== null);
  /** Composer focus after a send; the view listens. */
  readonly focusComposer = new Subject<void>();
  readonly scroll = new Subject<ChatScrollRequest>();

  private ops: ChatOperations | null = null;
  private lastTypingSentAt = Number.NEGATIVE_INFINITY;
  private readonly typingTimers = new Map<string, ReturnType<typeof setTimeout>>();
  /** The newest time not yet marked read because the user could not see it. */
  private unreadSince: string | null = null;
  private readonly subscriptions = new Subscription();
  private readonly preview: (file: File) => Promise<string>;
  private readonly videoUpload: DirectVideoUpload;
  private videoPoll: ReturnType<typeof setInterval> | null = null;

  constructor(private readonly sources: ChatEngineSources) {
    this.preview = sources.preview ?? readFilePreview;
    this.videoUpload = sources.videoUpload?.() ?? new DirectVideoUpload();
    this.subscriptions.add(sources.typing$.subscribe((record) => this.receiveTyping(record)));
  }

  get operations(): ChatOperations | null {
    return this.ops;
  }

  /** Empties everything and loads the newest page of another chat. */
  open(ops: ChatOperations): Promise<void> {
    this.reset();
    this.ops = ops;
    return this.loadNewest(ops);
  }

  /** No chat is open any more. */
  close(): void {
    this.reset();
    this.ops = null;
  }

  destroy(): void {
    this.close();
    this.subscriptions.unsubscribe();
  }

  private reset(): void {
    this.videoUpload.abort();
    this.stopVideoPoll();
    this.videoUploading.set(false);
    this.messages.set([]);
    this.pending.set(new Map());
    this.loading.set(false);
    this.loadingOlder.set(false);
    this.sending.set(false);
    this.loadError.set('');
    this.hasMore.set(false);
    this.oldestTimestamp.set(null);
    this.replyingTo.set(null);
    this.editing.set(null);
    this.input.set('');
    this.mentionedUsers.set([]);
    this.pendingImages.set([]);
    this.pendingFile.set(null);
    this.imageUploading.set(false);
    this.fileUploading.set(false);
    this.uploadProgress.set(null);
    this.notice.set('');
    this.clearTyping();
    this.unreadSince = null;
  }

  private isCurrent(ops: ChatOperations): boolean {
    return this.ops === ops;
  }

  private async loadNewest(ops: ChatOperations): Promise<void> {
    this.loading.set(true);
    const outcome = await settle(ops.getMessages(), (answer) => answer, { fallback: LOAD_FAILED });
    if (!this.isCurrent(ops)) return;
    this.loading.set(false);
    if (!outcome.ok) {
      this.loadError.set(outcome.message);
      console.error('loadChatMessages error:', outcome.status, outcome.message, 'communityId:', ops.communityId, 'roomId:', ops.chatId);
      return;
    }
    const page = this.readPage(outcome.value.messages);
    this.messages.set(page);
    this.hasMore.set(outcome.value.hasMore === true);
    this.oldestTimestamp.set(outcome.value.oldestTimestamp ?? null);
    this.scroll.next({ kind: 'end', force: true });
    this.markNewestRead();
  }

  private readPage(records: readonly unknown[] | null | undefined): ChatMessage[] {
    return (records ?? []).map(readChatMessage).filter((message): message is ChatMessage => message !== null);
  }

  /** The page before the oldest shown; one at a time, only while the server has more. */
  async loadOlderMessages(): Promise<void> {
    const ops = this.ops;
    const before = this.oldestTimestamp();
    if (!ops || !before || !this.hasMore() || this.loadingOlder()) return;
    this.loadingOlder.set(true);
    const outcome = await settle(ops.getMessages(before), (answer) => answer, { fallback: LOAD_FAILED });
    if (!this.isCurrent(ops)) return;
    this.loadingOlder.set(false);
    if (!outcome.ok) return;
    this.messages.update((list) => prependPage(list, this.readPage(outcome.value.messages)));
    this.hasMore.set(outcome.value.hasMore === true);
    this.oldestTimestamp.set(outcome.value.oldestTimestamp ?? null);
  }

  /**
   * The newest page again, applied as the server has it now (after a reconnection, while the hub
   * is down, back from the background). Returns whether anything was added.
   */
  async refresh(): Promise<boolean> {
    const ops = this.ops;
    if (!ops || this.loading()) return false;
    const outcome = await settle(ops.getMessages(), (answer) => answer, { fallback: LOAD_FAILED });
    if (!this.isCurrent(ops) || !outcome.ok) return false;
    const result = applyNewestPage(this.messages(), this.readPage(outcome.value.messages));
    this.messages.set(result.list);
    if (result.replaced || this.oldestTimestamp() === null) {
      this.hasMore.set(outcome.value.hasMore === true);
      this.oldestTimestamp.set(outcome.value.oldestTimestamp ?? null);
    }
    if (result.added > 0) {
      this.scroll.next({ kind: 'end', force: false });
      this.markNewestRead();
    }
    return result.added > 0;
  }

  /** A message the hub delivered for this chat. */
  applyLive(record: unknown): void {
    const ops = this.ops;
    const message = readChatMessage(record);
    if (!ops || !message || message.chatRoomId !== ops.chatId) return;
    const outcome = applyLiveMessage(this.messages(), message, this.sources.me()?.userId ?? null, this.sendingIds());
    this.messages.set(outcome.list);
    if (!outcome.added) return;
    this.forgetMissingPending(outcome.list);
    this.scroll.next({ kind: 'end', force: false });
    this.markRead(message.createdAt);
  }

  applyReactions(summary: HubReactionSummary): void {
    const reactions = (Array.isArray(summary.reactions) ? summary.reactions : []) as ChatReaction[];
    if (!this.messages().some((message) => message.id === summary.id)) return;
    this.updateMessage(summary.id, (message) => ({ ...message, reactions }));
    this.scroll.next({ kind: 'end', force: false });
  }

  private sendingIds(): Set<string> {
    return new Set([...this.pending()].filter(([, send]) => send.state === 'sending').map(([id]) => id));
  }

  private forgetMissingPending(list: readonly ChatMessage[]): void {
    const shown = new Set(list.map((message) => message.id));
    const pending = this.pending();
    if ([...pending.keys()].every((id) => shown.has(id))) return;
    this.pending.set(new Map([...pending].filter(([id]) => shown.has(id))));
  }

  /** Read marks only while the user can see the chat; the newest unseen one follows when they can. */
  private markRead(createdAt: string): void {
    const ops = this.ops;
    if (!ops) return;
    if (!this.sources.visible()) {
      if (!this.unreadSince || createdAt > this.unreadSince) this.unreadSince = createdAt;
      return;
    }
    this.unreadSince = null;
    ops.markRead(createdAt);
  }

  private markNewestRead(): void {
    const newest = [...this.messages()].reverse().find((message) => !isOptimisticId(message.id));
    if (newest) this.markRead(newest.createdAt);
  }

  /** The user sees the chat again: what came meanwhile is read now. */
  becameVisible(): void {
    const since = this.unreadSince;
    if (since) this.markRead(since);
  }

  private updateMessage(id: string, change: (message: ChatMessage) => ChatMessage): void {
    this.messages.update((list) => list.map((message) => (message.id === id ? change(message) : message)));
  }

  private setPending(id: string, send: PendingSend | null): void {
    const next = new Map(this.pending());
    if (send) next.set(id, send);
    else next.delete(id);
    this.pending.set(next);
  }

  /** Mentions whose name is no longer in the text are not sent. */
  private mentionIds(text: string): string[] | undefined {
    if (!this.ops?.mentions) return undefined;
    const ids = this.mentionedUsers()
      .filter((member) => text.includes(`@${member.firstName} ${member.lastName}`))
      .map((member) => member.userId);
    return ids.length > 0 ? ids : undefined;
  }

  /** Enter or the send button: saves an edit, sends attachments once uploaded, or shows a text at once. */
  async sendMessage(): Promise<void> {
    const ops = this.ops;
    if (!ops) return;
    if (this.editing()) return this.saveEdit();
    const text = this.input().trim();
    if (this.sending()) return;
    if (this.pendingFile()) return this.sendWithFile(ops, text);
    if (this.pendingImages().length > 0) return this.sendWithImages(ops, text);
    if (text === '') return;
    return this.sendText(ops, text);
  }

  private draftFor(text: string, extra: Partial<ChatMessageDraft> = {}): ChatMessageDraft {
    const reply = this.replyingTo();
    const draft: ChatMessageDraft = { content: text === '' ? EMPTY_CONTENT : text, ...extra };
    if (reply) draft.replyToMessageId = reply.id;
    const mentionedUserIds = this.mentionIds(text);
    if (mentionedUserIds) draft.mentionedUserIds = mentionedUserIds;
    return draft;
  }

  private async sendText(ops: ChatOperations, text: string): Promise<void> {
    const reply = this.replyingTo();
    const mentions = this.mentionedUsers();
    const draft = this.draftFor(text);
    this.input.set('');
    this.mentionedUsers.set([]);
    this.replyingTo.set(null);
    this.notice.set('');
    const me = this.sources.me() ?? { userId: '' };
    const id = `${OPTIMISTIC_ID_PREFIX}${Date.now()}_${Math.random().toString(36).slice(2, 8)}`;
    const shown: ChatMessage = {
      id,
      chatRoomId: ops.chatId,
      communityId: ops.communityId,
      author: me,
      content: text,
      createdAt: new Date().toISOString(),
      reactions: [],
      replyToMessageId: reply?.id ?? null,
      replyToAuthorName: reply ? authorName(reply.author) : null,
      replyToContentSnippet: reply ? reply.content.slice(0, REPLY_SNIPPET_LENGTH) : null,
    };
    this.setPending(id, { state: 'sending', error: '', draft });
    this.messages.update((list) => [...list, shown]);
    this.scroll.next({ kind: 'end', force: true });
    this.focusComposer.next();
    await this.deliver(ops, id, draft, () => {
      // Back into the composer, unless the user has already started on the next message.
      if (this.input() !== '' || this.replyingTo() || this.editing()) return false;
      this.input.set(text);
      this.replyingTo.set(reply);
      this.mentionedUsers.set(mentions);
      return true;
    });
  }

  private async deliver(ops: ChatOperations, id: string, draft: ChatMessageDraft, restore: () => boolean): Promise<void> {
    const outcome = await settle(ops.sendMessage(draft), (answer) => readChatMessage(answer.data), { fallback: SEND_FAILED });
    if (!this.isCurrent(ops) || !this.pending().has(id)) return;
    if (outcome.ok && outcome.value) {
      const stored = outcome.value;
      this.setPending(id, null);
      this.messages.update((list) => {
        const rest = list.filter((message) => message.id !== id);
        return rest.some((message) => message.id === stored.id) ? rest : insertStored(rest, stored);
      });
      return;
    }
    const message = outcome.ok ? SEND_FAILED : outcome.message;
    console.error('sendMessage error:', outcome.ok ? 200 : outcome.status, message);
    if (restore()) {
      this.setPending(id, null);
      this.messages.update((list) => list.filter((shown) => shown.id !== id));
      this.notice.set(message);
      return;
    }
    this.setPending(id, { state: 'failed', error: message, draft });
  }

  /** "Retry" on a message that was not sent. */
  async retrySend(id: string): Promise<void> {
    const ops = this.ops;
    const send = this.pending().get(id);
    if (!ops || !send || send.state !== 'failed') return;
    this.setPending(id, { ...send, state: 'sending', error: '' });
    await this.deliver(ops, id, send.draft, () => false);
  }

  /** "Discard" on a message that was not sent. */
  discardSend(id: string): void {
    if (!this.pending().has(id)) return;
    this.setPending(id, null);
    this.messages.update((list) => list.filter((message) => message.id !== id));
  }

  /** Sends that wait for the server's copy: attachments must be stored first. */
  private async sendConfirmed(ops: ChatOperations, draft: ChatMessageDraft): Promise<boolean> {
    const outcome = await settle(ops.sendMessage(draft), (answer) => readChatMessage(answer.data), { fallback: SEND_FAILED });
    if (!this.isCurrent(ops)) return false;
    if (!outcome.ok || !outcome.value) {
      const message = outcome.ok ? SEND_FAILED : outcome.message;
      console.error('sendMessage error:', outcome.ok ? 200 : outcome.status, message);
      this.notice.set(message);
      return false;
    }
    const stored = outcome.value;
    this.messages.update((list) => (list.some((message) => message.id === stored.id) ? list : insertStored(list, stored)));
    this.input.set('');
    this.mentionedUsers.set([]);
    this.replyingTo.set(null);
    this.scroll.next({ kind: 'end', force: true });
    return true;
  }

  private async sendWithFile(ops: ChatOperations, text: string): Promise<void> {
    const pendingFile = this.pendingFile()!;
    this.sending.set(true);
    this.fileUploading.set(true);
    this.uploadProgress.set(0);
    this.notice.set('');
    const outcome = await settle(
      uploaded(ops.uploadFile(pendingFile.file), (percent) => this.uploadProgress.set(percent)),
      (answer) => answer,
      { fallback: UPLOAD_FAILED },
    );
    if (!this.isCurrent(ops)) return;
    this.fileUploading.set(false);
    this.uploadProgress.set(null);
    if (!outcome.ok || !outcome.value.fileUrl) {
      const message = outcome.ok ? UPLOAD_FAILED : outcome.message;
      console.error(outcome.ok || outcome.kind === 'refused' ? 'File upload failed:' : 'File upload error:', message);
      // A file the server refused stays refused; one lost to the network may be sent again.
      if (outcome.ok || outcome.status !== 0) this.pendingFile.set(null);
      this.notice.set(message);
      this.sending.set(false);
      this.focusComposer.next();
      return;
    }
    const answer = outcome.value;
    this.pendingFile.set(null);
    await this.sendConfirmed(
      ops,
      this.draftFor(text, {
        fileUrl: answer.fileUrl ?? undefined,
        fileName: answer.fileName ?? pendingFile.name,
        fileSize: answer.fileSize ?? pendingFile.size,
        fileContentType: answer.contentType ?? undefined,
      }),
    );
    this.sending.set(false);
    this.focusComposer.next();
  }

  private async sendWithImages(ops: ChatOperations, text: string): Promise<void> {
    const images = this.pendingImages();
    this.sending.set(true);
    this.imageUploading.set(true);
    this.uploadProgress.set(0);
    this.notice.set('');
    const fractions = images.map(() => 0);
    const results = await Promise.all(
      images.map((image, index) =>
        settle(
          uploaded(ops.uploadImage(image.file), (percent) => {
            fractions[index] = percent;
            this.uploadProgress.set(Math.round(fractions.reduce((sum, value) => sum + value, 0) / fractions.length));
          }),
          (answer) => answer.imageUrl ?? null,
          { fallback: UPLOAD_FAILED },
        ),
      ),
    );
    if (!this.isCurrent(ops)) return;
    this.imageUploading.set(false);
    this.uploadProgress.set(null);
    const urls: string[] = [];
    const failed: PendingImage[] = [];
    results.forEach((result, index) => {
      if (result.ok && result.value) urls.push(result.value);
      else failed.push(images[index]!);
    });
    // Pictures whose upload failed stay, so that the user can send them again or take them out.
    this.pendingImages.set(failed);
    if (failed.length > 0) {
      const refusal = results.find((result) => !result.ok);
      this.notice.set(refusal && !refusal.ok ? refusal.message : UPLOAD_FAILED);
    }
    if (urls.length > 0) await this.sendConfirmed(ops, this.draftFor(text, { imageUrls: urls }));
    this.sending.set(false);
    this.focusComposer.next();
  }

  /** Chosen pictures: over 10 MiB skipped, at most four waiting. */
  async addImages(files: readonly File[]): Promise<void> {
    for (const file of files) {
      if (!file.type.startsWith('image/') || file.size > IMAGE_SIZE_LIMIT) continue;
      if (this.pendingImages().length >= IMAGES_PER_MESSAGE) return;
      const entry: PendingImage = { file, preview: '' };
      this.pendingImages.update((list) => [...list, entry]);
      const preview = await this.preview(file);
      this.pendingImages.update((list) => list.map((image) => (image === entry ? { ...image, preview } : image)));
    }
  }

  removeImage(index: number): void {
    this.pendingImages.update((list) => list.filter((_, position) => position !== index));
  }

  /** One file of at most 50 MiB waits for the next send. */
  pickFile(file: File): boolean {
    if (file.size > FILE_SIZE_LIMIT) {
      console.warn('File exceeds 50MB limit');
      this.notice.set('Files can be at most 50 MB.');
      return false;
    }
    this.pendingFile.set({ file, name: file.name, size: file.size });
    return true;
  }

  removeFile(): void {
    this.pendingFile.set(null);
  }

  /**
   * A video goes straight to the video service; its message reaches the list through the hub or a
   * refresh, and its state is asked for every five seconds until it is ready or failed.
   */
  async uploadVideo(file: File): Promise<void> {
    const ops = this.ops;
    if (!ops || this.videoUploading()) return;
    this.videoUploading.set(true);
    this.uploadProgress.set(null);
    this.notice.set('');
    const target = await settle(ops.getVideoUploadUrl(), (answer) => answer, { fallback: UPLOAD_FAILED });
    if (!this.isCurrent(ops)) return;
    if (!target.ok || !target.value.uploadUrl) {
      const message = target.ok ? UPLOAD_FAILED : target.message;
      console.error('Failed to get video upload URL:', message);
      this.notice.set(message);
      this.videoUploading.set(false);
      return;
    }
    const { uploadUrl, messageId } = target.value;
    const outcome = await this.videoUpload.put(uploadUrl, file, (percent) => this.isCurrent(ops) && this.uploadProgress.set(percent));
    if (!this.isCurrent(ops) || outcome.kind === 'aborted') return;
    this.videoUploading.set(false);
    this.uploadProgress.set(null);
    if (outcome.kind === 'done') {
      console.log('Video upload to Mux complete, starting video status poll...');
      if (messageId && ops.checkVideoStatus) this.startVideoPoll(ops, messageId);
      return;
    }
    if (outcome.kind === 'refused') console.error('Mux upload failed:', outcome.status, outcome.statusText);
    else console.error('Mux upload network error');
    this.notice.set(UPLOAD_FAILED);
  }

  private startVideoPoll(ops: ChatOperations, messageId: string): void {
    const checkVideoStatus = ops.checkVideoStatus?.bind(ops);
    if (!checkVideoStatus) return;
    this.stopVideoPoll();
    let attempts = 0;
    this.videoPoll = setInterval(async () => {
      if (++attempts > VIDEO_POLL_ATTEMPTS) {
        console.log('[Video Poll] Max attempts reached, stopping poll for', messageId);
        this.stopVideoPoll();
        return;
      }
      const outcome = await settle(checkVideoStatus(messageId), (answer) => answer, { fallback: '' });
      if (!this.isCurrent(ops)) return;
      if (!outcome.ok) {
        console.error('[Video Poll] Error:', outcome.message);
        return;
      }
      const { videoStatus, muxPlaybackId } = outcome.value;
      if (videoStatus !== VIDEO_READY && videoStatus !== VIDEO_FAILED) return;
      console.log('[Video Poll] Video reached terminal state:', videoStatus);
      this.stopVideoPoll();
      this.updateMessage(messageId, (message) => ({ ...message, videoStatus, muxPlaybackId: muxPlaybackId ?? message.muxPlaybackId }));
    }, VIDEO_POLL_MS);
  }

  private stopVideoPoll(): void {
    if (this.videoPoll) clearInterval(this.videoPoll);
    this.videoPoll = null;
  }

  startReply(message: ChatMessage): void {
    this.editing.set(null);
    this.replyingTo.set(message);
    this.focusComposer.next();
  }

  cancelReply(): void {
    this.replyingTo.set(null);
  }

  startEdit(message: ChatMessage): void {
    this.replyingTo.set(null);
    this.editing.set(message);
    this.input.set(message.content === EMPTY_CONTENT ? '' : message.content);
    this.focusComposer.next();
  }

  cancelEdit(): void {
    this.editing.set(null);
    this.input.set('');
  }

  /** Arrow Up in an empty composer: the user's newest message that is still there. */
  editLastOwn(): boolean {
    const me = this.sources.me()?.userId;
    if (!me) return false;
    const own = [...this.messages()].reverse().find((message) => message.author.userId === me && !message.isDeleted && !isOptimisticId(message.id));
    if (!own) return false;
    this.startEdit(own);
    return true;
  }

  async saveEdit(): Promise<void> {
    const ops = this.ops;
    const target = this.editing();
    const text = this.input().trim();
    if (!ops || !target || text === '' || this.sending()) return;
    this.sending.set(true);
    this.notice.set('');
    const outcome = await settle(ops.editMessage(target.id, text), (answer) => readChatMessage(answer.data), { fallback: EDIT_FAILED });
    if (!this.isCurrent(ops)) return;
    this.sending.set(false);
    this.focusComposer.next();
    if (!outcome.ok) {
      this.notice.set(outcome.message);
      return;
    }
    if (this.editing() === target) {
      this.editing.set(null);
      this.input.set('');
    }
    // Shown from the answer: with the hub down no event would bring the new text.
    const stored = outcome.value?.id === target.id ? outcome.value : null;
    this.updateMessage(target.id, (message) => ({ ...message, ...(stored ?? { content: text, editedAt: new Date().toISOString() }) }));
  }

  /** Drawn as deleted at once; a refusal brings the message back and says why. Asked for by the view after confirming. */
  async deleteMessage(message: ChatMessage): Promise<void> {
    const ops = this.ops;
    if (!ops) return;
    const before = this.messages().find((shown) => shown.id === message.id);
    if (!before) return;
    const deleted: ChatMessage = { ...before, isDeleted: true };
    this.updateMessage(message.id, () => deleted);
    if (this.editing()?.id === message.id) this.cancelEdit();
    if (this.replyingTo()?.id === message.id) this.cancelReply();
    const outcome = await settle(ops.deleteMessage(message.id), () => true, { fallback: DELETE_FAILED });
    if (!this.isCurrent(ops) || outcome.ok) return;
    console.error(outcome.kind === 'failed' ? 'Delete error:' : 'Delete failed:', outcome.message);
    // Unless a live update has brought the server's copy meanwhile.
    this.updateMessage(message.id, (shown) => (shown === deleted ? before : shown));
    this.notice.set(outcome.message);
  }

  /** Changed at once; the server's list follows, and a failure puts back what was there. */
  async toggleReaction(message: ChatMessage, emoji: string): Promise<void> {
    const ops = this.ops;
    const me = this.sources.me()?.userId;
    if (!ops || !me || isOptimisticId(message.id)) return;
    const shown = this.messages().find((candidate) => candidate.id === message.id);
    if (!shown) return;
    const before = shown.reactions;
    const after = toggleReactionLocally(before, emoji, me);
    this.updateMessage(message.id, (candidate) => ({ ...candidate, reactions: after }));
    const outcome = await settle(ops.toggleReaction(message.id, emoji), (answer) => answer.data?.reactions ?? null, { fallback: REACTION_FAILED });
    if (!this.isCurrent(ops)) return;
    if (outcome.ok) {
      if (outcome.value) this.updateMessage(message.id, (candidate) => ({ ...candidate, reactions: outcome.value! }));
      return;
    }
    // Only when nothing newer (a live update, another toggle) has replaced the local change.
    this.updateMessage(message.id, (candidate) => (candidate.reactions === after ? { ...candidate, reactions: before } : candidate));
    this.notice.set(outcome.message);
  }

  addMention(member: MentionableMember): void {
    if (this.mentionedUsers().some((known) => known.userId === member.userId)) return;
    this.mentionedUsers.update((list) => [...list, member]);
  }

  /** The composer's text changed: at most one typing signal every three seconds. */
  typed(text: string): void {
    this.input.set(text);
    if (text.trim() === '' || !this.ops) return;
    const now = Date.now();
    if (now - this.lastTypingSentAt < TYPING_DEBOUNCE_MS) return;
    this.lastTypingSentAt = now;
    this.ops.sendTyping();
  }

  dismissNotice(): void {
    this.notice.set('');
  }

  scrollToMessage(messageId: string): void {
    this.scroll.next({ kind: 'message', messageId });
  }

  /** Only the open chat's typists, never the user. */
  private receiveTyping(record: HubTypingRecord): void {
    const ops = this.ops;
    if (!ops || !record?.userId) return;
    const chat = record.chatRoomId ?? record.conversationId;
    if (chat !== (ops.typingChatId ?? ops.chatId) || record.userId === this.sources.me()?.userId) return;
    const timer = this.typingTimers.get(record.userId);
    if (timer) clearTimeout(timer);
    this.typingUsers.update((list) => [...list.filter((known) => known.userId !== record.userId), record]);
    this.typingTimers.set(
      record.userId,
      setTimeout(() => {
        this.typingTimers.delete(record.userId);
        this.typingUsers.update((list) => list.filter((known) => known.userId !== record.userId));
      }, TYPING_SHOWN_MS),
    );
  }

  private clearTyping(): void {
    for (const timer of this.typingTimers.values()) clearTimeout(timer);
    this.typingTimers.clear();
    this.typingUsers.set([]);
  }
}
