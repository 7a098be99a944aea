import { ResultEnvelope } from '../../core/records/result-envelope';

/** The fields every media collection shares: a video category, a podcast, an album or a folder. */
export interface MediaCollection {
  id: string;
  name: string;
  description?: string | null;
  isFree: boolean;
  planIds?: string[] | null;
  oneTimePurchasePrice?: number | null;
}

/** What a collection form writes; `description` is left out when empty. */
export interface CollectionBody {
  name: string;
  description?: string;
  isFree: boolean;
  planIds: string[];
  oneTimePurchasePrice: number | null;
}

export interface VideoCategoryFeatures {
  commentsEnabled?: boolean;
  likesEnabled?: boolean;
  viewCountEnabled?: boolean;
  bookmarksEnabled?: boolean;
  shareEnabled?: boolean;
}

export interface VideoCategory extends MediaCollection, VideoCategoryFeatures {
  videoCount?: number | null;
}

export type VideoCategoryBody = CollectionBody & Required<VideoCategoryFeatures>;

export interface PodcastFeedFields {
  author?: string | null;
  language?: string | null;
  itunesCategory?: string | null;
  isExplicit?: boolean | null;
}

export interface PodcastCategory extends MediaCollection, PodcastFeedFields {
  episodeCount?: number | null;
  coverImageUrl?: string | null;
}

export interface PodcastCategoryBody extends CollectionBody {
  author?: string;
  language?: string;
  itunesCategory?: string;
  isExplicit: boolean;
}

export interface PhotoAlbum extends MediaCollection {
  photoCount?: number | null;
}

export interface FileFolder extends MediaCollection {
  fileCount?: number | null;
}

export interface VideoItem {
  id: string;
  title: string;
  description?: string | null;
  thumbnailUrl?: string | null;
  videoStatus?: number | null;
  videoDuration?: number | null;
  createdAt?: string | null;
}

export interface VideoItemBody {
  title?: string;
  description?: string;
}

export type EpisodeType = 'full' | 'trailer' | 'bonus';

export interface PodcastEpisode {
  id: string;
  title: string;
  description?: string | null;
  coverImageUrl?: string | null;
  audioStatus?: number | null;
  audioDuration?: number | null;
  publishedAt?: string | null;
  seasonNumber?: number | null;
  episodeNumber?: number | null;
  episodeType?: EpisodeType | string | null;
  createdAt?: string | null;
}

export interface PodcastEpisodeBody {
  title?: string;
  description?: string;
  publishedAt?: string;
  seasonNumber?: number;
  episodeNumber?: number;
  episodeType?: string;
}

export interface AlbumPhoto {
  id: string;
  title?: string | null;
  description?: string | null;
  fileName: string;
  fileUrl: string;
  fileSize?: number | null;
}

export interface AlbumPhotoBody {
  title?: string;
  description?: string;
}

export interface FolderFile {
  id: string;
  fileName: string;
  fileUrl: string;
  fileSize?: number | null;
  contentType?: string | null;
  uploadedByName?: string | null;
  createdAt?: string | null;
}

export interface VideoCategoriesAnswer extends ResultEnvelope {
  categories?: VideoCategory[] | null;
}
export interface VideoCategoryAnswer extends ResultEnvelope {
  category?: VideoCategory | null;
}
export interface VideoItemsAnswer extends ResultEnvelope {
  videos?: VideoItem[] | null;
}
export interface VideoItemAnswer extends ResultEnvelope {
  video?: { id: string } | null;
}
export interface VideoUploadUrlAnswer extends ResultEnvelope {
  uploadUrl?: string | null;
}
export interface PodcastCategoriesAnswer extends ResultEnvelope {
  categories?: PodcastCategory[] | null;
}
export interface PodcastCategoryAnswer extends ResultEnvelope {
  category?: PodcastCategory | null;
}
export interface PodcastEpisodesAnswer extends ResultEnvelope {
  episodes?: PodcastEpisode[] | null;
}
export interface PodcastEpisodeAnswer extends ResultEnvelope {
  episode?: PodcastEpisode | null;
}
export interface PhotoAlbumsAnswer extends ResultEnvelope {
  albums?: PhotoAlbum[] | null;
}
export interface PhotoAlbumAnswer extends ResultEnvelope {
  album?: PhotoAlbum | null;
}
export interface AlbumPhotosAnswer extends ResultEnvelope {
  photos?: AlbumPhoto[] | null;
}
export interface FileFoldersAnswer extends ResultEnvelope {
  folders?: FileFolder[] | null;
}
export interface FileFolderAnswer extends ResultEnvelope {
  folder?: FileFolder | null;
}
export interface FolderFilesAnswer extends ResultEnvelope {
  files?: FolderFile[] | null;
}
