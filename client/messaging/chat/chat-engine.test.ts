import { Observable, of, Subject, throwError } from 'rxjs';
import { HttpErrorResponse } from '@angular/common/http';
import { UploadEvent } from '../../core/api/upload-progress';
import { ResultEnvelope } from '../../core/records/result-envelope';
import { HubTypingRecord } from '../hub/hub-event-records';
import { ChatEngine, SEND_FAILED } from './chat-engine';
import {
  ChatFileUploadAnswer,
  ChatImageUploadAnswer,
  ChatMessage,
  ChatMessageAnswer,
  ChatMessageDraft,
  ChatMessagesAnswer,
  ChatReactionAnswer,
  ChatVideoStatusAnswer,
  ChatVideoUploadUrlAnswer,
} from './chat-message';
import { DirectUploadOutcome, DirectVideoUpload } from '../../community/shared/direct-video-upload';
import { ChatOperations } from './chat-operations';

function message(id: string, fields: Partial<ChatMessage> = {}): ChatMessage {
  return { id, chatRoomId: 'r', communityId: 'c', author: { userId: 'sam', firstName: 'Sam', lastName: 'Lee' }, content: id, createdAt: `2026-05-01T10:00:${id.slice(-2)}Z`, reactions: [], ...fields };
}

/** One room's calls, each answered when the test says. */
class FakeChat implements ChatOperations {
  readonly communityId = 'c';
  readonly mentions = true;
  readonly pages: Subject<ChatMessagesAnswer>[] = [];
  readonly befores: (string | undefined)[] = [];
  readonly sends: { draft: ChatMessageDraft; answer: Subject<ChatMessageAnswer> }[] = [];
  readonly reads: string[] = [];
  typing = 0;
  deleteAnswer: Observable<ResultEnvelope> = of({ success: true });
  reactionAnswer: Observable<ChatReactionAnswer> = of({ success: true });
  editAnswer: Observable<ChatMessageAnswer> = of({ success: true });
  imageAnswers: Observable<UploadEvent<ChatImageUploadAnswer>>[] = [];

  constructor(readonly chatId = 'r') {}

  getMessages(before?: string): Observable<ChatMessagesAnswer> {
    const answer = new Subject<ChatMessagesAnswer>();
    this.pages.push(answer);
    this.befores.push(before);
    return answer;
  }
  answerPage(messages: ChatMessage[], fields: Partial<ChatMessagesAnswer> = {}, index = this.pages.length - 1): void {
    this.pages[index]!.next({ success: true, messages, hasMore: false, oldestTimestamp: messages[0]?.createdAt ?? null, ...fields });
    this.pages[index]!.complete();
  }
  sendMessage(draft: ChatMessageDraft): Observable<ChatMessageAnswer> {
    const answer = new Subject<ChatMessageAnswer>();
    this.sends.push({ draft, answer });
    return answer;
  }
  editMessage(): Observable<ChatMessageAnswer> {
    return this.editAnswer;
  }
  deleteMessage(): Observable<ResultEnvelope> {
    return this.deleteAnswer;
  }
  toggleReaction(): Observable<ChatReactionAnswer> {
    return this.reactionAnswer;
  }
  uploadImage(): Observable<UploadEvent<ChatImageUploadAnswer>> {
    return this.imageAnswers.shift() ?? of({ kind: 'done', body: { success: true, imageUrl: 'https://cdn.test/x.png' } });
  }
  uploadFile(): Observable<UploadEvent<ChatFileUploadAnswer>> {
    return of({ kind: 'done', body: { success: true, fileUrl: 'https://cdn.test/f.pdf', fileName: 'f.pdf', fileSize: 3, contentType: 'application/pdf' } });
  }
  videoStates: ChatVideoStatusAnswer[] = [];
  getVideoUploadUrl(): Observable<ChatVideoUploadUrlAnswer> {
    return of({ success: true, uploadUrl: 'https://video.test/uploads/t1', messageId: 'm02' });
  }
  checkVideoStatus(): Observable<ChatVideoStatusAnswer> {
    return of(this.videoStates.shift() ?? { success: true, videoStatus: 2 });
  }
  markRead(lastMessageTimestamp: string): void {
    this.reads.push(lastMessageTimestamp);
  }
  sendTyping(): void {
    this.typing++;
  }
}

function answer<T>(subject: Subject<T>, value: T): void {
  subject.next(value);
  subject.complete();
}

const settled = () => new Promise((resolve) => setTimeout(resolve, 0));

describe('chat engine', () => {
  let typing: Subject<HubTypingRecord>;
  let visible: boolean;
  let engine: ChatEngine;
  let chat: FakeChat;
  let puts: string[];

  beforeEach(async () => {
    puts = [];
    const upload = new DirectVideoUpload();
    upload.put = async (url: string): Promise<DirectUploadOutcome> => (puts.push(url), { kind: 'done', status: 200 });
    typing = new Subject();
    visible = true;
    engine = new ChatEngine({
      me: () => ({ userId: 'me', firstName: 'Mia', lastName: 'Park' }),
      visible: () => visible,
      typing$: typing,
      preview: async () => 'data:preview',
      videoUpload: () => upload,
    });
    chat = new FakeChat();
    const opened = engine.open(chat);
    chat.answerPage([message('m01'), message('m02')], { hasMore: true });
    await opened;
  });

  afterEach(() => engine.destroy());

  it('loads the newest page, marks it read and pages back with the cursor', async () => {
    expect([engine.messages().map((shown) => shown.id), chat.reads]).toEqual([['m01', 'm02'], ['2026-05-01T10:00:02Z']]);
    const older = engine.loadOlderMessages();
    void engine.loadOlderMessages(); // one page at a time
    chat.answerPage([message('m00')]);
    await older;
    expect([chat.befores, engine.messages().map((shown) => shown.id), engine.hasMore()]).toEqual([
      [undefined, '2026-05-01T10:00:01Z'],
      ['m00', 'm01', 'm02'],
      false,
    ]);
  });

  it("drops a room's answers once another room is open", async () => {
    const older = engine.loadOlderMessages();
    const other = new FakeChat('s');
    const opened = engine.open(other);
    chat.answerPage([message('m00')]);
    other.answerPage([message('s05', { chatRoomId: 's' })]);
    await Promise.all([older, opened]);
    expect(engine.messages().map((shown) => shown.id)).toEqual(['s05']);
  });

  it('shows a sent text at once and swaps it for the stored message', async () => {
    engine.input.set('  hello ');
    const sending = engine.sendMessage();
    void engine.sendMessage(); // a second Enter finds the composer empty
    expect([engine.input(), chat.sends.length, engine.messages()[2]]).toMatchObject(['', 1, { content: 'hello', author: { userId: 'me' } }]);
    answer(chat.sends[0]!.answer, { success: true, data: message('m03', { content: 'hello', author: { userId: 'me' } }) });
    await sending;
    expect([engine.messages().map((shown) => shown.id), engine.pending().size]).toEqual([['m01', 'm02', 'm03'], 0]);
  });

  it('gives a refused text, its reply and mentions back to an empty composer, with the reason', async () => {
    const target = engine.messages()[0]!;
    engine.startReply(target);
    engine.addMention({ userId: 'sam', firstName: 'Sam', lastName: 'Lee' });
    engine.input.set('hi @Sam Lee');
    const sending = engine.sendMessage();
    expect(chat.sends[0]!.draft).toEqual({ content: 'hi @Sam Lee', replyToMessageId: 'm01', mentionedUserIds: ['sam'] });
    answer(chat.sends[0]!.answer, { success: false, message: 'Messages can be at most 4000 characters' });
    await sending;
    expect([engine.input(), engine.replyingTo()?.id, engine.mentionedUsers().length, engine.notice(), engine.messages().length]).toEqual([
      'hi @Sam Lee',
      'm01',
      1,
      'Messages can be at most 4000 characters',
      2,
    ]);
  });

  it('keeps a refused text as "not sent" when the user is writing the next one; Retry and Discard', async () => {
    engine.input.set('first');
    const sending = engine.sendMessage();
    engine.input.set('second draft');
    chat.sends[0]!.answer.error(new HttpErrorResponse({ status: 0 }));
    await sending;
    const [id, send] = [...engine.pending()][0]!;
    expect([send.state, send.error, engine.input()]).toEqual(['failed', SEND_FAILED, 'second draft']);
    const retry = engine.retrySend(id);
    answer(chat.sends[1]!.answer, { success: false, message: 'You are muted in this channel' });
    await retry;
    expect(engine.pending().get(id)?.error).toBe('You are muted in this channel');
    engine.discardSend(id);
    expect([engine.messages().length, engine.pending().size]).toEqual([2, 0]);
  });

  it('sends only the mentions still in the text', async () => {
    engine.addMention({ userId: 'sam', firstName: 'Sam', lastName: 'Lee' });
    engine.input.set('never mind');
    void engine.sendMessage();
    expect(chat.sends[0]!.draft.mentionedUserIds).toBeUndefined();
  });

  it('applies live messages of the open room only, and marks new ones read', () => {
    engine.applyLive(message('m03'));
    engine.applyLive(message('x09', { chatRoomId: 'elsewhere' }));
    expect([engine.messages().map((shown) => shown.id), chat.reads.at(-1)]).toEqual([['m01', 'm02', 'm03'], '2026-05-01T10:00:03Z']);
  });

  it('marks read only while the chat can be seen, then the newest that came meanwhile', () => {
    visible = false;
    engine.applyLive(message('m03'));
    engine.applyLive(message('m04'));
    expect(chat.reads).toEqual(['2026-05-01T10:00:02Z']);
    visible = true;
    engine.becameVisible();
    expect(chat.reads).toEqual(['2026-05-01T10:00:02Z', '2026-05-01T10:00:04Z']);
  });

  it('refreshes by the live rule, and replaces the list after a gap', async () => {
    const refreshed = engine.refresh();
    chat.answerPage([message('m02', { content: 'edited', editedAt: 'x' }), message('m03')]);
    expect(await refreshed).toBe(true);
    expect(engine.messages().map((shown) => `${shown.id}:${shown.content}`)).toEqual(['m01:m01', 'm02:edited', 'm03:m03']);
    const again = engine.refresh();
    chat.answerPage([message('m40'), message('m41')], { hasMore: true });
    await again;
    expect([engine.messages().map((shown) => shown.id), engine.hasMore(), engine.oldestTimestamp()]).toEqual([['m40', 'm41'], true, '2026-05-01T10:00:40Z']);
  });

  it.each([
    ['a refused deletion', () => (chat.deleteAnswer = of({ success: false, message: 'Not yours' })), (target: ChatMessage) => engine.deleteMessage(target), 'Not yours'],
    [
      'a failed reaction',
      () => (chat.reactionAnswer = throwError(() => new HttpErrorResponse({ status: 500, error: { message: 'Try later' } }))),
      (target: ChatMessage) => engine.toggleReaction(target, '🔥'),
      'Try later',
    ],
  ])('puts the message back after %s and says why', async (_label, arrange, act, reason) => {
    arrange();
    const before = engine.messages()[0]!;
    await act(before);
    expect([engine.messages()[0], engine.notice()]).toEqual([before, reason]);
  });

  it('shows a saved edit from the answer, without waiting for the hub', async () => {
    chat.editAnswer = of({ success: true, data: message('m03', { author: { userId: 'me' }, content: 'better', editedAt: '2026-05-01T11:00:00Z' }) });
    engine.applyLive(message('m03', { author: { userId: 'me' } }));
    expect(engine.editLastOwn()).toBe(true);
    expect([engine.editing()?.id, engine.input()]).toEqual(['m03', 'm03']);
    engine.input.set('better');
    await engine.sendMessage();
    expect([engine.editing(), engine.input(), engine.messages().find((shown) => shown.id === 'm03')?.content]).toEqual([null, '', 'better']);
  });

  it('keeps pictures whose upload failed waiting, and sends the others', async () => {
    const picture = (name: string, size = 3 * 1024 * 1024) => new File([new Uint8Array(1)], name, { type: 'image/png' }).slice(0, 1, 'image/png') as File;
    const big = Object.defineProperty(new File(['x'], 'big.png', { type: 'image/png' }), 'size', { value: 12 * 1024 * 1024 });
    await engine.addImages([picture('a.png'), big, picture('b.png')]);
    expect(engine.pendingImages().length).toBe(2);
    chat.imageAnswers = [of({ kind: 'done', body: { success: true, imageUrl: 'https://cdn.test/a.png' } }), throwError(() => new HttpErrorResponse({ status: 500 }))];
    const sending = engine.sendMessage();
    await settled();
    expect(chat.sends[0]!.draft).toEqual({ content: '\u200B', imageUrls: ['https://cdn.test/a.png'] });
    answer(chat.sends[0]!.answer, { success: true, data: message('m03', { imageUrls: ['https://cdn.test/a.png'] }) });
    await sending;
    expect([engine.pendingImages().length, engine.sending(), engine.messages().length]).toEqual([1, false, 3]);
  });

  it('puts a video to the video service and asks for its state until it is ready', async () => {
    vi.useFakeTimers();
    chat.videoStates = [{ success: true, videoStatus: 2 }, { success: true, videoStatus: 3, muxPlaybackId: 'play-1' }];
    await engine.uploadVideo(new File(['v'], 'clip.mp4', { type: 'video/mp4' }));
    expect([puts, engine.videoUploading()]).toEqual([['https://video.test/uploads/t1'], false]);
    await vi.advanceTimersByTimeAsync(5000);
    expect(engine.messages()[1]!.videoStatus).toBeUndefined();
    await vi.advanceTimersByTimeAsync(5000);
    expect(engine.messages()[1]).toMatchObject({ videoStatus: 3, muxPlaybackId: 'play-1' });
    vi.useRealTimers();
  });

  describe('typing', () => {
    beforeEach(() => vi.useFakeTimers());
    afterEach(() => vi.useRealTimers());

    it("shows only others' records of the open room, each for five seconds after its last", () => {
      typing.next({ userId: 'sam', firstName: 'Sam', chatRoomId: 'r' });
      typing.next({ userId: 'me', firstName: 'Mia', chatRoomId: 'r' });
      typing.next({ userId: 'kim', firstName: 'Kim', chatRoomId: 'other' });
      vi.advanceTimersByTime(4000);
      typing.next({ userId: 'sam', firstName: 'Sam', chatRoomId: 'r' });
      vi.advanceTimersByTime(4000);
      expect(engine.typingUsers().map((record) => record.userId)).toEqual(['sam']);
      vi.advanceTimersByTime(1000);
      expect(engine.typingUsers()).toEqual([]);
    });

    it('sends at most one typing signal every three seconds', () => {
      for (let second = 0; second < 10; second++) {
        engine.typed(`text ${second}`);
        vi.advanceTimersByTime(1000);
      }
      expect(chat.typing).toBe(4);
    });
  });
});
