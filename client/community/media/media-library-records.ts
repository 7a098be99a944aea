import { ResultEnvelope } from '../../core/records/result-envelope';

/** One video of a library category as the category lists it. */
export interface CategoryVideo {
  id: string;
  title: string;
  thumbnailUrl?: string | null;
  /** seconds */
  videoDuration?: number | null;
}

/** A video library category with its videos (`category` of `getCategoryView`). */
export interface VideoCategoryView {
  id: string;
  name?: string;
  description?: string | null;
  videos: CategoryVideo[];
}

export interface PodcastEpisodeSummary {
  id: string;
  title: string;
  description?: string | null;
  coverImageUrl?: string | null;
  /** seconds */
  audioDuration?: number | null;
}

/** A podcast show with its episodes (`category` of `getPodcastCategoryView`). */
export interface PodcastCategoryView {
  id: string;
  name?: string;
  description?: string | null;
  coverImageUrl?: string | null;
  episodes: PodcastEpisodeSummary[];
}

/** The member's private feed of one show and the addresses that open it in podcast apps. */
export interface PodcastFeed {
  categoryId: string;
  feedUrl: string;
  applePodcastUrl?: string | null;
  overcastUrl?: string | null;
}

/** The answer of the feed-token operations. */
export interface PodcastFeedInfo extends ResultEnvelope {
  feeds: PodcastFeed[];
}

export interface CategoryViewAnswer extends ResultEnvelope {
  category?: (Omit<VideoCategoryView, 'videos'> & { videos?: CategoryVideo[] | null }) | null;
}

export interface PodcastCategoryViewAnswer extends ResultEnvelope {
  category?: (Omit<PodcastCategoryView, 'episodes'> & { episodes?: PodcastEpisodeSummary[] | null }) | null;
}

export interface PodcastFeedInfoAnswer extends ResultEnvelope {
  feeds?: PodcastFeed[] | null;
}

/** The answer's category with its video list present (missing = empty). */
export function readVideoCategory(category: NonNullable<CategoryViewAnswer['category']>): VideoCategoryView {
  return { ...category, videos: Array.isArray(category.videos) ? category.videos : [] };
}

export function readPodcastCategory(category: NonNullable<PodcastCategoryViewAnswer['category']>): PodcastCategoryView {
  return { ...category, episodes: Array.isArray(category.episodes) ? category.episodes : [] };
}

export function readPodcastFeedInfo(answer: PodcastFeedInfoAnswer): PodcastFeedInfo {
  return { success: answer.success, feeds: Array.isArray(answer.feeds) ? answer.feeds : [] };
}
