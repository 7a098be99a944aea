import { HttpErrorResponse } from '@angular/common/http';
import { TestBed } from '@angular/core/testing';
import { Subject } from 'rxjs';
import { DesktopShellService } from '../../core/desktop/desktop-shell.service';
import { ShellDialogs } from '../../core/main/shell-dialogs.service';
import { MediaLibraryApi } from '../media/media-library.api';
import { COPIED_FOR_MS, CommunityMediaState, REGENERATE_FEED_MESSAGE, REGENERATE_FEED_TITLE } from './community-media-state';
import { CommunityHome, CommunityPodcastCategory, CommunityVideoCategory } from './community-home-records';

interface Call {
  operation: string;
  args: unknown[];
  answer: Subject<unknown>;
}

const FEED = { categoryId: 's1', feedUrl: 'https://feeds.test/t1/s1.xml', applePodcastUrl: 'https://apple.test/s1', overcastUrl: 'https://overcast.test/s1' };

function home(id: string, fields: { videoCategories?: CommunityVideoCategory[]; podcastCategories?: CommunityPodcastCategory[] } = {}): CommunityHome {
  return {
    id, name: id, posts: [], events: [], courses: [], fileFolders: [], chatRooms: [], plans: [], recentMembers: [], photoAlbums: [],
    videoCategories: fields.videoCategories ?? [], podcastCategories: fields.podcastCategories ?? [], digitalProducts: [], shopContentItems: [], stockPickLists: [],
  };
}

const video = (id: string, isLocked = false): CommunityVideoCategory => ({ id, name: id, videoCount: 3, isLocked });
const show = (id: string, isLocked = false): CommunityPodcastCategory => ({ id, name: id, episodeCount: 2, isLocked });

describe('CommunityMediaState', () => {
  let calls: Call[];
  let confirmAnswer: (value: string | null) => void;
  const dialogs = { openConfirm: vi.fn<ShellDialogs['openConfirm']>() };
  const desktop = { openUrl: vi.fn<(address: string) => void>() };
  let state: CommunityMediaState;

  const of = (operation: string) => calls.filter((call) => call.operation === operation);
  async function answer(call: Call, value: unknown): Promise<void> {
    call.answer.next(value);
    call.answer.complete();
    await new Promise((resolve) => setTimeout(resolve));
  }
  async function fail(call: Call, status = 500): Promise<void> {
    call.answer.error(new HttpErrorResponse({ status }));
    await new Promise((resolve) => setTimeout(resolve));
  }

  beforeEach(() => {
    calls = [];
    const record = (operation: string) => (...args: unknown[]) => {
      const answer = new Subject<unknown>();
      calls.push({ operation, args, answer });
      return answer.asObservable();
    };
    dialogs.openConfirm.mockReset().mockImplementation(() => new Promise((resolve) => (confirmAnswer = resolve)));
    desktop.openUrl.mockReset();
    TestBed.configureTestingModule({
      providers: [
        CommunityMediaState,
        {
          provide: MediaLibraryApi,
          useValue: {
            getCategoryView: record('category'),
            getPodcastCategoryView: record('show'),
            getPodcastFeedToken: record('feed'),
            regeneratePodcastFeedToken: record('regenerate'),
          },
        },
        { provide: ShellDialogs, useValue: dialogs },
        { provide: DesktopShellService, useValue: desktop },
      ],
    });
    state = TestBed.inject(CommunityMediaState);
  });

  afterEach(() => vi.useRealTimers());

  it('loads every open category once, all at once, and retries only the failed ones', async () => {
    state.reset(home('c1', { videoCategories: [video('a'), video('b'), video('locked', true)] }));
    state.openVideos();
    state.openVideos();
    expect(of('category').map((call) => call.args)).toEqual([['c1', 'a'], ['c1', 'b']]);
    expect([...state.loadingVideoCategories()]).toEqual(['a', 'b']);

    await answer(of('category')[0]!, { success: true, category: { id: 'a', videos: [{ id: 'v1', title: 'One', videoDuration: 59 }] } });
    await fail(of('category')[1]!);
    expect(state.videoCategories()['a']?.videos).toHaveLength(1);
    expect(state.videoCategories()['b']).toBeUndefined();
    expect(state.loadingVideoCategories().size).toBe(0);

    state.openVideos();
    expect(of('category').map((call) => call.args)).toEqual([['c1', 'a'], ['c1', 'b'], ['c1', 'b']]);
    await answer(of('category')[2]!, { success: true, category: { id: 'b' } });
    expect(state.videoCategories()['b']?.videos).toEqual([]);
  });

  it('drops library answers for a community no longer shown', async () => {
    state.reset(home('c1', { videoCategories: [video('a')], podcastCategories: [show('s1')] }));
    state.openVideos();
    state.openPodcasts();
    state.reset(home('c2', { videoCategories: [video('z')] }));
    await answer(of('category')[0]!, { success: true, category: { id: 'a', videos: [] } });
    await answer(of('show')[0]!, { success: true, category: { id: 's1', episodes: [] } });
    await answer(of('feed')[0]!, { success: true, feeds: [FEED] });
    expect(state.videoCategories()).toEqual({});
    expect(state.podcastShows()).toEqual({});
    expect(state.feedInfo()).toBeNull();
    expect(state.selectedShowId()).toBeNull();
  });

  it('selects and loads a lone show when the tab opens, and asks for the feeds once', async () => {
    state.reset(home('c1', { podcastCategories: [show('s1')] }));
    state.openPodcasts();
    state.openPodcasts();
    expect(state.selectedShowId()).toBe('s1');
    expect(of('show').map((call) => call.args)).toEqual([['c1', 's1']]);
    expect(of('feed')).toHaveLength(1);
    await answer(of('feed')[0]!, { success: true, feeds: [FEED] });
    state.openPodcasts();
    expect(of('feed')).toHaveLength(1);
    expect(state.selectedFeed()).toEqual(FEED);
  });

  it('leaves the catalogue alone with several shows; a failed feed request is asked again on the next opening', async () => {
    state.reset(home('c1', { podcastCategories: [show('s1'), show('s2', true)] }));
    state.openPodcasts();
    expect(state.selectedShowId()).toBeNull();
    expect(of('show')).toHaveLength(0);
    await fail(of('feed')[0]!, 403);
    expect(state.feedLoading()).toBe(false);
    state.openPodcasts();
    expect(of('feed')).toHaveLength(2);

    state.selectShow(show('s2', true));
    expect(state.selectedShowId()).toBe('s2');
    expect(of('show')).toHaveLength(0);
    state.showCatalogue();
    expect(state.selectedShowId()).toBeNull();
  });

  it('shows "Copied!" for two seconds, and survives a missing clipboard', async () => {
    vi.useFakeTimers();
    const writeText = vi.fn(() => Promise.resolve());
    Object.defineProperty(navigator, 'clipboard', { value: { writeText }, configurable: true });
    state.reset(home('c1'));
    await state.copyFeedUrl(FEED);
    expect(writeText).toHaveBeenCalledWith(FEED.feedUrl);
    expect(state.copied()).toBe(true);
    vi.advanceTimersByTime(COPIED_FOR_MS - 1);
    expect(state.copied()).toBe(true);
    vi.advanceTimersByTime(1);
    expect(state.copied()).toBe(false);

    Object.defineProperty(navigator, 'clipboard', { value: undefined, configurable: true });
    await expect(state.copyFeedUrl(FEED)).resolves.toBeUndefined();
    Object.defineProperty(navigator, 'clipboard', { value: { writeText: () => Promise.reject(new Error('denied')) }, configurable: true });
    await state.copyFeedUrl(FEED);
    expect(state.copied()).toBe(false);
    Reflect.deleteProperty(navigator, 'clipboard');
  });

  it('regenerates only after confirmation, once however often it is asked, and takes the new feeds', async () => {
    state.reset(home('c1', { podcastCategories: [show('s1')] }));
    state.openPodcasts();
    await answer(of('feed')[0]!, { success: true, feeds: [FEED] });

    void state.regenerateFeed();
    void state.regenerateFeed();
    expect(dialogs.openConfirm).toHaveBeenCalledTimes(1);
    expect(dialogs.openConfirm).toHaveBeenCalledWith(REGENERATE_FEED_TITLE, REGENERATE_FEED_MESSAGE, { icon: 'warning', actionLabel: 'Confirm' });
    confirmAnswer(null);
    await new Promise((resolve) => setTimeout(resolve));
    expect(of('regenerate')).toHaveLength(0);
    expect(state.regenerating()).toBe(false);

    void state.regenerateFeed();
    confirmAnswer('confirm');
    await new Promise((resolve) => setTimeout(resolve));
    void state.regenerateFeed();
    expect(of('regenerate').map((call) => call.args)).toEqual([['c1']]);
    const renewed = { ...FEED, feedUrl: 'https://feeds.test/t2/s1.xml' };
    await answer(of('regenerate')[0]!, { success: true, feeds: [renewed] });
    expect(state.selectedFeed()).toEqual(renewed);
    expect(state.regenerating()).toBe(false);
  });

  it.each([
    ['https://podcasts.apple.test/feed', true],
    ['javascript:alert(1)', false],
    ['podcast://feeds.test/x', false],
    ['', false],
    [null, false],
  ])('offers the app address %s: %s', (address, offered) => {
    expect(state.offersAppLink(address)).toBe(offered);
    state.openAppLink(address);
    expect(desktop.openUrl).toHaveBeenCalledTimes(offered ? 1 : 0);
  });
});
