import { statSync } from 'node:fs';
import { fileURLToPath } from 'node:url';
import type { DemoSocialContext } from './demo-social-seed.js';
import {
  demoAlbumPhotoId,
  demoContent,
  demoEpisodeId,
  demoEpisodes,
  demoFolderFileId,
  demoFolderFiles,
  demoMediaPath,
  demoPlaybackIds,
  demoVideoComments,
  demoVideos,
} from './demo-ids.js';
import { AlbumPhotoStore } from '../library/album-photo-store.js';
import { FolderFileStore } from '../library/folder-file-store.js';
import { VideoCommentStore } from '../library/video-comment-store.js';
import { demoToneFile, generatedFileSize, generatedMediaPath } from '../media/generated-media.js';

const committedMedia = (file: string) => fileURLToPath(new URL(`../../../demo-media/${file}`, import.meta.url));

interface DemoFile {
  id: string;
  folderId: string;
  fileName: string;
  contentType: string;
  /** a file the sandbox generates, or a picture of demo-media */
  generated?: string;
  picture?: string;
  uploader?: string;
  daysAgo: number;
}

const files: DemoFile[] = [
  { id: demoFolderFiles.allocationChart, folderId: demoContent.spreadsheets, fileName: 'Allocation Chart.svg', contentType: 'image/svg+xml', picture: 'market-chart.svg', uploader: 'creator', daysAgo: 1 },
  { id: demoFolderFiles.indexFundGuide, folderId: demoContent.spreadsheets, fileName: 'Index Fund Guide.pdf', contentType: 'application/pdf', generated: 'index-fund-guide.pdf', uploader: 'creator', daysAgo: 2 },
  { id: demoFolderFiles.replayClip, folderId: demoContent.spreadsheets, fileName: 'Replay Clip.mp4', contentType: 'video/mp4', generated: 'replay-clip.mp4', uploader: 'creator', daysAgo: 3 },
  { id: demoFolderFiles.marketMinute, folderId: demoContent.spreadsheets, fileName: 'Market Minute.wav', contentType: 'audio/wav', generated: demoToneFile, uploader: 'creator', daysAgo: 4 },
  { id: demoFolderFiles.trackerBundle, folderId: demoContent.spreadsheets, fileName: 'Tracker Bundle.zip', contentType: 'application/zip', generated: 'tracker-bundle.zip', uploader: 'creator', daysAgo: 5 },
  { id: demoFolderFiles.portfolioTracker, folderId: demoContent.spreadsheets, fileName: 'Portfolio Tracker.csv', contentType: 'text/csv', generated: 'portfolio-tracker.csv', uploader: 'creator', daysAgo: 6 },
  {
    id: demoFolderFiles.dividendChecklist,
    folderId: demoContent.spreadsheets,
    fileName: 'Dividend Checklist.odt',
    contentType: 'application/vnd.oasis.opendocument.text',
    generated: 'dividend-checklist.odt',
    uploader: 'creator',
    daysAgo: 7,
  },
  {
    id: demoFolderFiles.holdingsWorkbook,
    folderId: demoContent.spreadsheets,
    fileName: 'Holdings Workbook.xlsx',
    contentType: 'application/vnd.openxmlformats-officedocument.spreadsheetml.sheet',
    generated: 'holdings-workbook.xlsx',
    uploader: 'creator',
    daysAgo: 7.5,
  },
  { id: demoFolderFiles.notes, folderId: demoContent.spreadsheets, fileName: 'Notes.txt', contentType: 'text/plain', generated: 'notes.txt', daysAgo: 8 },
  { id: demoFolderFiles.screenerSettings, folderId: demoContent.spreadsheets, fileName: 'Screener Settings.json', contentType: 'application/json', generated: 'screener-settings.json', uploader: 'creator', daysAgo: 9 },
  { id: demoFolderFileId(10), folderId: demoContent.routeMaps, fileName: 'Ridge Loop.gpx', contentType: 'application/gpx+xml', generated: 'ridge-loop.gpx', uploader: 'nora', daysAgo: 2 },
  { id: demoFolderFileId(11), folderId: demoContent.routeMaps, fileName: 'Ridge 30K Map.svg', contentType: 'image/svg+xml', picture: 'ridge-30k.svg', uploader: 'nora', daysAgo: 3 },
  { id: demoFolderFileId(12), folderId: demoContent.routeMaps, fileName: 'Splits <b>2024</b> / draft.csv', contentType: 'text/csv', generated: 'portfolio-tracker.csv', uploader: 'creator', daysAgo: 4 },
  { id: demoFolderFileId(13), folderId: demoContent.membersDocuments, fileName: "Members' Training Log.pdf", contentType: 'application/pdf', generated: 'members-training-log.pdf', uploader: 'nora', daysAgo: 1 },
];

/** Photos per album in order: the picture of demo-media, and the title and description when there are any. */
const photos: [albumId: string, [picture: string, title?: string, description?: string][]][] = [
  [
    demoContent.springMeetup,
    [
      ['meetup-1.svg', 'Trailhead start'],
      ['meetup-2.svg', 'Group photo', 'Twenty-two of us made it to the top.'],
      ['meetup-3.svg'],
      ['meetup-4.svg', 'Sunset on the ridge'],
      ['ridge-30k.svg'],
    ],
  ],
  [demoContent.raceDayGallery, [['race-day-1.svg', 'Finish line'], ['ridge-30k.svg', 'The ridge at kilometre 18'], ['meetup-2.svg']]],
];

/**
 * What members find in the demo media: Market Replays' views, switches, likes and comments; the
 * audio of the podcast episodes; the photos of the albums; the files of the folders.
 */
export function seedDemoMedia({ db, personId, hoursFromNow, mediaBaseUrl }: DemoSocialContext): void {
  const publicUrl = mediaBaseUrl.slice(0, -demoMediaPath.length);
  const generatedUrl = (name: string) => `${publicUrl}${generatedMediaPath}/${name}`;
  const toneUrl = generatedUrl(demoToneFile);

  const setVideo = db.prepare('UPDATE library_videos SET view_count = ?, comments_enabled = ? WHERE id = ?');
  setVideo.run(9500, 1, demoVideos.yearAhead);
  setVideo.run(1240, 1, demoVideos.earningsSeason);
  setVideo.run(310, 0, demoVideos.dividendLadder);
  db.prepare('UPDATE library_videos SET mux_playback_id = NULL WHERE id = ?').run(demoVideos.indexFundQa);
  const like = db.prepare('INSERT INTO video_likes (video_id, user_id, liked_at) VALUES (?, ?, ?)');
  like.run(demoVideos.yearAhead, personId('sam'), hoursFromNow(-30));
  like.run(demoVideos.yearAhead, personId('leo'), hoursFromNow(-6));
  const comments = new VideoCommentStore(db);
  comments.insert({ id: demoVideoComments.yearAheadBySam, videoId: demoVideos.yearAhead, authorId: personId('sam'), content: 'The rates section alone was worth it. Rewatched twice.', createdAt: hoursFromNow(-29) });
  comments.insert({ id: demoVideoComments.yearAheadByLeo, videoId: demoVideos.yearAhead, authorId: personId('leo'), content: 'Could you share the valuation slide as a file?', createdAt: hoursFromNow(-5) });
  comments.insert({ id: demoVideoComments.earningsByCaleb, videoId: demoVideos.earningsSeason, authorId: personId('creator'), content: 'Timestamps for each report are in the description of the next replay.', createdAt: hoursFromNow(-12) });

  // Minds on Markets: one episode with audio, one with only a playback id, one with neither; the other shows all have audio.
  db.prepare('UPDATE podcast_episodes SET audio_url = ? WHERE id = ?').run(toneUrl, demoEpisodes.ratesExplained);
  db.prepare('UPDATE podcast_episodes SET mux_playback_id = ? WHERE id = ?').run(demoPlaybackIds.episodeRendition, demoEpisodes.indexFundsWin);
  for (let n = 4; n <= 7; n++) db.prepare('UPDATE podcast_episodes SET audio_url = ? WHERE id = ?').run(toneUrl, demoEpisodeId(n));

  const photoStore = new AlbumPhotoStore(db);
  let photoNumber = 0;
  for (const [albumId, list] of photos) {
    for (const [picture, title, description] of list) {
      photoStore.insert({ id: demoAlbumPhotoId(++photoNumber), albumId, fileUrl: `${mediaBaseUrl}/${picture}`, fileName: picture, title, description });
    }
  }

  const fileStore = new FolderFileStore(db);
  for (const file of files) {
    const fileUrl = file.generated ? generatedUrl(file.generated) : `${mediaBaseUrl}/${file.picture}`;
    const fileSize = file.generated ? generatedFileSize(file.generated) : statSync(committedMedia(file.picture!)).size;
    fileStore.insert({
      id: file.id,
      folderId: file.folderId,
      fileName: file.fileName,
      fileUrl,
      fileSize,
      contentType: file.contentType,
      uploadedBy: file.uploader ? personId(file.uploader) : null,
      createdAt: hoursFromNow(-24 * file.daysAgo),
    });
  }
}
