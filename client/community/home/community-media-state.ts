import { computed, DestroyRef, inject, Injectable, signal, WritableSignal } from '@angular/core';
import { Observable } from 'rxjs';
import { settle } from '../../core/api/request-state';
import { DesktopShellService } from '../../core/desktop/desktop-shell.service';
import { isOutsideAddressAllowed } from '../../core/desktop/outside-address';
import { ShellDialogs } from '../../core/main/shell-dialogs.service';
import { ResultEnvelope } from '../../core/records/result-envelope';
import { MediaLibraryApi } from '../media/media-library.api';
import {
  PodcastCategoryView,
  PodcastFeed,
  PodcastFeedInfo,
  readPodcastCategory,
  readPodcastFeedInfo,
  readVideoCategory,
  VideoCategoryView,
} from '../media/media-library-records';
import { CommunityHome, CommunityPodcastCategory } from './community-home-records';

export const COPIED_FOR_MS = 2000;
export const REGENERATE_FEED_TITLE = 'Regenerate Feed URL';
export const REGENERATE_FEED_MESSAGE =
  'Are you sure? This will invalidate your current feed URL. Any podcast players using the old URL will stop receiving episodes.';

/**
 * The community home's video and podcast libraries: what has been loaded per category or show,
 * what is loading, the selected show and the member's private podcast feeds. One instance per
 * page (provided by the page); `reset` after every load forgets it all, and answers that arrive
 * for an earlier load are dropped. Failures only end their loading.
 */
@Injectable()
export class CommunityMediaState {
  private readonly api = inject(MediaLibraryApi);
  private readonly desktop = inject(DesktopShellService);
  private readonly dialogs = inject(ShellDialogs);

  private readonly shown = signal<CommunityHome | null>(null);
  private readonly videos = signal<Readonly<Record<string, VideoCategoryView>>>({});
  private readonly videosLoading = signal<ReadonlySet<string>>(new Set());
  private readonly shows = signal<Readonly<Record<string, PodcastCategoryView>>>({});
  private readonly showsLoading = signal<ReadonlySet<string>>(new Set());
  private readonly selected = signal<string | null>(null);
  private readonly feeds = signal<PodcastFeedInfo | null>(null);
  private readonly feedsLoading = signal(false);
  private readonly copiedFlag = signal(false);
  private readonly regenerateRunning = signal(false);
  private generation = 0;
  private copiedTimer: ReturnType<typeof setTimeout> | undefined;

  readonly home = this.shown.asReadonly();
  /** Loaded video categories by id. */
  readonly videoCategories = this.videos.asReadonly();
  readonly loadingVideoCategories = this.videosLoading.asReadonly();
  /** Loaded podcast shows by id. */
  readonly podcastShows = this.shows.asReadonly();
  readonly loadingPodcastShows = this.showsLoading.asReadonly();
  readonly selectedShowId = this.selected.asReadonly();
  readonly feedInfo = this.feeds.asReadonly();
  readonly feedLoading = this.feedsLoading.asReadonly();
  /** "Copied!" shows while this is on. */
  readonly copied = this.copiedFlag.asReadonly();
  readonly regenerating = this.regenerateRunning.asReadonly();

  readonly selectedShow = computed<CommunityPodcastCategory | null>(
    () => this.shown()?.podcastCategories.find((show) => show.id === this.selected()) ?? null,
  );
  /** The private feed of the selected show, when the member has one. */
  readonly selectedFeed = computed<PodcastFeed | null>(() => {
    const id = this.selected();
    return (id && this.feeds()?.feeds.find((feed) => feed.categoryId === id)) || null;
  });

  constructor() {
    inject(DestroyRef).onDestroy(() => clearTimeout(this.copiedTimer));
  }

  /** After every load of the community: nothing loaded, nothing selected. */
  reset(home: CommunityHome): void {
    this.generation++;
    clearTimeout(this.copiedTimer);
    this.shown.set(home);
    this.videos.set({});
    this.videosLoading.set(new Set());
    this.shows.set({});
    this.showsLoading.set(new Set());
    this.selected.set(null);
    this.feeds.set(null);
    this.feedsLoading.set(false);
    this.copiedFlag.set(false);
    this.regenerateRunning.set(false);
  }

  /** The videos tab became active: every open category not loaded yet loads, all at once. */
  openVideos(): void {
    const home = this.shown();
    if (!home) return;
    for (const category of home.videoCategories) {
      if (category.isLocked || this.videos()[category.id] || this.videosLoading().has(category.id)) continue;
      void this.loadInto(
        category.id,
        this.api.getCategoryView(home.id, category.id),
        (answer) => (answer.category ? readVideoCategory(answer.category) : null),
        this.videos,
        this.videosLoading,
      );
    }
  }

  /** The podcasts tab became active: the feeds load once; a lone show is selected and loaded. */
  openPodcasts(): void {
    const home = this.shown();
    if (!home) return;
    void this.loadFeeds(home.id);
    if (home.podcastCategories.length === 1) this.selectShow(home.podcastCategories[0]!);
  }

  /** Callers send members to the membership tab for a locked show instead. */
  selectShow(show: CommunityPodcastCategory): void {
    const home = this.shown();
    if (!home) return;
    this.selected.set(show.id);
    if (show.isLocked || this.shows()[show.id] || this.showsLoading().has(show.id)) return;
    void this.loadInto(
      show.id,
      this.api.getPodcastCategoryView(home.id, show.id),
      (answer) => (answer.category ? readPodcastCategory(answer.category) : null),
      this.shows,
      this.showsLoading,
    );
  }

  /** Back to the catalogue of shows. */
  showCatalogue(): void {
    this.selected.set(null);
  }

  /** Podcast-app addresses the desktop service would refuse are not offered at all. */
  offersAppLink(address: string | null | undefined): address is string {
    return !!address && isOutsideAddressAllowed(address);
  }

  openAppLink(address: string | null | undefined): void {
    if (this.offersAppLink(address)) this.desktop.openUrl(address);
  }

  /** Without a clipboard (or with a refusing one) nothing is copied and nothing claims it was. */
  async copyFeedUrl(feed: PodcastFeed): Promise<void> {
    const generation = this.generation;
    const clipboard = typeof navigator === 'undefined' ? undefined : navigator.clipboard;
    if (typeof clipboard?.writeText !== 'function') return;
    try {
      await clipboard.writeText(feed.feedUrl);
    } catch {
      return;
    }
    if (generation !== this.generation) return;
    clearTimeout(this.copiedTimer);
    this.copiedFlag.set(true);
    this.copiedTimer = setTimeout(() => this.copiedFlag.set(false), COPIED_FOR_MS);
  }

  /** Asks first; on confirmation the new feed addresses replace the old ones. */
  async regenerateFeed(): Promise<void> {
    const home = this.shown();
    if (!home || this.regenerateRunning()) return;
    // Held from the question on, so a second click cannot ask (or send) twice.
    this.regenerateRunning.set(true);
    const generation = this.generation;
    const choice = await this.dialogs.openConfirm(REGENERATE_FEED_TITLE, REGENERATE_FEED_MESSAGE, { icon: 'warning', actionLabel: 'Confirm' });
    if (generation !== this.generation) return;
    if (choice !== 'confirm') {
      this.regenerateRunning.set(false);
      return;
    }
    const outcome = await settle(this.api.regeneratePodcastFeedToken(home.id), readPodcastFeedInfo, { fallback: '' });
    if (generation !== this.generation) return;
    this.regenerateRunning.set(false);
    if (outcome.ok) this.feeds.set(outcome.value);
  }

  private async loadFeeds(communityId: string): Promise<void> {
    if (this.feeds() || this.feedsLoading()) return;
    const generation = this.generation;
    this.feedsLoading.set(true);
    const outcome = await settle(this.api.getPodcastFeedToken(communityId), readPodcastFeedInfo, { fallback: '' });
    if (generation !== this.generation) return;
    this.feedsLoading.set(false);
    if (outcome.ok) this.feeds.set(outcome.value);
  }

  private async loadInto<A extends ResultEnvelope, T>(
    id: string,
    call: Observable<A>,
    read: (answer: A) => T | null,
    loaded: WritableSignal<Readonly<Record<string, T>>>,
    loading: WritableSignal<ReadonlySet<string>>,
  ): Promise<void> {
    const generation = this.generation;
    loading.update((ids) => new Set(ids).add(id));
    const outcome = await settle(call, read, { fallback: '' });
    if (generation !== this.generation) return;
    loading.update((ids) => {
      const rest = new Set(ids);
      rest.delete(id);
      return rest;
    });
    if (outcome.ok && outcome.value) loaded.update((all) => ({ ...all, [id]: outcome.value! }));
  }
}
