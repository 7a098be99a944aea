import { VideoStateRecords } from '../video-service/video-state-records.js';
import type { WelcomePageStore } from './welcome-page-store.js';

export const welcomePageVideoKind = 'welcome-page';

/** Welcome pages' videos as the video service moves them on. */
export class WelcomePageVideos extends VideoStateRecords {
  constructor(pages: WelcomePageStore) {
    super({
      statusOf: (pageId) => pages.findById(pageId)?.video_status,
      setState: (pageId, status, playbackId, durationSeconds) => pages.setVideoState(pageId, status, playbackId, durationSeconds),
    });
  }
}
