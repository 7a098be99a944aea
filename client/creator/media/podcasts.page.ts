import { CdkDrag, CdkDragDrop, CdkDragHandle, CdkDropList } from '@angular/cdk/drag-drop';
import {
  ChangeDetectionStrategy,
  Component,
  computed,
  ElementRef,
  inject,
  signal,
  viewChild,
} from '@angular/core';
import { Subscription } from 'rxjs';
import { settle } from '../../core/api/request-state';
import { inputValue } from '../../core/forms/input-value';
import { CheckoutApi } from '../../community/checkout/checkout.api';
import { formatDuration } from '../../community/shared/media-duration';
import { readAccessPlans } from '../shared/access-plans';
import { SidePanelComponent } from '../shared/side-panel.component';
import { CollectionFormControl } from './collection-form-control';
import { SidebarEntry } from './collection-sidebar.component';
import {
  CollectionBody,
  PodcastCategory,
  PodcastCategoryBody,
  PodcastEpisode,
} from './creator-media-records';
import { CreatorMediaApi } from './creator-media.api';
import { MediaItemActionsComponent } from './media-item-actions.component';
import { MediaItemPoller } from './media-item-poller';
import { MediaItemTransfer } from './media-item-transfer';
import {
  EPISODE_TYPES,
  EpisodeDraft,
  episodeBody,
  hasPendingMedia,
  mediaStatusLabel,
  movedOrder,
  utcDateTimeValue,
} from './media-item-rules';
import { followAdminCommunity } from './media-library-community';
import {
  MediaLibraryFrameComponent,
  MediaLibraryFrameTexts,
} from './media-library-frame.component';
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
    MediaLibraryFrameComponent,
    MediaItemActionsComponent,
    SidePanelComponent,
    CdkDropList,
    CdkDrag,
    CdkDragHandle,
  ],
  template: `
    <input
      #audioChooser
      class="hidden-input"
      type="file"
      accept="audio/*"
      aria-label="Choose an audio file"
      (change)="audioChosen($event)"
    />
    <app-media-library-frame
      [texts]="texts"
      [state]="state"
      [form]="form"
      [entries]="entries()"
      [uploadProgress]="transfer.uploading() ? transfer.progress() : null"
      [beforeFormOpens]="fillFeed"
    >
      <ng-template #headActions>
        <button
          type="button"
          class="nw-button primary"
          [disabled]="transfer.uploading()"
          (click)="openAdd()"
        >
          Add Episode
        </button>
      </ng-template>
      <ng-template #items>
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
                [uploadDisabled]="transfer.uploading()"
                (upload)="chooseFor(episode.id)"
                (reset)="reset(episode)"
                (edit)="openEdit(episode)"
                (remove)="remove(episode)"
              />
            </li>
          }
        </ul>
      </ng-template>
      <ng-template #formFields>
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
      </ng-template>
    </app-media-library-frame>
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
export class PodcastsPage {
  private readonly api = inject(CreatorMediaApi);
  private readonly checkout = inject(CheckoutApi);
  private readonly audioChooser = viewChild.required<ElementRef<HTMLInputElement>>('audioChooser');

  // The locale pipes would pull their formatting tables into the first download.
  protected readonly shortDate = memberDate;
  protected readonly texts: MediaLibraryFrameTexts = {
    collections: 'Podcasts',
    collection: 'Podcast',
    collectionsLoading: 'Loading podcast categories...',
    noCollections: 'No podcasts yet',
    icon: '🎙️',
    singular: 'episode',
    plural: 'episodes',
    contentLabel: 'Podcast episodes',
    itemsLoading: 'Loading episodes...',
    noItems: 'No episodes yet',
    chooseHeading: 'Select a podcast',
    chooseText: 'Choose a podcast from the sidebar to view and manage its episodes.',
    namePlaceholder: 'e.g. Tech Talks',
  };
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
  protected readonly transfer = new MediaItemTransfer();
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
    followAdminCommunity(this.state, () => {
      this.form.close();
      this.poller.stop();
      this.stopUpload();
    });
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
    return this.transfer.interrupted(episode.audioStatus, episode.id);
  }

  protected readonly fillFeed = (podcastId: string | null): void => {
    const podcast = podcastId
      ? this.state.collections().find((entry) => entry.id === podcastId)
      : null;
    this.feed.set({
      author: podcast?.author ?? '',
      language: podcast?.language || 'en',
      itunesCategory: podcast?.itunesCategory ?? '',
      isExplicit: podcast?.isExplicit === true,
    });
  };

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
    this.transfer.aim(episodeId);
    this.audioChooser().nativeElement.click();
  }

  protected audioChosen(event: Event): void {
    const { file, itemId: episodeId } = this.transfer.takeChosen(event);
    const communityId = this.state.communityId();
    if (!file || !episodeId || !communityId || this.transfer.uploading()) return;
    this.transfer.start(episodeId);
    this.audioUpload = this.api.uploadPodcastAudio(communityId, episodeId, file).subscribe({
      next: (step) => {
        if (step.kind === 'progress') {
          this.transfer.progress.set(step.percent);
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
    this.transfer.finish();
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
