import { Injectable } from '@angular/core';
import { Observable } from 'rxjs';
import { pathSegment, PlatformApi } from '../../core/api/platform-api';
import { queryParams } from '../../core/api/query-params';
import { CategoryViewAnswer, PodcastCategoryViewAnswer, PodcastFeedInfoAnswer } from './media-library-records';
import {
  AlbumViewAnswer,
  BookmarkedVideosAnswer,
  MemberFileFoldersAnswer,
  MemberFolderFilesAnswer,
  PodcastEpisodeViewAnswer,
  VideoBookmarkAnswer,
  VideoCommentAnswer,
  VideoCommentsAnswer,
  VideoLikeAnswer,
  VideoViewAnswer,
} from './media-view-records';

/** A community's media libraries as members see them: videos, podcasts, albums, member files, private podcast feeds. */
@Injectable({ providedIn: 'root' })
export class MediaLibraryApi extends PlatformApi {
  getCategoryView(communityId: string, categoryId: string): Observable<CategoryViewAnswer> {
    return this.get<CategoryViewAnswer>(`/community/${pathSegment(communityId)}/video-library/${pathSegment(categoryId)}/view`);
  }

  getPodcastCategoryView(communityId: string, categoryId: string): Observable<PodcastCategoryViewAnswer> {
    return this.get<PodcastCategoryViewAnswer>(`/community/${pathSegment(communityId)}/podcast-library/${pathSegment(categoryId)}/view`);
  }

  getPodcastFeedToken(communityId: string): Observable<PodcastFeedInfoAnswer> {
    return this.get<PodcastFeedInfoAnswer>(`/community/${pathSegment(communityId)}/podcast-library/feed-token`);
  }

  /** The old feed addresses stop working; the answer carries the new ones. */
  regeneratePodcastFeedToken(communityId: string): Observable<PodcastFeedInfoAnswer> {
    return this.post<PodcastFeedInfoAnswer>(`/community/${pathSegment(communityId)}/podcast-library/feed-token/regenerate`);
  }

  getVideoView(communityId: string, videoId: string): Observable<VideoViewAnswer> {
    return this.get<VideoViewAnswer>(`${videos(communityId)}/videos/${pathSegment(videoId)}/view`);
  }

  getVideoComments(communityId: string, videoId: string, page = 1, pageSize = 20): Observable<VideoCommentsAnswer> {
    return this.get<VideoCommentsAnswer>(`${videos(communityId)}/videos/${pathSegment(videoId)}/comments`, { params: queryParams({ page, pageSize }) });
  }

  createVideoComment(communityId: string, videoId: string, content: string): Observable<VideoCommentAnswer> {
    return this.post<VideoCommentAnswer>(`${videos(communityId)}/videos/${pathSegment(videoId)}/comments`, { content });
  }

  deleteVideoComment(communityId: string, commentId: string): Observable<VideoCommentAnswer> {
    return this.remove<VideoCommentAnswer>(`${videos(communityId)}/comments/${pathSegment(commentId)}`);
  }

  toggleVideoLike(communityId: string, videoId: string): Observable<VideoLikeAnswer> {
    return this.post<VideoLikeAnswer>(`${videos(communityId)}/videos/${pathSegment(videoId)}/like`);
  }

  toggleVideoBookmark(communityId: string, videoId: string): Observable<VideoBookmarkAnswer> {
    return this.post<VideoBookmarkAnswer>(`${videos(communityId)}/videos/${pathSegment(videoId)}/bookmark`);
  }

  /** Positions as the player reports them, fractions kept. */
  updateVideoProgress(communityId: string, videoId: string, progressSeconds: number, durationSeconds: number): Observable<unknown> {
    return this.post<unknown>(`${videos(communityId)}/videos/${pathSegment(videoId)}/progress`, { progressSeconds, durationSeconds });
  }

  getBookmarkedVideos(communityId: string): Observable<BookmarkedVideosAnswer> {
    return this.get<BookmarkedVideosAnswer>(`${videos(communityId)}/bookmarks`);
  }

  getPodcastEpisodeView(communityId: string, episodeId: string): Observable<PodcastEpisodeViewAnswer> {
    return this.get<PodcastEpisodeViewAnswer>(`/community/${pathSegment(communityId)}/podcast-library/episodes/${pathSegment(episodeId)}/view`);
  }

  getAlbumView(communityId: string, albumId: string): Observable<AlbumViewAnswer> {
    return this.get<AlbumViewAnswer>(`/community/${pathSegment(communityId)}/photo-albums/${pathSegment(albumId)}/view`);
  }

  getMemberFileFolders(communityId: string): Observable<MemberFileFoldersAnswer> {
    return this.get<MemberFileFoldersAnswer>(`/community/${pathSegment(communityId)}/files/member/folders`);
  }

  getMemberFolderFiles(communityId: string, folderId: string): Observable<MemberFolderFilesAnswer> {
    return this.get<MemberFolderFilesAnswer>(`/community/${pathSegment(communityId)}/files/member/folders/${pathSegment(folderId)}/files`);
  }
}

function videos(communityId: string): string {
  return `/community/${pathSegment(communityId)}/video-library`;
}
