import { Injectable } from '@angular/core';
import { Observable } from 'rxjs';
import { pathSegment, PlatformApi } from '../../core/api/platform-api';
import { UploadEvent } from '../../core/api/upload-progress';
import { ResultEnvelope } from '../../core/records/result-envelope';
import {
  AlbumPhotoBody,
  AlbumPhotosAnswer,
  CollectionBody,
  FileFolderAnswer,
  FileFoldersAnswer,
  FolderFilesAnswer,
  PhotoAlbumAnswer,
  PhotoAlbumsAnswer,
  PodcastCategoriesAnswer,
  PodcastCategoryAnswer,
  PodcastCategoryBody,
  PodcastEpisodeAnswer,
  PodcastEpisodeBody,
  PodcastEpisodesAnswer,
  VideoCategoriesAnswer,
  VideoCategoryAnswer,
  VideoCategoryBody,
  VideoItemAnswer,
  VideoItemBody,
  VideoItemsAnswer,
  VideoUploadUrlAnswer,
} from './creator-media-records';

/** The administered community's media libraries: video categories, podcasts, photo albums and file folders. */
@Injectable({ providedIn: 'root' })
export class CreatorMediaApi extends PlatformApi {
  private base(communityId: string, rest: string): string {
    return `/community/${pathSegment(communityId)}/${rest}`;
  }

  // Video library
  getVideoCategories(communityId: string): Observable<VideoCategoriesAnswer> {
    return this.get(this.base(communityId, 'video-library'));
  }
  createVideoCategory(
    communityId: string,
    body: VideoCategoryBody,
  ): Observable<VideoCategoryAnswer> {
    return this.post(this.base(communityId, 'video-library'), body);
  }
  updateVideoCategory(
    communityId: string,
    categoryId: string,
    body: VideoCategoryBody,
  ): Observable<ResultEnvelope> {
    return this.put(this.base(communityId, `video-library/${pathSegment(categoryId)}`), body);
  }
  deleteVideoCategory(communityId: string, categoryId: string): Observable<ResultEnvelope> {
    return this.remove(this.base(communityId, `video-library/${pathSegment(categoryId)}`));
  }
  getVideoItems(communityId: string, categoryId: string): Observable<VideoItemsAnswer> {
    return this.get(this.base(communityId, `video-library/${pathSegment(categoryId)}/videos`));
  }
  createVideoItem(
    communityId: string,
    categoryId: string,
    body: VideoItemBody,
  ): Observable<VideoItemAnswer> {
    return this.post(
      this.base(communityId, `video-library/${pathSegment(categoryId)}/videos`),
      body,
    );
  }
  updateVideoItem(
    communityId: string,
    categoryId: string,
    videoId: string,
    body: VideoItemBody,
  ): Observable<ResultEnvelope> {
    return this.put(
      this.base(
        communityId,
        `video-library/${pathSegment(categoryId)}/videos/${pathSegment(videoId)}`,
      ),
      body,
    );
  }
  deleteVideoItem(communityId: string, videoId: string): Observable<ResultEnvelope> {
    return this.remove(this.base(communityId, `video-library/videos/${pathSegment(videoId)}`));
  }
  getVideoUploadUrl(communityId: string, videoId: string): Observable<VideoUploadUrlAnswer> {
    return this.post(
      this.base(communityId, `video-library/videos/${pathSegment(videoId)}/upload-url`),
    );
  }
  markVideoUploadComplete(communityId: string, videoId: string): Observable<ResultEnvelope> {
    return this.post(
      this.base(communityId, `video-library/videos/${pathSegment(videoId)}/upload-complete`),
    );
  }
  resetVideoItemStatus(communityId: string, videoId: string): Observable<ResultEnvelope> {
    return this.post(
      this.base(communityId, `video-library/videos/${pathSegment(videoId)}/reset-video`),
    );
  }

  // Podcasts
  getPodcastCategories(communityId: string): Observable<PodcastCategoriesAnswer> {
    return this.get(this.base(communityId, 'podcast-library'));
  }
  createPodcastCategory(
    communityId: string,
    body: PodcastCategoryBody,
  ): Observable<PodcastCategoryAnswer> {
    return this.post(this.base(communityId, 'podcast-library'), body);
  }
  updatePodcastCategory(
    communityId: string,
    podcastId: string,
    body: PodcastCategoryBody,
  ): Observable<ResultEnvelope> {
    return this.put(this.base(communityId, `podcast-library/${pathSegment(podcastId)}`), body);
  }
  deletePodcastCategory(communityId: string, podcastId: string): Observable<ResultEnvelope> {
    return this.remove(this.base(communityId, `podcast-library/${pathSegment(podcastId)}`));
  }
  uploadPodcastCoverImage(
    communityId: string,
    podcastId: string,
    file: Blob,
  ): Observable<PodcastCategoryAnswer> {
    return this.upload(
      this.base(communityId, `podcast-library/${pathSegment(podcastId)}/cover-image`),
      file,
    );
  }
  getPodcastEpisodes(communityId: string, podcastId: string): Observable<PodcastEpisodesAnswer> {
    return this.get(this.base(communityId, `podcast-library/${pathSegment(podcastId)}/episodes`));
  }
  createPodcastEpisode(
    communityId: string,
    podcastId: string,
    body: PodcastEpisodeBody,
  ): Observable<PodcastEpisodeAnswer> {
    return this.post(
      this.base(communityId, `podcast-library/${pathSegment(podcastId)}/episodes`),
      body,
    );
  }
  updatePodcastEpisode(
    communityId: string,
    podcastId: string,
    episodeId: string,
    body: PodcastEpisodeBody,
  ): Observable<ResultEnvelope> {
    return this.put(
      this.base(
        communityId,
        `podcast-library/${pathSegment(podcastId)}/episodes/${pathSegment(episodeId)}`,
      ),
      body,
    );
  }
  deletePodcastEpisode(communityId: string, episodeId: string): Observable<ResultEnvelope> {
    return this.remove(
      this.base(communityId, `podcast-library/episodes/${pathSegment(episodeId)}`),
    );
  }
  uploadPodcastAudio(
    communityId: string,
    episodeId: string,
    file: Blob,
  ): Observable<UploadEvent<ResultEnvelope>> {
    return this.uploadWithProgress(
      this.base(communityId, `podcast-library/episodes/${pathSegment(episodeId)}/upload-audio`),
      file,
    );
  }
  uploadPodcastEpisodeCoverImage(
    communityId: string,
    episodeId: string,
    file: Blob,
  ): Observable<PodcastEpisodeAnswer> {
    return this.upload(
      this.base(communityId, `podcast-library/episodes/${pathSegment(episodeId)}/cover-image`),
      file,
    );
  }
  reorderPodcastEpisodes(
    communityId: string,
    podcastId: string,
    episodeIds: string[],
  ): Observable<ResultEnvelope> {
    return this.put(
      this.base(communityId, `podcast-library/${pathSegment(podcastId)}/reorder-episodes`),
      { episodeIds },
    );
  }
  resetPodcastEpisodeStatus(communityId: string, episodeId: string): Observable<ResultEnvelope> {
    return this.post(
      this.base(communityId, `podcast-library/episodes/${pathSegment(episodeId)}/reset-audio`),
    );
  }

  // Photo albums
  getPhotoAlbums(communityId: string): Observable<PhotoAlbumsAnswer> {
    return this.get(this.base(communityId, 'photo-albums'));
  }
  createPhotoAlbum(communityId: string, body: CollectionBody): Observable<PhotoAlbumAnswer> {
    return this.post(this.base(communityId, 'photo-albums'), body);
  }
  updatePhotoAlbum(
    communityId: string,
    albumId: string,
    body: CollectionBody,
  ): Observable<ResultEnvelope> {
    return this.put(this.base(communityId, `photo-albums/${pathSegment(albumId)}`), body);
  }
  deletePhotoAlbum(communityId: string, albumId: string): Observable<ResultEnvelope> {
    return this.remove(this.base(communityId, `photo-albums/${pathSegment(albumId)}`));
  }
  getAlbumPhotos(communityId: string, albumId: string): Observable<AlbumPhotosAnswer> {
    return this.get(this.base(communityId, `photo-albums/${pathSegment(albumId)}/photos`));
  }
  uploadAlbumPhoto(communityId: string, albumId: string, file: Blob): Observable<ResultEnvelope> {
    return this.upload(this.base(communityId, `photo-albums/${pathSegment(albumId)}/upload`), file);
  }
  updateAlbumPhoto(
    communityId: string,
    albumId: string,
    photoId: string,
    body: AlbumPhotoBody,
  ): Observable<ResultEnvelope> {
    return this.put(
      this.base(communityId, `photo-albums/${pathSegment(albumId)}/photos/${pathSegment(photoId)}`),
      body,
    );
  }
  deleteAlbumPhoto(communityId: string, photoId: string): Observable<ResultEnvelope> {
    return this.remove(this.base(communityId, `photo-albums/photos/${pathSegment(photoId)}`));
  }

  // Files
  getFileFolders(communityId: string): Observable<FileFoldersAnswer> {
    return this.get(this.base(communityId, 'files/folders'));
  }
  createFileFolder(communityId: string, body: CollectionBody): Observable<FileFolderAnswer> {
    return this.post(this.base(communityId, 'files/folders'), body);
  }
  updateFileFolder(
    communityId: string,
    folderId: string,
    body: CollectionBody,
  ): Observable<ResultEnvelope> {
    return this.put(this.base(communityId, `files/folders/${pathSegment(folderId)}`), body);
  }
  deleteFileFolder(communityId: string, folderId: string): Observable<ResultEnvelope> {
    return this.remove(this.base(communityId, `files/folders/${pathSegment(folderId)}`));
  }
  getFolderFiles(communityId: string, folderId: string): Observable<FolderFilesAnswer> {
    return this.get(this.base(communityId, `files/folders/${pathSegment(folderId)}/files`));
  }
  uploadFile(communityId: string, folderId: string, file: Blob): Observable<ResultEnvelope> {
    return this.upload(
      this.base(communityId, `files/folders/${pathSegment(folderId)}/upload`),
      file,
    );
  }
  deleteFile(communityId: string, fileId: string): Observable<ResultEnvelope> {
    return this.remove(this.base(communityId, `files/${pathSegment(fileId)}`));
  }
}
