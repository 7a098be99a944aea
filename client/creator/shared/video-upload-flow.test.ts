import { DirectUploadOutcome, DirectVideoUpload } from '../../community/shared/direct-video-upload';
import { POST_VIDEO_POLLING, LESSON_VIDEO_POLLING, PollResult, VideoStatusPoller } from './video-status-poller';
import { LESSON_VIDEO_TEXTS, POST_VIDEO_TEXTS, VideoOperations, VideoRecord, VideoUploadFlow } from './video-upload-flow';

function fakeUpload(outcome: Promise<DirectUploadOutcome>, progress: number[] = []) {
  const upload = {
    put: vi.fn((_url: string, _file: File, onProgress: (percent: number) => void) => {
      progress.forEach(onProgress);
      return outcome;
    }),
    abort: vi.fn(),
  };
  return upload as unknown as DirectVideoUpload & { put: typeof upload.put; abort: typeof upload.abort };
}

function operations(reads: (VideoRecord | null)[] = []): VideoOperations & { calls: string[] } {
  const calls: string[] = [];
  return {
    calls,
    uploadUrl: vi.fn(async () => ({ ok: true as const, url: 'https://video.test/put/once' })),
    markComplete: () => calls.push('complete'),
    resetStatus: () => calls.push('reset'),
    readStatus: vi.fn(async () => (reads.length ? reads.shift()! : { videoStatus: 2 })),
  };
}

const video = (size = 1000) => new File([new Uint8Array(size)], 'clip.mp4', { type: 'video/mp4' });

describe('video status poller', () => {
  beforeEach(() => vi.useFakeTimers());
  afterEach(() => vi.useRealTimers());

  async function run(poller: VideoStatusPoller, results: PollResult[]) {
    const read = vi.fn(async () => results.shift() ?? 'waiting');
    const gaveUp = vi.fn();
    poller.start(read, gaveUp);
    for (let i = 0; i < 8; i++) await vi.advanceTimersByTimeAsync(5000);
    return { read, gaveUp };
  }

  it('gives up on posts after three failures in a row; a success in between starts the count again', async () => {
    const { gaveUp, read } = await run(new VideoStatusPoller(POST_VIDEO_POLLING), ['failed', 'failed', 'waiting', 'failed', 'failed', 'failed']);
    expect(gaveUp).toHaveBeenCalledTimes(1);
    expect(read).toHaveBeenCalledTimes(6);
  });

  it('goes on for lessons, and stops at an end state', async () => {
    const lessons = await run(new VideoStatusPoller(LESSON_VIDEO_POLLING), ['failed', 'failed', 'failed', 'failed', 'finished']);
    expect(lessons.gaveUp).not.toHaveBeenCalled();
    expect(lessons.read).toHaveBeenCalledTimes(5);
  });

  it('keeps one timer: a restart drops the older round and its late answer', async () => {
    const poller = new VideoStatusPoller(POST_VIDEO_POLLING);
    let release: (result: PollResult) => void = () => undefined;
    const first = vi.fn(() => new Promise<PollResult>((resolve) => (release = resolve)));
    poller.start(first, () => undefined);
    await vi.advanceTimersByTimeAsync(5000);
    const second = vi.fn(async (): Promise<PollResult> => 'waiting');
    poller.start(second, () => undefined);
    release('failed');
    await vi.advanceTimersByTimeAsync(15000);
    expect(first).toHaveBeenCalledTimes(1);
    expect(second).toHaveBeenCalledTimes(3);
  });
});

describe('video upload flow', () => {
  beforeEach(() => vi.useFakeTimers());
  afterEach(() => vi.useRealTimers());

  it.each([
    ['a text file', () => new File(['x'], 'notes.txt', { type: 'text/plain' }), 'ignored'],
    ['a video one byte over 500 MiB', () => Object.defineProperty(video(1), 'size', { value: 500 * 1024 * 1024 + 1 }), 'Video file must be under 500MB'],
    ['a video of exactly 500 MiB', () => Object.defineProperty(video(1), 'size', { value: 500 * 1024 * 1024 }), null],
  ])('takes %s as %j', (_, file, verdict) => {
    expect(new VideoUploadFlow(POST_VIDEO_POLLING, POST_VIDEO_TEXTS).accept(file())).toBe(verdict);
  });

  it('uploads with progress, tells the platform, polls until ready and takes the player fields', async () => {
    const ops = operations([{ videoStatus: 2 }, { videoStatus: 3, muxPlaybackId: 'play-1', videoDuration: 61.4 }]);
    const upload = fakeUpload(Promise.resolve({ kind: 'done', status: 200 }), [10, 55, 100]);
    const flow = new VideoUploadFlow(POST_VIDEO_POLLING, POST_VIDEO_TEXTS, () => upload);
    flow.bind(ops);
    await flow.start(video());
    expect(upload.put).toHaveBeenCalledWith('https://video.test/put/once', expect.any(File), expect.any(Function));
    expect([flow.progress(), flow.status(), flow.uploading(), ops.calls]).toEqual([100, 2, false, ['complete']]);
    await vi.advanceTimersByTimeAsync(10_000);
    expect([flow.status(), flow.playbackId(), flow.duration()]).toEqual([3, 'play-1', 61.4]);
    await vi.advanceTimersByTimeAsync(20_000);
    expect(ops.readStatus).toHaveBeenCalledTimes(2);
  });

  it.each([
    [{ kind: 'refused', status: 403, statusText: 'Forbidden' } as DirectUploadOutcome, 'Upload failed (status 403)', 4],
    [{ kind: 'network' } as DirectUploadOutcome, 'Upload failed — network error', 4],
    [{ kind: 'aborted' } as DirectUploadOutcome, '', 1],
    [{ kind: 'network' } as DirectUploadOutcome, 'Upload failed — network error (check browser console for CORS)', 4, LESSON_VIDEO_TEXTS],
  ])('an upload ending %o shows %j with status %s', async (outcome, message, status, texts = POST_VIDEO_TEXTS) => {
    const flow = new VideoUploadFlow(POST_VIDEO_POLLING, texts, () => fakeUpload(Promise.resolve(outcome)));
    flow.bind(operations());
    await flow.start(video());
    expect([flow.error(), flow.status(), flow.uploading()]).toEqual([message, status, false]);
  });

  it('without an upload address goes back to no video with the text', async () => {
    const ops = operations();
    ops.uploadUrl = async () => ({ ok: false, message: 'Failed to get upload URL' });
    const upload = fakeUpload(Promise.resolve({ kind: 'done', status: 200 }));
    const flow = new VideoUploadFlow(POST_VIDEO_POLLING, POST_VIDEO_TEXTS, () => upload);
    flow.bind(ops);
    await flow.start(video());
    expect([flow.error(), flow.status(), flow.uploading()]).toEqual(['Failed to get upload URL', 0, false]);
    expect(upload.put).not.toHaveBeenCalled();
  });

  it('a reset aborts the upload, stops polling, tells the platform and ignores what the old round answers', async () => {
    let finish: (outcome: DirectUploadOutcome) => void = () => undefined;
    const upload = fakeUpload(new Promise((resolve) => (finish = resolve)));
    const ops = operations();
    const flow = new VideoUploadFlow(POST_VIDEO_POLLING, POST_VIDEO_TEXTS, () => upload);
    flow.bind(ops);
    const started = flow.start(video());
    await vi.advanceTimersByTimeAsync(0);
    expect(flow.uploading()).toBe(true);
    flow.reset(true);
    expect(upload.abort).toHaveBeenCalled();
    finish({ kind: 'done', status: 200 });
    await started;
    expect([flow.status(), flow.uploading(), ops.calls]).toEqual([0, false, ['reset']]);
    await vi.advanceTimersByTimeAsync(20_000);
    expect(ops.readStatus).not.toHaveBeenCalled();
  });

  it('three failed checks in a row stop with the lost-connection text; a loaded processing video is watched', async () => {
    vi.spyOn(console, 'error').mockImplementation(() => undefined);
    const ops = operations([null, null, null]);
    const flow = new VideoUploadFlow(POST_VIDEO_POLLING, POST_VIDEO_TEXTS);
    flow.bind(ops);
    flow.load({ videoStatus: 2 });
    await vi.advanceTimersByTimeAsync(30_000);
    expect(ops.readStatus).toHaveBeenCalledTimes(3);
    expect(flow.error()).toBe('Lost connection while checking video status. Please refresh.');
  });
});
