import { ContentKind } from '../communities/content-kind.js';
import { PlanContentAccess } from '../communities/plan-content-access.js';
import { PodcastEpisodeStore } from '../library/podcast-episode-store.js';
import { PodcastFeedSettingsStore } from '../library/podcast-feed-settings.js';
import { VideoLibraryStore } from '../library/video-library-store.js';
import { VideoStatus } from '../video-service/video-service-stand-in.js';
import { AlbumPhotoStore } from '../library/album-photo-store.js';
import { demoChartGalleryPhotos, demoCommunities, demoContent, demoEpisodes, demoPlans, demoVideos } from './demo-ids.js';
import type { DemoSocialContext } from './demo-social-seed.js';

/**
 * What the creator's library pages show beyond the member libraries: Market Replays opened by
 * Pro Investor with a video still processing and one whose upload failed, and Minds on Markets'
 * feed settings with a trailer and a bonus episode still waiting for its sound, and a photo album
 * of charts, so that each of Market Minds' library pages opens on something.
 */
export function seedDemoLibraryAdmin({ db, hoursFromNow, mediaBaseUrl }: DemoSocialContext): void {
  new PlanContentAccess(db).replace(demoCommunities.marketMinds, ContentKind.VideoCategory, demoContent.marketReplays, [demoPlans.proInvestor]);

  const videos = new VideoLibraryStore(db);
  videos.insert({
    id: demoVideos.optionsWeekProcessing,
    categoryId: demoContent.marketReplays,
    title: 'Replay: Options Week',
    description: 'Uploaded this morning.',
    videoStatus: VideoStatus.Processing,
  });
  videos.insert({ id: demoVideos.brokenUpload, categoryId: demoContent.marketReplays, title: 'Replay: Fed Day', videoStatus: VideoStatus.Failed });

  new PodcastFeedSettingsStore(db).save(demoContent.mindsOnMarkets, { author: 'Caleb Brooks', language: 'en', itunesCategory: 'Business', isExplicit: false });
  const episodes = new PodcastEpisodeStore(db);
  episodes.insert({
    id: demoEpisodes.trailer,
    categoryId: demoContent.mindsOnMarkets,
    title: 'Trailer: Minds on Markets',
    description: 'Two minutes on what the show covers.',
    durationSeconds: 120,
    publishedAt: hoursFromNow(-24 * 20),
    episodeType: 'trailer',
    seasonNumber: 1,
  });
  episodes.insert({
    id: demoEpisodes.bonusWithoutAudio,
    categoryId: demoContent.mindsOnMarkets,
    title: 'Bonus: Listener Questions',
    description: 'Recording soon.',
    publishedAt: hoursFromNow(24 * 2),
    episodeType: 'bonus',
    audioStatus: VideoStatus.None,
  });

  db.prepare('INSERT INTO community_content (id, community_id, kind, title, description, is_free, created_at) VALUES (?, ?, ?, ?, ?, 1, ?)').run(
    demoContent.chartGallery,
    demoCommunities.marketMinds,
    ContentKind.PhotoAlbum,
    'Chart Gallery',
    'The charts from this month\'s sessions.',
    hoursFromNow(-24 * 9),
  );
  const photos = new AlbumPhotoStore(db);
  const charts: [picture: string, title: string | null][] = [
    ['market-chart.svg', 'Rates against earnings'],
    ['market-chart.svg', null],
    ['training-plan.svg', 'The dividend ladder plan'],
  ];
  charts.forEach(([picture, title], index) =>
    photos.insert({ id: demoChartGalleryPhotos[index], albumId: demoContent.chartGallery, fileUrl: `${mediaBaseUrl}/${picture}`, fileName: picture, title }),
  );
}
