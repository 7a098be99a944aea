import { VideoStatus, type VideoRecordKind } from './video-service-stand-in.js';

/** Where a kind of record keeps the state of its one video. */
export interface VideoStateColumns {
  /** undefined when there is no such record (any more) */
  statusOf(recordId: string): number | undefined;
  setState(recordId: string, status: number, playbackId: string | null, durationSeconds: number | null): void;
}

/** Records with one video each (a post's cover video, a lesson's video) as the video service moves them on. */
export class VideoStateRecords implements VideoRecordKind {
  constructor(private readonly columns: VideoStateColumns) {}

  statusChanged(recordId: string, status: number, playbackId: string | null, durationSeconds: number | null = null): boolean {
    const current = this.columns.statusOf(recordId);
    // A record whose video was reset waits for nothing: a late report about the old file is dropped.
    if (current === undefined || current === VideoStatus.None) return false;
    const ready = status === VideoStatus.Ready;
    this.columns.setState(recordId, status, ready ? playbackId : null, ready ? durationSeconds : null);
    return true;
  }
}
