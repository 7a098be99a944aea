import { ResultEnvelope } from '../../core/records/result-envelope';
import { PostComment } from '../social/post-records';

/** A video of "Up Next". */
export interface RelatedVideo {
  id: string;
  title: string;
  thumbnailUrl?: string | null;
  /** seconds */
  videoDuration?: number | null;
  /** How much of it the user has watched, 0–100. */
  progressPercent?: number | null;
  categoryName?: string | null;
  viewCount?: number | null;
}

/** A video as its own page shows it (`video` of `getVideoView`). */
export interface VideoView {
  id: string;
  title: string;
  /** plain text */
  description?: string | null;
  /** Without it the video is not playable yet. */
  muxPlaybackId?: string | null;
  categoryName?: string | null;
  /** seconds */
  videoDuration?: number | null;
  viewCount?: number | null;
  likeCount?: number | null;
  commentCount?: number | null;
  isLikedByCurrentUser?: boolean | null;
  isBookmarkedByCurrentUser?: boolean | null;
  likesEnabled?: boolean | null;
  /** The next three are on when missing. */
  viewCountEnabled?: boolean | null;
  bookmarksEnabled?: boolean | null;
  shareEnabled?: boolean | null;
  commentsEnabled?: boolean | null;
  /** Members may comment. */
  isMember?: boolean | null;
  /** The user's role in the community by name ("Owner", "Admin", ...). */
  userRole?: string | null;
  comments?: PostComment[] | null;
  relatedVideos?: RelatedVideo[] | null;
}

export interface VideoViewAnswer extends ResultEnvelope {
  video?: VideoView | null;
}

export interface VideoCommentsAnswer extends ResultEnvelope {
  comments?: PostComment[] | null;
}

export interface VideoCommentAnswer extends ResultEnvelope {
  comment?: PostComment | null;
}

export interface VideoLikeAnswer extends ResultEnvelope {
  isLiked?: boolean | null;
  likeCount?: number | null;
}

export interface VideoBookmarkAnswer extends ResultEnvelope {
  isBookmarked?: boolean | null;
}

export interface BookmarkedVideosAnswer extends ResultEnvelope {
  videos?: RelatedVideo[] | null;
}

/** A podcast episode as its own page plays it (`episode` of `getPodcastEpisodeView`). */
export interface PodcastEpisodeView {
  id: string;
  title: string;
  description?: string | null;
  coverImageUrl?: string | null;
  categoryCoverImageUrl?: string | null;
  audioUrl?: string | null;
  muxPlaybackId?: string | null;
}

export interface PodcastEpisodeViewAnswer extends ResultEnvelope {
  episode?: PodcastEpisodeView | null;
}

export interface AlbumPhoto {
  fileUrl: string;
  fileName: string;
  title?: string | null;
  description?: string | null;
}

/** A photo album (`album` of `getAlbumView`). */
export interface AlbumView {
  name: string;
  description?: string | null;
  photos: AlbumPhoto[];
}

export interface AlbumViewAnswer extends ResultEnvelope {
  album?: (Omit<AlbumView, 'photos'> & { photos?: AlbumPhoto[] | null }) | null;
}

export interface MemberFileFolder {
  id: string;
  name: string;
  fileCount: number;
}

export interface MemberFile {
  fileName: string;
  fileUrl: string;
  /** bytes */
  fileSize: number;
  contentType: string;
  createdAt: string;
  uploadedByName?: string | null;
}

export interface MemberFileFoldersAnswer extends ResultEnvelope {
  folders?: MemberFileFolder[] | null;
}

export interface MemberFolderFilesAnswer extends ResultEnvelope {
  files?: MemberFile[] | null;
}

/** The answer's album with its photo list present (missing = empty). */
export function readAlbum(album: NonNullable<AlbumViewAnswer['album']>): AlbumView {
  return { ...album, photos: Array.isArray(album.photos) ? album.photos : [] };
}
