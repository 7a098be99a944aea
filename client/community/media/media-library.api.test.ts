import { provideHttpClient } from '@angular/common/http';
import { HttpTestingController, provideHttpClientTesting } from '@angular/common/http/testing';
import { TestBed } from '@angular/core/testing';
import { API_BASE_URL } from '../../core/api/api-base-url';
import { TEST_API } from '../../test-support/session-fixtures';
import { MediaLibraryApi } from './media-library.api';
import { readPodcastCategory, readPodcastFeedInfo, readVideoCategory } from './media-library-records';
import { readAlbum } from './media-view-records';

describe('media library requests', () => {
  let backend: HttpTestingController;
  let media: MediaLibraryApi;

  beforeEach(() => {
    TestBed.configureTestingModule({ providers: [provideHttpClient(), provideHttpClientTesting(), { provide: API_BASE_URL, useValue: TEST_API }] });
    backend = TestBed.inject(HttpTestingController);
    media = TestBed.inject(MediaLibraryApi);
  });

  afterEach(() => backend.verify());

  function sent(call: () => { subscribe(): unknown }): { method: string; url: string; body: unknown } {
    call().subscribe();
    const [request] = backend.match(() => true);
    request!.flush({ success: true });
    return { method: request!.request.method, url: request!.request.urlWithParams, body: request!.request.body };
  }

  it.each([
    ['a video category', () => media.getCategoryView('c', 'v'), 'GET', '/community/c/video-library/v/view', null],
    ['a podcast show', () => media.getPodcastCategoryView('c', 's'), 'GET', '/community/c/podcast-library/s/view', null],
    ['the feed token', () => media.getPodcastFeedToken('c'), 'GET', '/community/c/podcast-library/feed-token', null],
    ['a new feed token', () => media.regeneratePodcastFeedToken('c'), 'POST', '/community/c/podcast-library/feed-token/regenerate', {}],
    ['a video', () => media.getVideoView('c', 'v'), 'GET', '/community/c/video-library/videos/v/view', null],
    ['video comments', () => media.getVideoComments('c', 'v'), 'GET', '/community/c/video-library/videos/v/comments?page=1&pageSize=20', null],
    ['a new video comment', () => media.createVideoComment('c', 'v', 'hi'), 'POST', '/community/c/video-library/videos/v/comments', { content: 'hi' }],
    ['a deleted video comment', () => media.deleteVideoComment('c', 'k'), 'DELETE', '/community/c/video-library/comments/k', null],
    ['a like', () => media.toggleVideoLike('c', 'v'), 'POST', '/community/c/video-library/videos/v/like', {}],
    ['a bookmark', () => media.toggleVideoBookmark('c', 'v'), 'POST', '/community/c/video-library/videos/v/bookmark', {}],
    ['watch progress', () => media.updateVideoProgress('c', 'v', 12.5, 240.25), 'POST', '/community/c/video-library/videos/v/progress', { progressSeconds: 12.5, durationSeconds: 240.25 }],
    ['bookmarked videos', () => media.getBookmarkedVideos('c'), 'GET', '/community/c/video-library/bookmarks', null],
    ['an episode', () => media.getPodcastEpisodeView('c', 'e'), 'GET', '/community/c/podcast-library/episodes/e/view', null],
    ['an album', () => media.getAlbumView('c', 'a'), 'GET', '/community/c/photo-albums/a/view', null],
    ['member folders', () => media.getMemberFileFolders('c'), 'GET', '/community/c/files/member/folders', null],
    ['a folder\'s files', () => media.getMemberFolderFiles('c', 'f'), 'GET', '/community/c/files/member/folders/f/files', null],
    ['a folder id from an address, encoded', () => media.getMemberFolderFiles('c', 'a/b'), 'GET', '/community/c/files/member/folders/a%2Fb/files', null],
    ['ids taken from an address, encoded', () => media.getCategoryView('c', '../x'), 'GET', '/community/c/video-library/..%2Fx/view', null],
  ] as const)('%s', (_label, call, method, path, body) => {
    expect(sent(call)).toEqual({ method, url: `${TEST_API}${path}`, body });
  });

  it('reads missing lists as empty', () => {
    expect(readVideoCategory({ id: 'v', videos: null }).videos).toEqual([]);
    expect(readPodcastCategory({ id: 's' }).episodes).toEqual([]);
    expect(readPodcastFeedInfo({ success: true }).feeds).toEqual([]);
    expect(readAlbum({ name: 'a', photos: null }).photos).toEqual([]);
  });
});
