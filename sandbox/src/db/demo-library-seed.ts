import type { DemoSocialContext } from './demo-social-seed.js';
import { demoContent, demoEpisodeId, demoVideoId } from './demo-ids.js';
import { PodcastEpisodeStore } from '../library/podcast-episode-store.js';
import { VideoLibraryStore } from '../library/video-library-store.js';

interface DemoVideo {
  title: string;
  description: string;
  seconds: number;
  playbackId: string;
  thumbnail?: string;
}

interface DemoEpisode {
  title: string;
  description: string;
  seconds: number;
  daysAgo: number;
  cover?: string;
}

/** Videos per category in list order; their ids count up from 1 in this order (demoVideoId). */
const videos: [categoryId: string, DemoVideo[]][] = [
  [
    demoContent.marketReplays,
    [
      { title: 'Replay: The Year Ahead', description: 'Where rates, earnings and valuations stand.', seconds: 3725, playbackId: 'NwDemoReplay01', thumbnail: 'market-chart.svg' },
      { title: 'Replay: Earnings Season Live', description: 'Reading the big reports as they came out.', seconds: 2710, playbackId: 'NwDemoReplay02', thumbnail: 'market-chart.svg' },
      { title: 'Replay: Building a Dividend Ladder', description: 'Income that arrives every month.', seconds: 1800, playbackId: 'NwDemoReplay03' },
      { title: 'Replay: Index Fund Q&A', description: 'Your questions on costs, tracking and taxes.', seconds: 905, playbackId: 'NwDemoReplay04' },
    ],
  ],
  [
    demoContent.trailTechnique,
    [
      { title: 'Power Hiking the Steep Bits', description: 'Hands on knees, short steps.', seconds: 59, playbackId: 'NwDemoTrail01', thumbnail: 'ridge-30k.svg' },
      { title: 'Downhill Footwork', description: 'Quick feet, eyes three steps ahead.', seconds: 125, playbackId: 'NwDemoTrail02' },
      { title: 'The Ridge Loop, Narrated', description: 'The whole club loop with Nora.', seconds: 3599, playbackId: 'NwDemoTrail03', thumbnail: 'ridge-30k.svg' },
    ],
  ],
];

/** Episodes per show, newest first; their ids count up from 1 in this order (demoEpisodeId). */
const episodes: [categoryId: string, DemoEpisode[]][] = [
  [
    demoContent.mindsOnMarkets,
    [
      { title: 'Ep. 3: Rates, Explained', description: 'What the central bank does and why it matters to you.', seconds: 1845, daysAgo: 3 },
      { title: 'Ep. 2: Why Index Funds Win', description: 'Costs, diversification and patience.', seconds: 2410, daysAgo: 10 },
      { title: 'Ep. 1: Welcome to Minds on Markets', description: 'Who we are and what the show is about.', seconds: 930, daysAgo: 17, cover: 'market-chart.svg' },
    ],
  ],
  [
    demoContent.trailTalk,
    [
      { title: 'Fuelling for the Long Haul', description: 'Gels, real food and how often.', seconds: 1520, daysAgo: 4 },
      { title: 'Choosing Your First Trail Race', description: 'Distance, climbing and cut-off times.', seconds: 1985, daysAgo: 11 },
    ],
  ],
  [
    demoContent.membersLongRuns,
    [
      { title: 'Long Run #2: The Ridge Loop', description: 'Ninety minutes of company on the ridge.', seconds: 5400, daysAgo: 6 },
      { title: 'Long Run #1: River Path', description: 'An easy hour by the water.', seconds: 3600, daysAgo: 13 },
    ],
  ],
];

/** The videos of the demo video categories and the episodes of the demo podcast shows. */
export function seedDemoLibraries({ db, hoursFromNow, mediaBaseUrl }: DemoSocialContext): void {
  const videoStore = new VideoLibraryStore(db);
  const episodeStore = new PodcastEpisodeStore(db);
  const media = (file: string | undefined) => (file ? `${mediaBaseUrl}/${file}` : null);
  let videoNumber = 0;
  for (const [categoryId, list] of videos) {
    for (const video of list) {
      videoStore.insert({
        id: demoVideoId(++videoNumber),
        categoryId,
        title: video.title,
        description: video.description,
        thumbnailUrl: media(video.thumbnail),
        muxPlaybackId: video.playbackId,
        durationSeconds: video.seconds,
      });
    }
  }
  let episodeNumber = 0;
  for (const [categoryId, list] of episodes) {
    for (const episode of list) {
      episodeStore.insert({
        id: demoEpisodeId(++episodeNumber),
        categoryId,
        title: episode.title,
        description: episode.description,
        coverImageUrl: media(episode.cover),
        durationSeconds: episode.seconds,
        publishedAt: hoursFromNow(-24 * episode.daysAgo),
      });
    }
  }
}
