import { VideoStateRecords } from '../video-service/video-state-records.js';
import type { VideoLibraryStore } from './video-library-store.js';

export const libraryVideoKind = 'library-video';

/** Library videos as the video service moves them on. */
export class LibraryVideos extends VideoStateRecords {
  constructor(videos: VideoLibraryStore) {
    super({
      statusOf: (videoId) => videos.findById(videoId)?.video_status,
      setState: (videoId, status, playbackId, durationSeconds) => videos.setVideoState(videoId, status, playbackId, durationSeconds),
    });
  }
}
