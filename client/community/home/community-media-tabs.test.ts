import { HttpErrorResponse } from '@angular/common/http';
import { Component, signal } from '@angular/core';
import { TestBed } from '@angular/core/testing';
import { provideRouter } from '@angular/router';
import { Subject } from 'rxjs';
import { DesktopShellService } from '../../core/desktop/desktop-shell.service';
import { ShellDialogs } from '../../core/main/shell-dialogs.service';
import { MediaLibraryApi } from '../media/media-library.api';
import { CommunityHome, CommunityPodcastCategory, CommunityVideoCategory } from './community-home-records';
import { CommunityMediaState } from './community-media-state';
import { CommunityPodcastsTabComponent } from './community-podcasts-tab.component';
import { CommunityVideosTabComponent } from './community-videos-tab.component';

function community(videoCategories: CommunityVideoCategory[], podcastCategories: CommunityPodcastCategory[]): CommunityHome {
  return {
    id: 'c1', name: 'Trail Runners', posts: [], events: [], courses: [], fileFolders: [], chatRooms: [], plans: [], recentMembers: [], photoAlbums: [],
    videoCategories, podcastCategories, digitalProducts: [], shopContentItems: [], stockPickLists: [],
  };
}

@Component({
  imports: [CommunityVideosTabComponent, CommunityPodcastsTabComponent],
  template: `
    @if (tab() === 'videos') {
      <app-community-videos-tab [home]="home()" (locked)="locks = locks + 1" />
    } @else {
      <app-community-podcasts-tab [home]="home()" (locked)="locks = locks + 1" />
    }
  `,
})
class Host {
  readonly tab = signal<'videos' | 'podcasts'>('videos');
  readonly home = signal(community([], []));
  locks = 0;
}

interface Call {
  operation: string;
  args: unknown[];
  answer: Subject<unknown>;
}

describe('video and podcast tabs', () => {
  let calls: Call[];
  const openConfirm = vi.fn(() => new Promise<string | null>(() => undefined));
  const openUrl = vi.fn<(address: string) => void>();

  beforeEach(() => {
    calls = [];
    openConfirm.mockClear();
    openUrl.mockReset();
    const record = (operation: string) => (...args: unknown[]) => {
      const answer = new Subject<unknown>();
      calls.push({ operation, args, answer });
      return answer.asObservable();
    };
    TestBed.configureTestingModule({
      providers: [
        provideRouter([]),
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
        { provide: ShellDialogs, useValue: { openConfirm } },
        { provide: DesktopShellService, useValue: { openUrl } },
      ],
    });
  });

  afterEach(() => Reflect.deleteProperty(navigator, 'clipboard'));

  function render(tab: 'videos' | 'podcasts', home: CommunityHome) {
    const fixture = TestBed.createComponent(Host);
    fixture.componentInstance.tab.set(tab);
    fixture.componentInstance.home.set(home);
    const media = TestBed.inject(CommunityMediaState);
    media.reset(home);
    if (tab === 'videos') media.openVideos();
    else media.openPodcasts();
    fixture.detectChanges();
    const element = fixture.nativeElement as HTMLElement;
    const squash = (node: Element | null | undefined) => node?.textContent?.replace(/\s+/g, ' ').trim() ?? '';
    const settle = async () => {
      await new Promise((resolve) => setTimeout(resolve));
      fixture.detectChanges();
    };
    return { fixture, element, squash, settle, host: fixture.componentInstance };
  }

  const answer = (operation: string, index: number, value: unknown) => {
    const call = calls.filter((entry) => entry.operation === operation)[index]!;
    call.answer.next(value);
    call.answer.complete();
  };

  it('draws each video category by its state: spinner, videos with floored durations, the empty text, placeholders, the lock', async () => {
    const view = render('videos', community([
      { id: 'technique', name: 'Trail Technique', videoCount: 3 },
      { id: 'empty', name: 'Empty', videoCount: 0 },
      { id: 'broken', name: 'Broken', videoCount: 9 },
      { id: 'members', name: 'Members', videoCount: 5, isLocked: true },
    ], []));
    const sections = () => [...view.element.querySelectorAll('section.category')];
    expect(sections().slice(0, 3).map((section) => !!section.querySelector('.spinner'))).toEqual([true, true, true]);

    answer('category', 0, { success: true, category: { id: 'technique', videos: [
      { id: 'v1', title: 'Uphill', videoDuration: 59.9 },
      { id: 'v2', title: 'Downhill', videoDuration: 125, thumbnailUrl: 'https://img.test/v2.jpg' },
      { id: 'v3', title: 'Long', videoDuration: 3599 },
    ] } });
    answer('category', 1, { success: true, category: { id: 'empty' } });
    calls.filter((entry) => entry.operation === 'category')[2]!.answer.error(new HttpErrorResponse({ status: 500 }));
    await view.settle();

    const [technique, empty, broken, members] = sections();
    expect([...technique!.querySelectorAll('.duration')].map((node) => node.textContent)).toEqual(['0:59', '2:05', '59:59']);
    expect(technique!.querySelector('a')!.getAttribute('href')).toBe('/app/community/c1/videos/v1');
    expect(view.squash(empty!.querySelector('.empty'))).toBe('No videos in this category yet.');
    expect(broken!.querySelectorAll('.placeholder')).toHaveLength(6);
    expect(view.squash(members!.querySelector('button'))).toBe('🔒 Upgrade to Unlock 5 videos');
    members!.querySelector<HTMLButtonElement>('button')!.click();
    expect(view.host.locks).toBe(1);
  });

  it('lists a lone show\'s episodes at once, with the private feed block', async () => {
    Object.defineProperty(navigator, 'clipboard', { value: { writeText: () => Promise.resolve() }, configurable: true });
    const view = render('podcasts', community([], [{ id: 's1', name: 'Trail Talk', episodeCount: 2, coverImageUrl: 'https://img.test/show.jpg' }]));
    expect(view.element.querySelector('.back')).toBeNull();
    answer('show', 0, { success: true, category: { id: 's1', episodes: [
      { id: 'e1', title: 'Pilot', audioDuration: 61.5 },
      { id: 'e2', title: 'Second', coverImageUrl: 'https://img.test/e2.jpg', audioDuration: 1800 },
    ] } });
    answer('feed', 0, { success: true, feeds: [{ categoryId: 's1', feedUrl: 'https://feeds.test/t/s1.xml', applePodcastUrl: 'https://apple.test/s1', overcastUrl: 'overcast://add?url=x' }] });
    await view.settle();

    const episodes = [...view.element.querySelectorAll('a.episode')];
    expect(episodes.map((row) => view.squash(row))).toEqual(['1 Pilot 1:01', '2 Second 30:00']);
    expect(episodes[0]!.getAttribute('href')).toBe('/app/community/c1/podcasts/e1');
    expect(episodes.map((row) => row.querySelector('img')!.getAttribute('src'))).toEqual(['https://img.test/show.jpg', 'https://img.test/e2.jpg']);

    const feed = view.element.querySelector('section.feed')!;
    expect(view.squash(feed.querySelector('h4'))).toBe('Listen in your favorite app');
    const buttons = () => [...feed.querySelectorAll('button')].map((button) => view.squash(button));
    expect(buttons()).toEqual(['Apple Podcasts', 'Copy RSS', 'Regenerate feed URL']);
    expect(view.squash(feed.querySelector('.hint'))).toBe('Use "Copy RSS" to add this podcast to any other app like Pocket Casts, Castro, or Spotify.');

    feed.querySelector<HTMLButtonElement>('button')!.click();
    expect(openUrl).toHaveBeenCalledWith('https://apple.test/s1');
    feed.querySelector<HTMLButtonElement>('button.copy')!.click();
    await view.settle();
    expect(buttons()).toEqual(['Apple Podcasts', 'Copied!', 'Regenerate feed URL']);
    feed.querySelector<HTMLButtonElement>('button.regenerate')!.click();
    feed.querySelector<HTMLButtonElement>('button.regenerate')!.click();
    view.fixture.detectChanges();
    expect(openConfirm).toHaveBeenCalledTimes(1);
    expect(feed.querySelector<HTMLButtonElement>('button.regenerate')!.disabled).toBe(true);
  });

  it('offers a catalogue of several shows: a locked one leads to membership, another opens with a way back', async () => {
    const view = render('podcasts', community([], [
      { id: 's1', name: 'Trail Talk', episodeCount: 7 },
      { id: 's2', name: 'Members\' Long Runs', episodeCount: 1, isLocked: true },
    ]));
    answer('feed', 0, { success: true, feeds: [] });
    await view.settle();
    const cards = () => [...view.element.querySelectorAll<HTMLButtonElement>('.show-card')];
    expect(cards().map((card) => view.squash(card.querySelector('.muted')))).toEqual(['7 episodes', '1 episode']);
    cards()[1]!.click();
    expect(view.host.locks).toBe(1);

    cards()[0]!.click();
    view.fixture.detectChanges();
    expect(view.squash(view.element.querySelector('.back'))).toBe('← All Podcasts');
    expect(view.element.querySelector('section.feed')).toBeNull();
    calls.filter((entry) => entry.operation === 'show')[0]!.answer.error(new HttpErrorResponse({ status: 500 }));
    await view.settle();
    expect(view.element.querySelectorAll('.placeholder')).toHaveLength(4);

    view.element.querySelector<HTMLButtonElement>('.back')!.click();
    view.fixture.detectChanges();
    expect(cards()).toHaveLength(2);
  });
});
