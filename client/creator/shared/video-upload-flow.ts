import { signal } from '@angular/core';
import { DirectVideoUpload } from '../../community/shared/direct-video-upload';
import { PollerPolicy, VideoStatusPoller } from './video-status-poller';

/** 0 none, 1 waiting for the upload, 2 processing, 3 ready, 4 failed. */
export const VideoState = { None: 0, AwaitingUpload: 1, Processing: 2, Ready: 3, Failed: 4 } as const;

/** The video fields of a record as the platform reports them. */
export interface VideoRecord {
  videoStatus?: number | null;
  muxPlaybackId?: string | null;
  videoDuration?: number | null;
  videoThumbnailUrl?: string | null;
}

/** The record's own operations: each content kind has its own addresses for them. */
export interface VideoOperations {
  /** A one-time upload address, or the text to show. */
  uploadUrl(): Promise<{ ok: true; url: string } | { ok: false; message: string }>;
  /** Told without waiting for the answer. */
  markComplete(): void;
  /** Told without waiting for the answer. */
  resetStatus(): void;
  /** The record's video fields, or null when the read failed. */
  readStatus(): Promise<VideoRecord | null>;
}

export interface VideoUploadTexts {
  tooLarge: string;
  lostConnection: string;
  /** The upload's connection failed; the default names no cause. */
  network?: string;
}

export const VIDEO_MAX_BYTES = 500 * 1024 * 1024;

export const POST_VIDEO_TEXTS: VideoUploadTexts = {
  tooLarge: 'Video file must be under 500MB',
  lostConnection: 'Lost connection while checking video status. Please refresh.',
};

/** Lesson uploads go to the video service from the creator's machine, where a refused origin is the usual cause. */
export const LESSON_VIDEO_TEXTS: VideoUploadTexts = {
  ...POST_VIDEO_TEXTS,
  network: 'Upload failed — network error (check browser console for CORS)',
};

/**
 * One record's video: choosing a file, the PUT straight to the video service, the processing
 * wait and a reset. Errors go to `error` for the page to show; the upload and the polling stop
 * with `destroy`.
 */
export class VideoUploadFlow {
  readonly status = signal<number>(VideoState.None);
  readonly uploading = signal(false);
  readonly progress = signal(0);
  readonly playbackId = signal<string | null>(null);
  readonly duration = signal<number | null>(null);
  readonly thumbnailUrl = signal<string | null>(null);
  readonly error = signal('');

  private readonly poller: VideoStatusPoller;
  private readonly upload: DirectVideoUpload;
  private operations: VideoOperations | null = null;
  /** Bumped by every reset, so the steps of an upload that was given up stop where they are. */
  private attempt = 0;

  constructor(
    policy: PollerPolicy,
    private readonly texts: VideoUploadTexts,
    createUpload: () => DirectVideoUpload = () => new DirectVideoUpload(),
  ) {
    this.poller = new VideoStatusPoller(policy);
    this.upload = createUpload();
  }

  /** The operations of the record now edited (after a new record got its id, too). */
  bind(operations: VideoOperations): void {
    this.operations = operations;
  }

  /** Takes a loaded record's video; one still processing is watched. */
  load(record: VideoRecord): void {
    this.apply(record);
    if (this.status() === VideoState.Processing) this.startPolling();
  }

  /** A file is taken only when it is a video within the limit; null when taken, else the text to show. */
  accept(file: File): string | null | 'ignored' {
    if (!file.type.startsWith('video/')) return 'ignored';
    if (file.size > VIDEO_MAX_BYTES) return this.texts.tooLarge;
    return null;
  }

  /** Uploads a file already accepted; the record must be bound. */
  async start(file: File): Promise<void> {
    const operations = this.operations;
    if (!operations || this.uploading()) return;
    const attempt = ++this.attempt;
    this.error.set('');
    this.uploading.set(true);
    this.progress.set(0);
    this.status.set(VideoState.AwaitingUpload);
    const address = await operations.uploadUrl();
    if (attempt !== this.attempt) return;
    if (!address.ok) {
      this.error.set(address.message);
      this.uploading.set(false);
      this.status.set(VideoState.None);
      return;
    }
    const outcome = await this.upload.put(address.url, file, (percent) => {
      if (attempt === this.attempt) this.progress.set(percent);
    });
    if (attempt !== this.attempt) return;
    this.uploading.set(false);
    switch (outcome.kind) {
      case 'done':
        this.status.set(VideoState.Processing);
        operations.markComplete();
        this.startPolling();
        break;
      case 'refused':
        this.error.set(`Upload failed (status ${outcome.status})`);
        this.status.set(VideoState.Failed);
        break;
      case 'network':
        this.error.set(this.texts.network ?? 'Upload failed — network error');
        this.status.set(VideoState.Failed);
        break;
      case 'aborted':
        break;
    }
  }

  /** Back to no video: the upload and polling stop, and the platform forgets the old one. */
  reset(recordHasId: boolean): void {
    this.attempt++;
    this.poller.stop();
    this.upload.abort();
    this.status.set(VideoState.None);
    this.playbackId.set(null);
    this.duration.set(null);
    this.thumbnailUrl.set(null);
    this.uploading.set(false);
    this.progress.set(0);
    if (recordHasId) this.operations?.resetStatus();
  }

  destroy(): void {
    this.attempt++;
    this.poller.stop();
    this.upload.abort();
  }

  private startPolling(): void {
    const operations = this.operations;
    if (!operations) return;
    const attempt = this.attempt;
    this.poller.start(
      async () => {
        const record = await operations.readStatus();
        if (attempt !== this.attempt) return 'finished';
        if (!record) {
          console.error('[Video] a status check failed');
          return 'failed';
        }
        this.apply(record);
        const status = this.status();
        return status === VideoState.Ready || status === VideoState.Failed ? 'finished' : 'waiting';
      },
      () => this.error.set(this.texts.lostConnection),
    );
  }

  private apply(record: VideoRecord): void {
    this.status.set(typeof record.videoStatus === 'number' ? record.videoStatus : VideoState.None);
    this.playbackId.set(record.muxPlaybackId || null);
    this.duration.set(typeof record.videoDuration === 'number' ? record.videoDuration : null);
    this.thumbnailUrl.set(record.videoThumbnailUrl || null);
  }
}
