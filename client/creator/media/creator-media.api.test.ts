import { provideHttpClient } from '@angular/common/http';
import { HttpTestingController, provideHttpClientTesting } from '@angular/common/http/testing';
import { TestBed } from '@angular/core/testing';
import { API_BASE_URL } from '../../core/api/api-base-url';
import { TEST_API } from '../../test-support/session-fixtures';
import { CreatorMediaApi } from './creator-media.api';

describe('CreatorMediaApi', () => {
  let backend: HttpTestingController;
  let api: CreatorMediaApi;

  beforeEach(() => {
    TestBed.configureTestingModule({
      providers: [
        provideHttpClient(),
        provideHttpClientTesting(),
        { provide: API_BASE_URL, useValue: TEST_API },
      ],
    });
    backend = TestBed.inject(HttpTestingController);
    api = TestBed.inject(CreatorMediaApi);
  });

  afterEach(() => backend.verify());

  const file = new Blob(['x']);
  const body = { name: 'N', isFree: true, planIds: [], oneTimePurchasePrice: null };
  const features = {
    commentsEnabled: true,
    likesEnabled: true,
    viewCountEnabled: true,
    bookmarksEnabled: true,
    shareEnabled: true,
  };
  const podcast = { ...body, isExplicit: false };
  const c = '/community/c%2F1';
  const cases: [string, () => { subscribe: () => unknown }, string, string, unknown?][] = [
    ['getVideoCategories', () => api.getVideoCategories('c/1'), 'GET', `${c}/video-library`],
    [
      'createVideoCategory',
      () => api.createVideoCategory('c/1', { ...body, ...features }),
      'POST',
      `${c}/video-library`,
      { ...body, ...features },
    ],
    [
      'updateVideoCategory',
      () => api.updateVideoCategory('c/1', 'k/1', { ...body, ...features }),
      'PUT',
      `${c}/video-library/k%2F1`,
      { ...body, ...features },
    ],
    [
      'deleteVideoCategory',
      () => api.deleteVideoCategory('c/1', 'k/1'),
      'DELETE',
      `${c}/video-library/k%2F1`,
    ],
    [
      'getVideoItems',
      () => api.getVideoItems('c/1', 'k/1'),
      'GET',
      `${c}/video-library/k%2F1/videos`,
    ],
    [
      'createVideoItem',
      () => api.createVideoItem('c/1', 'k/1', { title: 'T' }),
      'POST',
      `${c}/video-library/k%2F1/videos`,
      { title: 'T' },
    ],
    [
      'updateVideoItem',
      () => api.updateVideoItem('c/1', 'k/1', 'v/1', { title: 'T' }),
      'PUT',
      `${c}/video-library/k%2F1/videos/v%2F1`,
      { title: 'T' },
    ],
    [
      'deleteVideoItem',
      () => api.deleteVideoItem('c/1', 'v/1'),
      'DELETE',
      `${c}/video-library/videos/v%2F1`,
    ],
    [
      'getVideoUploadUrl',
      () => api.getVideoUploadUrl('c/1', 'v/1'),
      'POST',
      `${c}/video-library/videos/v%2F1/upload-url`,
      {},
    ],
    [
      'markVideoUploadComplete',
      () => api.markVideoUploadComplete('c/1', 'v/1'),
      'POST',
      `${c}/video-library/videos/v%2F1/upload-complete`,
      {},
    ],
    [
      'resetVideoItemStatus',
      () => api.resetVideoItemStatus('c/1', 'v/1'),
      'POST',
      `${c}/video-library/videos/v%2F1/reset-video`,
      {},
    ],
    ['getPodcastCategories', () => api.getPodcastCategories('c/1'), 'GET', `${c}/podcast-library`],
    [
      'createPodcastCategory',
      () => api.createPodcastCategory('c/1', podcast),
      'POST',
      `${c}/podcast-library`,
      podcast,
    ],
    [
      'updatePodcastCategory',
      () => api.updatePodcastCategory('c/1', 'p/1', podcast),
      'PUT',
      `${c}/podcast-library/p%2F1`,
      podcast,
    ],
    [
      'deletePodcastCategory',
      () => api.deletePodcastCategory('c/1', 'p/1'),
      'DELETE',
      `${c}/podcast-library/p%2F1`,
    ],
    [
      'uploadPodcastCoverImage',
      () => api.uploadPodcastCoverImage('c/1', 'p/1', file),
      'POST',
      `${c}/podcast-library/p%2F1/cover-image`,
    ],
    [
      'getPodcastEpisodes',
      () => api.getPodcastEpisodes('c/1', 'p/1'),
      'GET',
      `${c}/podcast-library/p%2F1/episodes`,
    ],
    [
      'createPodcastEpisode',
      () => api.createPodcastEpisode('c/1', 'p/1', { title: 'E' }),
      'POST',
      `${c}/podcast-library/p%2F1/episodes`,
      { title: 'E' },
    ],
    [
      'updatePodcastEpisode',
      () => api.updatePodcastEpisode('c/1', 'p/1', 'e/1', { title: 'E' }),
      'PUT',
      `${c}/podcast-library/p%2F1/episodes/e%2F1`,
      { title: 'E' },
    ],
    [
      'deletePodcastEpisode',
      () => api.deletePodcastEpisode('c/1', 'e/1'),
      'DELETE',
      `${c}/podcast-library/episodes/e%2F1`,
    ],
    [
      'uploadPodcastAudio',
      () => api.uploadPodcastAudio('c/1', 'e/1', file),
      'POST',
      `${c}/podcast-library/episodes/e%2F1/upload-audio`,
    ],
    [
      'uploadPodcastEpisodeCoverImage',
      () => api.uploadPodcastEpisodeCoverImage('c/1', 'e/1', file),
      'POST',
      `${c}/podcast-library/episodes/e%2F1/cover-image`,
    ],
    [
      'reorderPodcastEpisodes',
      () => api.reorderPodcastEpisodes('c/1', 'p/1', ['b', 'a']),
      'PUT',
      `${c}/podcast-library/p%2F1/reorder-episodes`,
      { episodeIds: ['b', 'a'] },
    ],
    [
      'resetPodcastEpisodeStatus',
      () => api.resetPodcastEpisodeStatus('c/1', 'e/1'),
      'POST',
      `${c}/podcast-library/episodes/e%2F1/reset-audio`,
      {},
    ],
    ['getPhotoAlbums', () => api.getPhotoAlbums('c/1'), 'GET', `${c}/photo-albums`],
    [
      'createPhotoAlbum',
      () => api.createPhotoAlbum('c/1', body),
      'POST',
      `${c}/photo-albums`,
      body,
    ],
    [
      'updatePhotoAlbum',
      () => api.updatePhotoAlbum('c/1', 'a/1', body),
      'PUT',
      `${c}/photo-albums/a%2F1`,
      body,
    ],
    [
      'deletePhotoAlbum',
      () => api.deletePhotoAlbum('c/1', 'a/1'),
      'DELETE',
      `${c}/photo-albums/a%2F1`,
    ],
    [
      'getAlbumPhotos',
      () => api.getAlbumPhotos('c/1', 'a/1'),
      'GET',
      `${c}/photo-albums/a%2F1/photos`,
    ],
    [
      'uploadAlbumPhoto',
      () => api.uploadAlbumPhoto('c/1', 'a/1', file),
      'POST',
      `${c}/photo-albums/a%2F1/upload`,
    ],
    [
      'updateAlbumPhoto',
      () => api.updateAlbumPhoto('c/1', 'a/1', 'ph/1', { title: 'T' }),
      'PUT',
      `${c}/photo-albums/a%2F1/photos/ph%2F1`,
      { title: 'T' },
    ],
    [
      'deleteAlbumPhoto',
      () => api.deleteAlbumPhoto('c/1', 'ph/1'),
      'DELETE',
      `${c}/photo-albums/photos/ph%2F1`,
    ],
    ['getFileFolders', () => api.getFileFolders('c/1'), 'GET', `${c}/files/folders`],
    [
      'createFileFolder',
      () => api.createFileFolder('c/1', body),
      'POST',
      `${c}/files/folders`,
      body,
    ],
    [
      'updateFileFolder',
      () => api.updateFileFolder('c/1', 'f/1', body),
      'PUT',
      `${c}/files/folders/f%2F1`,
      body,
    ],
    [
      'deleteFileFolder',
      () => api.deleteFileFolder('c/1', 'f/1'),
      'DELETE',
      `${c}/files/folders/f%2F1`,
    ],
    [
      'getFolderFiles',
      () => api.getFolderFiles('c/1', 'f/1'),
      'GET',
      `${c}/files/folders/f%2F1/files`,
    ],
    [
      'uploadFile',
      () => api.uploadFile('c/1', 'f/1', file),
      'POST',
      `${c}/files/folders/f%2F1/upload`,
    ],
    ['deleteFile', () => api.deleteFile('c/1', 'x/1'), 'DELETE', `${c}/files/x%2F1`],
  ];

  it('covers every operation of the libraries', () => expect(cases.length).toBe(39));

  it.each(cases)('%s', (name, call, method, path, expected) => {
    call().subscribe();
    const request = backend.expectOne(`${TEST_API}${path}`);
    expect(request.request.method).toBe(method);
    if (expected !== undefined) expect(request.request.body).toEqual(expected);
    if (request.request.body instanceof FormData)
      expect([...request.request.body.keys()]).toEqual(['file']);
    if (name === 'uploadPodcastAudio') expect(request.request.reportProgress).toBe(true);
    request.flush({ success: true });
  });
});
