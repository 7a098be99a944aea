import { VideoStatus } from '../video-service/video-service-stand-in.js';
import type { PodcastEpisodeStore } from './podcast-episode-store.js';

/**
 * Stands in for the platform's audio processing: an episode whose sound arrived is processing and,
 * after the video service stand-in's delay, ready. A reset or a newer upload drops the pending result.
 */
export class PodcastAudioProcessing {
  private readonly pending = new Map<string, NodeJS.Timeout>();

  constructor(
    private readonly episodes: PodcastEpisodeStore,
    private readonly processingMs: number,
  ) {}

  start(episodeId: string, audioUrl: string): void {
    this.cancel(episodeId);
    this.episodes.setAudio(episodeId, VideoStatus.Processing, audioUrl);
    const timer = setTimeout(() => {
      this.pending.delete(episodeId);
      this.episodes.markAudioReady(episodeId);
    }, this.processingMs);
    timer.unref();
    this.pending.set(episodeId, timer);
  }

  cancel(episodeId: string): void {
    const timer = this.pending.get(episodeId);
    if (timer) clearTimeout(timer);
    this.pending.delete(episodeId);
  }

  close(): void {
    for (const timer of this.pending.values()) clearTimeout(timer);
    this.pending.clear();
  }
}
