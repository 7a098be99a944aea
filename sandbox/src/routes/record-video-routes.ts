import { conflict } from '../http/api-error.js';
import type { AuthedRouteContext, Router } from '../http/router.js';
import { VideoStatus, type VideoServiceStandIn } from '../video-service/video-service-stand-in.js';

/** A record with one video, found (and its access checked) from a route's context. */
export interface VideoRecordRoutes {
  /** the record's path, e.g. /community/:communityId/posts/:postId */
  base: string;
  kind: string;
  recordOf(ctx: AuthedRouteContext): { id: string; video_status: number };
  setState(recordId: string, status: number, playbackId: string | null, durationSeconds: number | null): void;
  /** when set, no new upload address while the record's file is processing (409 with this answer) */
  busyProcessing?: string;
}

/** The direct-upload routes of a record's video: a fresh upload address, the client's notice and a reset. */
export function addRecordVideoRoutes(router: Router, videoService: VideoServiceStandIn, { base, kind, recordOf, setState, busyProcessing }: VideoRecordRoutes): void {
  // A new address replaces any earlier one, and an earlier file still processing is dropped.
  router.addAuthed('POST', `${base}/upload-url`, (ctx) => {
    const record = recordOf(ctx);
    if (busyProcessing !== undefined && record.video_status === VideoStatus.Processing) throw conflict(busyProcessing);
    videoService.resetRecord(kind, record.id);
    setState(record.id, VideoStatus.WaitingForUpload, null, null);
    return { success: true, uploadUrl: videoService.issueUploadUrl(kind, record.id) };
  });

  // The video service learns of the finished upload itself; the client's notice changes nothing.
  router.addAuthed('POST', `${base}/upload-complete`, (ctx) => ({ success: true, videoStatus: recordOf(ctx).video_status }));

  router.addAuthed('POST', `${base}/reset-video`, (ctx) => {
    const record = recordOf(ctx);
    videoService.resetRecord(kind, record.id);
    setState(record.id, VideoStatus.None, null, null);
    return { success: true, videoStatus: VideoStatus.None };
  });
}
