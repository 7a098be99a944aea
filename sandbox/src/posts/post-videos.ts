import { VideoStatus, type VideoRecordKind } from '../video-service/video-service-stand-in.js';
import type { PostStore } from './post-store.js';

export const postVideoKind = 'post';

/** Cover videos of posts as the video service moves them on. */
export class PostVideos implements VideoRecordKind {
  constructor(private readonly posts: PostStore) {}

  statusChanged(postId: string, status: number, playbackId: string | null, durationSeconds: number | null = null): boolean {
    const post = this.posts.findById(postId);
    // A post whose video was reset waits for nothing: a late report about the old file is dropped.
    if (!post || post.video_status === VideoStatus.None) return false;
    const ready = status === VideoStatus.Ready;
    this.posts.setVideoState(post.id, status, ready ? playbackId : null, ready ? durationSeconds : null);
    return true;
  }
}
