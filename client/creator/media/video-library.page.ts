import {
  ChangeDetectionStrategy,
  Component,
  computed,
  ElementRef,
  inject,
  signal,
  viewChild,
} from '@angular/core';
import { settle } from '../../core/api/request-state';
import { inputValue } from '../../core/forms/input-value';
import { CheckoutApi } from '../../community/checkout/checkout.api';
import { DirectVideoUpload } from '../../community/shared/direct-video-upload';
import { formatDuration } from '../../community/shared/media-duration';
import { readAccessPlans } from '../shared/access-plans';
import { SidePanelComponent } from '../shared/side-panel.component';
import { CollectionFormControl } from './collection-form-control';
import { SidebarEntry } from './collection-sidebar.component';
import {
  CollectionBody,
  VideoCategory,
  VideoCategoryBody,
  VideoCategoryFeatures,
  VideoItem,
} from './creator-media-records';
import { CreatorMediaApi } from './creator-media.api';
import { MediaItemActionsComponent } from './media-item-actions.component';
import { MediaItemPoller } from './media-item-poller';
import { MediaItemTransfer } from './media-item-transfer';
import { hasPendingMedia, mediaStatusLabel, titledBody } from './media-item-rules';
import { followAdminCommunity } from './media-library-community';
import {
  MediaLibraryFrameComponent,
  MediaLibraryFrameTexts,
} from './media-library-frame.component';
import { MediaLibraryState } from './media-library-state';
import { MEDIA_LIBRARY_STYLES } from './media-library-styles';
import { memberDate } from '../members/member-display';

type FeatureKey = keyof VideoCategoryFeatures;

const FEATURES: readonly { key: FeatureKey; label: string; hint: string }[] = [
  {
    key: 'commentsEnabled',
    label: 'Comments',
    hint: 'Allow members to comment on videos in this category',
  },
  { key: 'likesEnabled', label: 'Likes', hint: 'Allow members to like videos in this category' },
  {
    key: 'viewCountEnabled',
    label: 'View Count',
    hint: 'Show how many times videos have been viewed',
  },
  { key: 'bookmarksEnabled', label: 'Bookmarks', hint: 'Allow members to save videos for later' },
  { key: 'shareEnabled', label: 'Share', hint: 'Allow members to copy a share link for videos' },
];

type Features = Required<VideoCategoryFeatures>;

function featuresOf(category: VideoCategory | null | undefined): Features {
  return {
    commentsEnabled: category?.commentsEnabled ?? true,
    likesEnabled: category?.likesEnabled ?? true,
    viewCountEnabled: category?.viewCountEnabled ?? true,
    bookmarksEnabled: category?.bookmarksEnabled ?? true,
    shareEnabled: category?.shareEnabled ?? true,
  };
}

/** The community's video categories and their videos, uploaded straight to the video service. */
@Component({
  selector: 'app-video-library',
  imports: [MediaLibraryFrameComponent, MediaItemActionsComponent, SidePanelComponent],
  template: `
    <input
      #videoChooser
      class="hidden-input"
      type="file"
      accept="video/*"
      aria-label="Choose a video file"
      (change)="videoChosen($event)"
    />
    <app-media-library-frame
      [texts]="texts"
      [state]="state"
      [form]="form"
      [entries]="entries()"
      [uploadProgress]="transfer.uploading() ? transfer.progress() : null"
      [beforeFormOpens]="fillFeatures"
    >
      <ng-template #headActions>
        <button
          type="button"
          class="nw-button primary"
          [disabled]="transfer.uploading()"
          (click)="openAdd()"
        >
          Add Video
        </button>
      </ng-template>
      <ng-template #items>
        <ul class="rows">
          @for (video of state.items(); track video.id) {
            <li class="row">
              <div class="thumb">
                @if (video.thumbnailUrl) {
                  <img [src]="video.thumbnailUrl" alt="" loading="lazy" decoding="async" />
                } @else {
                  <span aria-hidden="true">🎬</span>
                }
                @if (video.videoDuration) {
                  <span class="length">{{ duration(video) }}</span>
                }
              </div>
              <div class="row-text">
                <strong>{{ video.title }}</strong>
                @if (video.description) {
                  <p>{{ video.description }}</p>
                }
                <span class="row-meta">
                  @if (video.videoStatus === 2) {
                    <span class="spinner" aria-hidden="true"></span>
                  }
                  {{ statusLabel(video) }} · {{ shortDate(video.createdAt) }}
                </span>
                @if (interrupted(video)) {
                  <span class="interrupted" role="status">Upload was interrupted</span>
                }
              </div>
              <app-media-item-actions
                [name]="video.title"
                [media]="true"
                [status]="video.videoStatus"
                [interrupted]="interrupted(video)"
                [uploadDisabled]="transfer.uploading()"
                (upload)="chooseFor(video.id)"
                (reset)="reset(video)"
                (edit)="openEdit(video)"
                (remove)="remove(video)"
              />
            </li>
          }
        </ul>
      </ng-template>
      <ng-template #formFields>
        <fieldset class="features">
          <legend>Member Features</legend>
          @for (feature of featureList; track feature.key) {
            <label class="feature">
              <input
                type="checkbox"
                [name]="feature.key"
                [checked]="features()[feature.key]"
                (change)="toggleFeature(feature.key, $event)"
              />
              <span
                ><strong>{{ feature.label }}</strong
                ><small>{{ feature.hint }}</small></span
              >
            </label>
          }
        </fieldset>
      </ng-template>
    </app-media-library-frame>
    @if (videoForm(); as editing) {
      <app-side-panel
        [heading]="editing.video ? 'Edit Video' : 'Add Video'"
        titleId="video-form-title"
        (closed)="videoForm.set(null)"
      >
        <div class="form">
          <label class="field">
            <span>{{ editing.video ? 'Title' : 'Video Title' }}</span>
            <input
              class="nw-input"
              name="title"
              [placeholder]="editing.video ? 'Video title...' : 'e.g. Getting Started Guide'"
              [value]="title()"
              (input)="title.set(value($event))"
            />
          </label>
          <label class="field">
            <span>Description (optional)</span>
            <textarea
              class="nw-input"
              name="description"
              rows="3"
              [value]="description()"
              (input)="description.set(value($event))"
            ></textarea>
          </label>
        </div>
        <div panel-footer class="form-footer">
          <button type="button" class="nw-button" (click)="videoForm.set(null)">Cancel</button>
          <button
            type="button"
            class="nw-button primary"
            [disabled]="savingVideo() || !title().trim()"
            (click)="saveVideo()"
          >
            {{
              savingVideo()
                ? ' Saving... '
                : editing.video
                  ? ' Save Changes '
                  : ' Create & Upload Video '
            }}
          </button>
        </div>
      </app-side-panel>
    }
  `,
  styles: [
    MEDIA_LIBRARY_STYLES,
    `
      .features {
        border: none;
        padding: 0;
        margin: 0;
        display: flex;
        flex-direction: column;
        gap: 8px;
      }
      legend {
        font-size: 12px;
        font-weight: 700;
        color: var(--text-secondary);
        margin-bottom: 6px;
      }
      .feature {
        display: flex;
        gap: 10px;
        align-items: flex-start;
      }
      .feature span {
        display: flex;
        flex-direction: column;
      }
      .feature small {
        color: var(--text-muted);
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
export class VideoLibraryPage {
  private readonly api = inject(CreatorMediaApi);
  private readonly checkout = inject(CheckoutApi);
  private readonly direct = new DirectVideoUpload();
  private readonly videoChooser = viewChild.required<ElementRef<HTMLInputElement>>('videoChooser');

  // The locale pipes would pull their formatting tables into the first download.
  protected readonly shortDate = memberDate;
  protected readonly texts: MediaLibraryFrameTexts = {
    collections: 'Categories',
    collection: 'Category',
    collectionsLoading: 'Loading video categories...',
    noCollections: 'No categories yet',
    icon: '🎬',
    singular: 'video',
    plural: 'videos',
    contentLabel: 'Category videos',
    itemsLoading: 'Loading videos...',
    noItems: 'No videos yet',
    chooseHeading: 'Select a category',
    chooseText: 'Choose a category from the sidebar to view and manage its videos.',
    namePlaceholder: 'e.g. Tutorials',
  };
  protected readonly featureList = FEATURES;
  protected readonly features = signal<Features>(featuresOf(null));
  protected readonly videoForm = signal<{ video: VideoItem | null } | null>(null);
  protected readonly title = signal('');
  protected readonly description = signal('');
  protected readonly savingVideo = signal(false);
  protected readonly transfer = new MediaItemTransfer();

  private readonly poller = new MediaItemPoller(
    () => this.state.reloadItems(true),
    () => void this.state.reloadCollections(),
  );

  protected readonly state = new MediaLibraryState<VideoCategory, VideoItem, VideoCategoryBody>(
    {
      collection: 'Category',
      item: 'Video',
      loadFailed: 'Failed to load categories',
      itemsLoadFailed: 'Failed to load videos',
    },
    {
      list: (communityId, fallback) =>
        settle(this.api.getVideoCategories(communityId), (answer) => answer.categories ?? [], {
          fallback,
        }),
      plans: (communityId) => readAccessPlans(this.checkout, communityId),
      create: (communityId, body, fallback) =>
        settle(
          this.api.createVideoCategory(communityId, body),
          (answer) => answer.category ?? null,
          { fallback },
        ),
      update: (communityId, id, body, fallback) =>
        settle(this.api.updateVideoCategory(communityId, id, body), () => true, { fallback }),
      remove: (communityId, id, fallback) =>
        settle(this.api.deleteVideoCategory(communityId, id), () => true, { fallback }),
      items: (communityId, id, fallback) =>
        settle(this.api.getVideoItems(communityId, id), (answer) => answer.videos ?? [], {
          fallback,
        }),
      removeItem: (communityId, video, fallback) =>
        settle(this.api.deleteVideoItem(communityId, video.id), () => true, { fallback }),
    },
    () => {
      this.videoForm.set(null);
      this.poller.stop();
    },
    (videos) => this.poller.watch(hasPendingMedia(videos.map((video) => video.videoStatus))),
  );
  protected readonly form = new CollectionFormControl<VideoCategory, VideoItem, VideoCategoryBody>(
    this.state,
    (body: CollectionBody) => ({ ...body, ...this.features() }),
  );

  protected readonly entries = computed<SidebarEntry[]>(() =>
    this.state
      .collections()
      .map((category) => ({ collection: category, count: category.videoCount })),
  );

  constructor() {
    followAdminCommunity(this.state, () => {
      this.form.close();
      this.poller.stop();
      this.direct.abort();
    });
  }

  protected value(event: Event): string {
    return inputValue(event);
  }

  protected duration(video: VideoItem): string {
    return formatDuration(video.videoDuration);
  }

  protected statusLabel(video: VideoItem): string {
    return mediaStatusLabel(video.videoStatus, 'No Video');
  }

  protected interrupted(video: VideoItem): boolean {
    return this.transfer.interrupted(video.videoStatus, video.id);
  }

  protected readonly fillFeatures = (categoryId: string | null): void => {
    const category = categoryId
      ? this.state.collections().find((entry) => entry.id === categoryId)
      : null;
    this.features.set(featuresOf(category));
  };

  protected toggleFeature(key: FeatureKey, event: Event): void {
    const checked = (event.target as HTMLInputElement).checked;
    this.features.update((features) => ({ ...features, [key]: checked }));
  }

  protected openAdd(): void {
    this.title.set('');
    this.description.set('');
    this.videoForm.set({ video: null });
  }

  protected openEdit(video: VideoItem): void {
    this.title.set(video.title);
    this.description.set(video.description ?? '');
    this.videoForm.set({ video });
  }

  protected async saveVideo(): Promise<void> {
    const communityId = this.state.communityId();
    const categoryId = this.state.selectedId();
    const editing = this.videoForm();
    if (!communityId || !categoryId || !editing || this.savingVideo() || !this.title().trim())
      return;
    this.savingVideo.set(true);
    const body = titledBody(this.title(), this.description());
    if (editing.video) {
      const outcome = await settle(
        this.api.updateVideoItem(communityId, categoryId, editing.video.id, body),
        () => true,
        { fallback: 'Failed to update video' },
      );
      this.savingVideo.set(false);
      if (!outcome.ok) return void this.state.fail(outcome.message);
      this.videoForm.set(null);
      this.state.succeed('Video updated');
      void this.state.reloadItems();
      return;
    }
    const outcome = await settle(
      this.api.createVideoItem(communityId, categoryId, body),
      (answer) => answer.video?.id ?? null,
      { fallback: 'Failed to create video' },
    );
    this.savingVideo.set(false);
    if (!outcome.ok) return void this.state.fail(outcome.message);
    this.videoForm.set(null);
    void Promise.all([this.state.reloadItems(), this.state.reloadCollections()]);
    if (outcome.value) this.chooseFor(outcome.value);
  }

  protected chooseFor(videoId: string): void {
    this.transfer.aim(videoId);
    this.videoChooser().nativeElement.click();
  }

  protected videoChosen(event: Event): void {
    const { file, itemId: videoId } = this.transfer.takeChosen(event);
    if (file && videoId) void this.upload(videoId, file);
  }

  private async upload(videoId: string, file: File): Promise<void> {
    const communityId = this.state.communityId();
    if (!communityId || this.transfer.uploading()) return;
    this.transfer.start(videoId);
    const address = await settle(
      this.api.getVideoUploadUrl(communityId, videoId),
      (answer) => answer.uploadUrl ?? '',
      {
        fallback: 'Failed to get upload URL',
        accept: (answer) => !!answer.uploadUrl,
      },
    );
    if (!address.ok) {
      this.transfer.finish();
      this.state.fail(address.message);
      return;
    }
    const outcome = await this.direct.put(address.value, file, (percent) =>
      this.transfer.progress.set(percent),
    );
    this.transfer.finish();
    if (communityId !== this.state.communityId()) return;
    switch (outcome.kind) {
      case 'done': {
        const told = await settle(
          this.api.markVideoUploadComplete(communityId, videoId),
          () => true,
          { fallback: '' },
        );
        if (told.ok) this.state.succeed('Video uploaded, processing...');
        else this.state.fail('Upload completed but failed to notify server');
        break;
      }
      case 'refused':
        this.state.fail('Failed to upload video to Mux');
        break;
      case 'network':
        this.state.fail('Video upload failed');
        break;
      case 'aborted':
        return;
    }
    void this.state.reloadItems();
  }

  protected async reset(video: VideoItem): Promise<void> {
    const communityId = this.state.communityId();
    if (!communityId) return;
    const outcome = await settle(this.api.resetVideoItemStatus(communityId, video.id), () => true, {
      fallback: 'Failed to reset video',
    });
    if (!outcome.ok) return void this.state.fail(outcome.message);
    this.state.succeed('Video status reset');
    void this.state.reloadItems();
  }

  protected async remove(video: VideoItem): Promise<void> {
    await this.state.removeItem(video);
  }
}
