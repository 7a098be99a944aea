import { CdkDrag, CdkDragDrop, CdkDragHandle, CdkDropList } from '@angular/cdk/drag-drop';
import {
  ChangeDetectionStrategy,
  Component,
  computed,
  effect,
  ElementRef,
  inject,
  OnDestroy,
  signal,
  untracked,
  viewChild,
} from '@angular/core';
import { Subscription } from 'rxjs';
import { settle } from '../../core/api/request-state';
import { inputValue } from '../../core/forms/input-value';
import { ShellState } from '../../core/main/shell-state.service';
import { CheckoutApi } from '../../community/checkout/checkout.api';
import { formatDuration } from '../../community/shared/media-duration';
import { readAccessPlans } from '../shared/access-plans';
import { SidePanelComponent } from '../shared/side-panel.component';
import { CollectionFormComponent } from './collection-form.component';
import { CollectionFormControl } from './collection-form-control';
import { CollectionSidebarComponent, SidebarEntry } from './collection-sidebar.component';
import {
  CollectionBody,
  PodcastCategory,
  PodcastCategoryBody,
  PodcastEpisode,
} from './creator-media-records';
import { CreatorMediaApi } from './creator-media.api';
import { MediaAlertsComponent } from './media-alerts.component';
import { MediaItemActionsComponent } from './media-item-actions.component';
import { MediaItemPoller } from './media-item-poller';
import {
  EPISODE_TYPES,
  EpisodeDraft,
  episodeBody,
  hasPendingMedia,
  MediaStatus,
  mediaStatusLabel,
  movedOrder,
  utcDateTimeValue,
} from './media-item-rules';
import { MediaLibraryState } from './media-library-state';
import { MEDIA_LIBRARY_STYLES } from './media-library-styles';
import {
  FeedDraft,
  feedFields,
  ITUNES_CATEGORIES,
  PODCAST_LANGUAGES,
} from './podcast-feed-options';
import { memberDate } from '../members/member-display';

function emptyEpisode(): EpisodeDraft {
  return {
    title: '',
    description: '',
    seasonNumber: null,
    episodeNumber: null,
    episodeType: 'full',
    publishedAt: '',
  };
}

function wholeNumber(text: string): number | null {
  const value = Number.parseInt(text, 10);
  return Number.isFinite(value) ? value : null;
}

/** The community's podcasts with their feed settings and cover, and their episodes in order. */
@Component({
  selector: 'app-podcasts',
  imports: [
    CollectionSidebarComponent,
    CollectionFormComponent,
    MediaAlertsComponent,
    MediaItemActionsComponent,
    SidePanelComponent,
    CdkDropList,
    CdkDrag,
    CdkDragHandle,
  ],
  template: `
    <app-media-alerts
      [success]="state.success()"
      [error]="state.error()"
      (closeSuccess)="state.success.set('')"
      (closeError)="state.error.set('')"
    />
    <input
      #audioChooser
      class="hidden-input"
      type="file"
      accept="audio/*"
      aria-label="Choose an audio file"
      (change)="audioChosen($event)"
    />
    <div class="layout">
      <app-media-collection-sidebar
        heading="Podcasts"
        createLabel="Create Podcast"
        loadingText="Loading podcast categories..."
        emptyText="No podcasts yet"
        icon="🎙️"
        singular="episode"
        plural="episodes"
        [entries]="entries()"
        [plans]="state.plans()"
        [selectedId]="state.selectedId()"
        [loading]="state.loading()"
        (select)="state.select($event)"
        (create)="openPodcast(null)"
        (edit)="openPodcast($event)"
        (remove)="state.removeCollection($event)"
      />
      <section class="content" aria-label="Podcast episodes">
        @if (state.selected(); as podcast) {
          <div class="content-head">
            <div>
              <h1>{{ podcast.name }}</h1>
              @if (podcast.description) {
                <p>{{ podcast.description }}</p>
              }
            </div>
            <div class="head-actions">
              <button
                type="button"
                class="nw-button primary"
                [disabled]="uploading()"
                (click)="openAdd()"
              >
                Add Episode
              </button>
              @if (uploading()) {
                <div class="progress" role="status">
                  <span>Uploading... {{ progress() }}%</span>
                  <div class="bar" aria-hidden="true">
                    <span [style.width.%]="progress()"></span>
                  </div>
                </div>
              }
            </div>
          </div>
          @if (state.itemsLoading() && state.items().length === 0) {
            <p class="state" role="status">Loading episodes...</p>
          } @else if (state.items().length === 0) {
            <div class="placeholder"><h2>No episodes yet</h2></div>
          } @else {
            <ul class="rows" cdkDropList (cdkDropListDropped)="dropped($event)">
              @for (episode of state.items(); track episode.id) {
                <li class="row" cdkDrag [cdkDragData]="episode.id">
                  <span
                    class="handle"
                    cdkDragHandle
                    [attr.aria-label]="'Drag ' + episode.title"
                    title="Drag to reorder"
                    >⠿</span
                  >
                  <div class="thumb square">
                    @if (episode.coverImageUrl) {
                      <img [src]="episode.coverImageUrl" alt="" loading="lazy" decoding="async" />
                    } @else {
                      <span aria-hidden="true">🎧</span>
                    }
                    @if (episode.audioDuration) {
                      <span class="length">{{ duration(episode) }}</span>
                    }
                  </div>
                  <div class="row-text">
                    <strong>{{ episode.title }}</strong>
                    @if (episode.description) {
                      <p>{{ episode.description }}</p>
                    }
                    <span class="row-meta">
                      @if (episode.audioStatus === 2) {
                        <span class="spinner" aria-hidden="true"></span>
                      }
                      {{ statusLabel(episode) }} · {{ numbering(episode)
                      }}{{ shortDate(episode.createdAt) }}
                    </span>
                    @if (interrupted(episode)) {
                      <span class="interrupted" role="status">Upload was interrupted</span>
                    }
                  </div>
                  <app-media-item-actions
                    [name]="episode.title"
                    [media]="true"
                    [status]="episode.audioStatus"
                    [interrupted]="interrupted(episode)"
                    [uploadDisabled]="uploading()"
                    (upload)="chooseFor(episode.id)"
                    (reset)="reset(episode)"
                    (edit)="openEdit(episode)"
                    (remove)="remove(episode)"
                  />
                </li>
              }
            </ul>
          }
        } @else if (!state.loading()) {
          <div class="placeholder">
            <h2>Select a podcast</h2>
            <p>Choose a podcast from the sidebar to view and manage its episodes.</p>
          </div>
        }
      </section>
    </div>
    @if (form.editing() !== undefined) {
      <app-media-collection-form
        [heading]="form.editing() ? 'Edit Podcast' : 'Create Podcast'"
        namePlaceholder="e.g. Tech Talks"
        [saveLabel]="form.editing() ? 'Save Changes' : 'Create Podcast'"
        [collection]="form.editing() ?? null"
        [plans]="state.plans()"
        [saving]="form.saving()"
        [error]="form.error()"
        (save)="form.submit($event)"
        (closed)="form.close()"
      >
        @if (form.editing(); as podcast) {
          <div class="field">
            <span>Cover Image</span>
            <label class="nw-drop-zone cover-zone">
              <input
                type="file"
                accept="image/*"
                aria-label="Choose a cover image"
                (change)="coverChosen(podcast.id, $event)"
              />
              @if (podcast.coverImageUrl) {
                <img class="cover-preview" [src]="podcast.coverImageUrl" alt="Podcast cover" />
              }
              <small>Click to upload cover image</small>
            </label>
          </div>
        }
        <fieldset class="feed">
          <legend>RSS Feed Settings</legend>
          <label class="field">
            <span>Author / Host</span>
            <input
              class="nw-input"
              name="author"
              placeholder="e.g. John Smith"
              [value]="feed().author"
              (input)="patchFeed({ author: value($event) })"
            />
          </label>
          <label class="field">
            <span>Language</span>
            <select
              class="nw-input"
              name="language"
              (change)="patchFeed({ language: value($event) })"
            >
              @for (language of languages; track language.code) {
                <option [value]="language.code" [selected]="language.code === feed().language">
                  {{ language.name }}
                </option>
              }
            </select>
          </label>
          <label class="field">
            <span>iTunes Category</span>
            <select
              class="nw-input"
              name="itunesCategory"
              (change)="patchFeed({ itunesCategory: value($event) })"
            >
              <option value="" [selected]="!feed().itunesCategory">None</option>
              @for (category of itunesCategories; track category) {
                <option [value]="category" [selected]="category === feed().itunesCategory">
                  {{ category }}
                </option>
              }
            </select>
          </label>
          <label class="check">
            <input
              type="checkbox"
              name="isExplicit"
              [checked]="feed().isExplicit"
              (change)="patchFeed({ isExplicit: checked($event) })"
            />
            <span
              ><strong>Explicit Content</strong
              ><small>Mark this podcast as containing explicit content</small></span
            >
          </label>
        </fieldset>
      </app-media-collection-form>
    }
    @if (episodeForm(); as editing) {
      <app-side-panel
        [heading]="editing.episode ? 'Edit Episode' : 'Add Episode'"
        titleId="episode-form-title"
        (closed)="episodeForm.set(null)"
      >
        <div class="form">
          @if (editing.episode; as episode) {
            <div class="field">
              <span>Episode Cover Image (optional)</span>
              <label class="nw-drop-zone cover-zone">
                <input
                  type="file"
                  accept="image/*"
                  aria-label="Choose episode artwork"
                  (change)="episodeCoverChosen(episode.id, $event)"
                />
                @if (editing.coverImageUrl) {
                  <img class="cover-preview" [src]="editing.coverImageUrl" alt="Episode artwork" />
                }
                <small>Click to upload episode artwork</small>
              </label>
            </div>
          }
          <label class="field">
            <span>{{ editing.episode ? 'Title' : 'Episode Title' }}</span>
            <input
              class="nw-input"
              name="title"
              [placeholder]="editing.episode ? 'Episode title...' : 'e.g. Episode 1 - Introduction'"
              [value]="draft().title"
              (input)="patchEpisode({ title: value($event) })"
            />
          </label>
          <label class="field">
            <span>Description (optional)</span>
            <textarea
              class="nw-input"
              name="description"
              rows="3"
              [value]="draft().description"
              (input)="patchEpisode({ description: value($event) })"
            ></textarea>
          </label>
          <div class="pair">
            <label class="field">
              <span>Season #</span>
              <input
                class="nw-input"
                type="number"
                name="seasonNumber"
                min="1"
                step="1"
                [value]="draft().seasonNumber ?? ''"
                (input)="patchEpisode({ seasonNumber: number($event) })"
              />
            </label>
            <label class="field">
              <span>Episode #</span>
              <input
                class="nw-input"
                type="number"
                name="episodeNumber"
                min="1"
                step="1"
                [value]="draft().episodeNumber ?? ''"
                (input)="patchEpisode({ episodeNumber: number($event) })"
              />
            </label>
          </div>
          <label class="field">
            <span>Type</span>
            <select
              class="nw-input"
              name="episodeType"
              (change)="patchEpisode({ episodeType: value($event) })"
            >
              @for (type of episodeTypes; track type.value) {
                <option [value]="type.value" [selected]="type.value === draft().episodeType">
                  {{ type.label }}
                </option>
              }
            </select>
          </label>
          <label class="field">
            <span>Publish Date (optional)</span>
            <input
              class="nw-input"
              type="datetime-local"
              name="publishedAt"
              [value]="draft().publishedAt"
              (input)="patchEpisode({ publishedAt: value($event) })"
            />
          </label>
        </div>
        <div panel-footer class="form-footer">
          <button type="button" class="nw-button" (click)="episodeForm.set(null)">Cancel</button>
          <button
            type="button"
            class="nw-button primary"
            [disabled]="savingEpisode() || !draft().title.trim()"
            (click)="saveEpisode()"
          >
            {{
              savingEpisode()
                ? ' Saving... '
                : editing.episode
                  ? ' Save Changes '
                  : ' Create & Upload Audio '
            }}
          </button>
        </div>
      </app-side-panel>
    }
  `,
  styles: [
    MEDIA_LIBRARY_STYLES,
    `
      .thumb.square {
        width: 68px;
      }
      .handle {
        cursor: grab;
        color: var(--text-muted);
        padding: 0 4px;
        font-size: 18px;
      }
      .cdk-drag-preview {
        box-shadow: 0 8px 24px rgba(0, 0, 0, 0.4);
      }
      .cdk-drag-placeholder {
        opacity: 0.3;
      }
      .feed {
        border: none;
        padding: 0;
        margin: 0;
        display: flex;
        flex-direction: column;
        gap: 12px;
      }
      legend {
        font-size: 13px;
        font-weight: 700;
        margin-bottom: 8px;
      }
      .check {
        display: flex;
        gap: 10px;
        align-items: flex-start;
      }
      .check span {
        display: flex;
        flex-direction: column;
      }
      .check small {
        color: var(--text-muted);
      }
      .pair {
        display: grid;
        grid-template-columns: 1fr 1fr;
        gap: 12px;
      }
      .cover-preview {
        width: 96px;
        height: 96px;
        object-fit: cover;
        border-radius: 8px;
      }
      .interrupted {
        display: block;
        color: var(--warning-text);
        font-size: 12px;
        margin-top: 2px;
      }
    `,
  ],
  changeDetection: ChangeDetectionStrategy.OnPush,
})
export class PodcastsPage implements OnDestroy {
  private readonly api = inject(CreatorMediaApi);
  private readonly checkout = inject(CheckoutApi);
  private readonly shell = inject(ShellState);
  private readonly audioChooser = viewChild.required<ElementRef<HTMLInputElement>>('audioChooser');

  // The locale pipes would pull their formatting tables into the first download.
  protected readonly shortDate = memberDate;
  protected readonly languages = PODCAST_LANGUAGES;
  protected readonly itunesCategories = ITUNES_CATEGORIES;
  protected readonly episodeTypes = EPISODE_TYPES;
  protected readonly feed = signal<FeedDraft>({
    author: '',
    language: 'en',
    itunesCategory: '',
    isExplicit: false,
  });
  protected readonly episodeForm = signal<{
    episode: PodcastEpisode | null;
    coverImageUrl: string | null;
  } | null>(null);
  protected readonly draft = signal<EpisodeDraft>(emptyEpisode());
  protected readonly savingEpisode = signal(false);
  protected readonly uploading = signal(false);
  protected readonly uploadingId = signal<string | null>(null);
  protected readonly progress = signal(0);
  private chooserTarget: string | null = null;
  private audioUpload: Subscription | null = null;

  private readonly poller = new MediaItemPoller(
    () => this.state.reloadItems(true),
    () => void this.state.reloadCollections(),
  );

  protected readonly state = new MediaLibraryState<
    PodcastCategory,
    PodcastEpisode,
    PodcastCategoryBody
  >(
    {
      collection: 'Category',
      item: 'Episode',
      loadFailed: 'Failed to load categories',
      itemsLoadFailed: 'Failed to load episodes',
    },
    {
      list: (communityId, fallback) =>
        settle(this.api.getPodcastCategories(communityId), (answer) => answer.categories ?? [], {
          fallback,
        }),
      plans: (communityId) => readAccessPlans(this.checkout, communityId),
      create: (communityId, body, fallback) =>
        settle(
          this.api.createPodcastCategory(communityId, body),
          (answer) => answer.category ?? null,
          { fallback },
        ),
      update: (communityId, id, body, fallback) =>
        settle(this.api.updatePodcastCategory(communityId, id, body), () => true, { fallback }),
      remove: (communityId, id, fallback) =>
        settle(this.api.deletePodcastCategory(communityId, id), () => true, { fallback }),
      items: (communityId, id, fallback) =>
        settle(this.api.getPodcastEpisodes(communityId, id), (answer) => answer.episodes ?? [], {
          fallback,
        }),
      removeItem: (communityId, episode, fallback) =>
        settle(this.api.deletePodcastEpisode(communityId, episode.id), () => true, { fallback }),
    },
    () => {
      this.episodeForm.set(null);
      this.poller.stop();
    },
    (episodes) =>
      this.poller.watch(hasPendingMedia(episodes.map((episode) => episode.audioStatus))),
  );
  protected readonly form = new CollectionFormControl<
    PodcastCategory,
    PodcastEpisode,
    PodcastCategoryBody
  >(this.state, (body: CollectionBody) => ({ ...body, ...feedFields(this.feed()) }));

  protected readonly entries = computed<SidebarEntry[]>(() =>
    this.state.collections().map((podcast) => ({
      collection: podcast,
      count: podcast.episodeCount,
      imageUrl: podcast.coverImageUrl,
    })),
  );

  constructor() {
    effect(() => {
      const communityId = this.shell.selectedAdminCommunity()?.id ?? null;
      untracked(() => {
        this.form.close();
        this.poller.stop();
        this.stopUpload();
        void this.state.open(communityId);
      });
    });
  }

  ngOnDestroy(): void {
    this.poller.stop();
    this.stopUpload();
    void this.state.open(null);
  }

  protected value(event: Event): string {
    return inputValue(event);
  }

  protected checked(event: Event): boolean {
    return (event.target as HTMLInputElement).checked;
  }

  protected number(event: Event): number | null {
    return wholeNumber(inputValue(event));
  }

  protected duration(episode: PodcastEpisode): string {
    return formatDuration(episode.audioDuration);
  }

  protected statusLabel(episode: PodcastEpisode): string {
    return mediaStatusLabel(episode.audioStatus, 'No Audio');
  }

  protected numbering(episode: PodcastEpisode): string {
    const parts = [
      episode.seasonNumber ? `S${episode.seasonNumber}` : '',
      episode.episodeNumber ? `E${episode.episodeNumber}` : '',
    ]
      .filter(Boolean)
      .join(' ');
    const type =
      episode.episodeType && episode.episodeType !== 'full'
        ? (EPISODE_TYPES.find((entry) => entry.value === episode.episodeType)?.label ?? '')
        : '';
    const shown = [parts, type].filter(Boolean).join(' · ');
    return shown ? `${shown} · ` : '';
  }

  protected interrupted(episode: PodcastEpisode): boolean {
    return episode.audioStatus === MediaStatus.Uploading && this.uploadingId() !== episode.id;
  }

  protected openPodcast(podcastId: string | null): void {
    const podcast = podcastId
      ? this.state.collections().find((entry) => entry.id === podcastId)
      : null;
    this.feed.set({
      author: podcast?.author ?? '',
      language: podcast?.language || 'en',
      itunesCategory: podcast?.itunesCategory ?? '',
      isExplicit: podcast?.isExplicit === true,
    });
    if (podcastId) this.form.openEdit(podcastId);
    else this.form.openNew();
  }

  protected patchFeed(change: Partial<FeedDraft>): void {
    this.feed.update((feed) => ({ ...feed, ...change }));
  }

  protected async coverChosen(podcastId: string, event: Event): Promise<void> {
    const input = event.target as HTMLInputElement;
    const file = input.files?.[0];
    input.value = '';
    const communityId = this.state.communityId();
    if (!file || !communityId) return;
    const outcome = await settle(
      this.api.uploadPodcastCoverImage(communityId, podcastId, file),
      (answer) => answer.category ?? null,
      { fallback: 'Failed to upload cover image' },
    );
    if (!outcome.ok) {
      this.form.error.set(outcome.message);
      return void this.state.fail(outcome.message);
    }
    this.state.succeed('Cover image uploaded');
    if (outcome.value && this.form.editing()?.id === podcastId)
      this.form.editing.set(outcome.value);
    void this.state.reloadCollections();
  }

  protected openAdd(): void {
    this.draft.set(emptyEpisode());
    this.episodeForm.set({ episode: null, coverImageUrl: null });
  }

  protected openEdit(episode: PodcastEpisode): void {
    this.draft.set({
      title: episode.title,
      description: episode.description ?? '',
      seasonNumber: episode.seasonNumber ?? null,
      episodeNumber: episode.episodeNumber ?? null,
      episodeType: episode.episodeType || 'full',
      publishedAt: utcDateTimeValue(episode.publishedAt),
    });
    this.episodeForm.set({ episode, coverImageUrl: episode.coverImageUrl ?? null });
  }

  protected patchEpisode(change: Partial<EpisodeDraft>): void {
    this.draft.update((draft) => ({ ...draft, ...change }));
  }

  protected async episodeCoverChosen(episodeId: string, event: Event): Promise<void> {
    const input = event.target as HTMLInputElement;
    const file = input.files?.[0];
    input.value = '';
    const communityId = this.state.communityId();
    if (!file || !communityId) return;
    const outcome = await settle(
      this.api.uploadPodcastEpisodeCoverImage(communityId, episodeId, file),
      (answer) => answer.episode ?? null,
      {
        fallback: 'Failed to upload episode cover image',
      },
    );
    if (!outcome.ok) return void this.state.fail('Failed to upload episode cover image');
    this.state.succeed('Episode cover image uploaded');
    const open = this.episodeForm();
    if (open?.episode?.id === episodeId)
      this.episodeForm.set({
        ...open,
        coverImageUrl: outcome.value?.coverImageUrl ?? open.coverImageUrl,
      });
    void this.state.reloadItems();
  }

  protected async saveEpisode(): Promise<void> {
    const communityId = this.state.communityId();
    const podcastId = this.state.selectedId();
    const editing = this.episodeForm();
    if (
      !communityId ||
      !podcastId ||
      !editing ||
      this.savingEpisode() ||
      !this.draft().title.trim()
    )
      return;
    this.savingEpisode.set(true);
    const body = episodeBody(this.draft());
    if (editing.episode) {
      const outcome = await settle(
        this.api.updatePodcastEpisode(communityId, podcastId, editing.episode.id, body),
        () => true,
        { fallback: 'Failed to update episode' },
      );
      this.savingEpisode.set(false);
      if (!outcome.ok) return void this.state.fail('Failed to update episode');
      this.episodeForm.set(null);
      this.state.succeed('Episode updated');
      void this.state.reloadItems();
      return;
    }
    const outcome = await settle(
      this.api.createPodcastEpisode(communityId, podcastId, body),
      (answer) => answer.episode?.id ?? null,
      { fallback: 'Failed to create episode' },
    );
    this.savingEpisode.set(false);
    if (!outcome.ok) return void this.state.fail(outcome.message);
    this.episodeForm.set(null);
    void Promise.all([this.state.reloadItems(), this.state.reloadCollections()]);
    if (outcome.value) this.chooseFor(outcome.value);
  }

  protected chooseFor(episodeId: string): void {
    this.chooserTarget = episodeId;
    this.audioChooser().nativeElement.click();
  }

  protected audioChosen(event: Event): void {
    const input = event.target as HTMLInputElement;
    const file = input.files?.[0];
    input.value = '';
    const episodeId = this.chooserTarget;
    this.chooserTarget = null;
    const communityId = this.state.communityId();
    if (!file || !episodeId || !communityId || this.uploading()) return;
    this.uploading.set(true);
    this.uploadingId.set(episodeId);
    this.progress.set(0);
    this.audioUpload = this.api.uploadPodcastAudio(communityId, episodeId, file).subscribe({
      next: (step) => {
        if (step.kind === 'progress') {
          this.progress.set(step.percent);
          return;
        }
        this.finishUpload();
        if (step.body?.success === true) {
          this.state.succeed('Audio uploaded successfully');
        } else {
          this.state.fail(step.body?.message || 'Failed to upload audio');
        }
        void Promise.all([this.state.reloadItems(), this.state.reloadCollections()]);
      },
      error: () => {
        this.finishUpload();
        this.state.fail('Audio upload failed');
        void this.state.reloadItems();
      },
    });
  }

  private finishUpload(): void {
    this.uploading.set(false);
    this.uploadingId.set(null);
    this.audioUpload = null;
  }

  private stopUpload(): void {
    this.audioUpload?.unsubscribe();
    this.finishUpload();
  }

  protected async dropped(event: CdkDragDrop<unknown>): Promise<void> {
    const communityId = this.state.communityId();
    const podcastId = this.state.selectedId();
    if (!communityId || !podcastId || event.previousIndex === event.currentIndex) return;
    const next = movedOrder(this.state.items(), event.previousIndex, event.currentIndex);
    this.state.showItems(next);
    const outcome = await settle(
      this.api.reorderPodcastEpisodes(
        communityId,
        podcastId,
        next.map((episode) => episode.id),
      ),
      () => true,
      { fallback: 'Failed to save episode order' },
    );
    if (podcastId !== this.state.selectedId()) return;
    if (outcome.ok) {
      this.state.succeed('Episode order saved');
      return;
    }
    this.state.fail('Failed to save episode order');
    void this.state.reloadItems();
  }

  protected async reset(episode: PodcastEpisode): Promise<void> {
    const communityId = this.state.communityId();
    if (!communityId) return;
    const outcome = await settle(
      this.api.resetPodcastEpisodeStatus(communityId, episode.id),
      () => true,
      { fallback: 'Failed to reset episode' },
    );
    if (!outcome.ok) return void this.state.fail(outcome.message);
    this.state.succeed('Episode status reset');
    void this.state.reloadItems();
  }

  protected async remove(episode: PodcastEpisode): Promise<void> {
    await this.state.removeItem(episode);
  }
}
