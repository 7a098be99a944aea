import { VideoStateRecords } from '../video-service/video-state-records.js';
import type { PostStore } from './post-store.js';

export const postVideoKind = 'post';

/** Cover videos of posts as the video service moves them on. */
export class PostVideos extends VideoStateRecords {
  constructor(posts: PostStore) {
    super({
      statusOf: (postId) => posts.findById(postId)?.video_status,
      setState: (postId, status, playbackId, durationSeconds) => posts.setVideoState(postId, status, playbackId, durationSeconds),
    });
  }
}
