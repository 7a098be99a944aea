import { ChangeDetectionStrategy, Component, computed, inject, signal } from '@angular/core';
import { settle } from '../../core/api/request-state';
import { inputValue } from '../../core/forms/input-value';
import { CheckoutApi } from '../../community/checkout/checkout.api';
import { FrameBatchedList } from '../../community/feed/frame-batched-list';
import { fileSizeText } from '../../community/media/member-file-rules';
import { readAccessPlans } from '../shared/access-plans';
import { SidePanelComponent } from '../shared/side-panel.component';
import { CollectionFormControl } from './collection-form-control';
import { SidebarEntry } from './collection-sidebar.component';
import { AlbumPhoto, CollectionBody, PhotoAlbum } from './creator-media-records';
import { CreatorMediaApi } from './creator-media.api';
import { MediaItemActionsComponent } from './media-item-actions.component';
import { MediaFileUploads } from './media-file-uploads';
import { titledBody } from './media-item-rules';
import { followAdminCommunity } from './media-library-community';
import {
  MediaLibraryFrameComponent,
  MediaLibraryFrameTexts,
} from './media-library-frame.component';
import { MediaLibraryState } from './media-library-state';
import { MEDIA_LIBRARY_STYLES } from './media-library-styles';

/** The community's photo albums: images uploaded by choice or drop, titles and descriptions. */
@Component({
  selector: 'app-photo-albums',
  imports: [MediaLibraryFrameComponent, MediaItemActionsComponent, SidePanelComponent],
  template: `
    <app-media-library-frame
      [texts]="texts"
      [state]="state"
      [form]="form"
      [entries]="entries()"
      [takesDrops]="true"
      (filesDropped)="uploads.dropped($event)"
    >
      <ng-template #headActions>
        <input
          #chooser
          class="hidden-input"
          type="file"
          accept="image/*"
          multiple
          aria-label="Choose photos to upload"
          (change)="chosen($event)"
        />
        <button
          type="button"
          class="nw-button primary"
          [disabled]="uploads.uploading()"
          (click)="chooser.click()"
        >
          {{ uploads.uploading() ? ' Uploading... ' : ' Upload Photos ' }}
        </button>
      </ng-template>
      <ng-template #items>
        <ul class="grid">
          @for (photo of photos.shown(); track photo.id) {
            <li class="photo">
              <img
                [src]="photo.fileUrl"
                [alt]="photo.title || photo.fileName"
                loading="lazy"
                decoding="async"
                width="220"
                height="160"
              />
              <div class="caption">
                <span class="title">{{ photo.title || photo.fileName }}</span>
                <span class="size">{{ size(photo) }}</span>
              </div>
              <app-media-item-actions
                [name]="photo.title || photo.fileName"
                (edit)="edit(photo)"
                (remove)="removePhoto(photo)"
              />
            </li>
          }
        </ul>
      </ng-template>
    </app-media-library-frame>
    @if (editing(); as photo) {
      <app-side-panel heading="Edit Photo" titleId="photo-form-title" (closed)="editing.set(null)">
        <div class="form">
          <label class="field">
            <span>Title (optional)</span>
            <input
              class="nw-input"
              name="title"
              placeholder="Give this photo a title..."
              [value]="photoTitle()"
              (input)="photoTitle.set(value($event))"
            />
          </label>
          <label class="field">
            <span>Description (optional)</span>
            <textarea
              class="nw-input"
              name="description"
              rows="3"
              placeholder="Describe this photo..."
              [value]="photoDescription()"
              (input)="photoDescription.set(value($event))"
            ></textarea>
          </label>
        </div>
        <div panel-footer class="form-footer">
          <button type="button" class="nw-button" (click)="editing.set(null)">Cancel</button>
          <button
            type="button"
            class="nw-button primary"
            [disabled]="savingPhoto()"
            (click)="savePhoto(photo)"
          >
            {{ savingPhoto() ? ' Saving... ' : ' Save Changes ' }}
          </button>
        </div>
      </app-side-panel>
    }
  `,
  styles: [
    MEDIA_LIBRARY_STYLES,
    `
      .grid {
        list-style: none;
        margin: 0;
        padding: 0;
        display: grid;
        grid-template-columns: repeat(auto-fill, minmax(200px, 1fr));
        gap: 12px;
      }
      .photo {
        border: 1px solid var(--border-color);
        border-radius: 10px;
        overflow: hidden;
        background: var(--bg-input);
        content-visibility: auto;
        contain-intrinsic-size: 220px 230px;
      }
      .photo img {
        display: block;
        width: 100%;
        height: 160px;
        object-fit: cover;
        background: var(--bg-elevated);
      }
      .caption {
        display: flex;
        justify-content: space-between;
        gap: 8px;
        padding: 8px 10px 0;
        font-size: 13px;
      }
      .title {
        overflow: hidden;
        text-overflow: ellipsis;
        white-space: nowrap;
      }
      .size {
        color: var(--text-muted);
        flex: none;
      }
      .photo app-media-item-actions {
        justify-content: flex-end;
        padding: 0 6px 6px;
      }
    `,
  ],
  changeDetection: ChangeDetectionStrategy.OnPush,
})
export class PhotoAlbumsPage {
  private readonly api = inject(CreatorMediaApi);
  private readonly checkout = inject(CheckoutApi);

  protected readonly texts: MediaLibraryFrameTexts = {
    collections: 'Albums',
    collection: 'Album',
    collectionsLoading: 'Loading albums...',
    noCollections: 'No albums yet',
    icon: '🖼️',
    singular: 'photo',
    plural: 'photos',
    contentLabel: 'Album photos',
    itemsLoading: 'Loading photos...',
    noItems: 'No photos yet',
    noItemsHint: 'Drag and drop images here or click Upload to get started.',
    dropHint: 'Drop images here to upload',
    chooseHeading: 'Select an album',
    chooseText: 'Choose an album from the sidebar to view and manage its photos.',
    namePlaceholder: 'e.g. Behind the Scenes',
  };
  protected readonly editing = signal<AlbumPhoto | null>(null);
  protected readonly photoTitle = signal('');
  protected readonly photoDescription = signal('');
  protected readonly savingPhoto = signal(false);

  protected readonly state = new MediaLibraryState<PhotoAlbum, AlbumPhoto, CollectionBody>(
    {
      collection: 'Album',
      item: 'Photo',
      loadFailed: 'Failed to load albums',
      itemsLoadFailed: 'Failed to load photos',
    },
    {
      list: (communityId, fallback) =>
        settle(this.api.getPhotoAlbums(communityId), (answer) => answer.albums ?? [], { fallback }),
      plans: (communityId) => readAccessPlans(this.checkout, communityId),
      create: (communityId, body, fallback) =>
        settle(this.api.createPhotoAlbum(communityId, body), (answer) => answer.album ?? null, {
          fallback,
        }),
      update: (communityId, id, body, fallback) =>
        settle(this.api.updatePhotoAlbum(communityId, id, body), () => true, { fallback }),
      remove: (communityId, id, fallback) =>
        settle(this.api.deletePhotoAlbum(communityId, id), () => true, { fallback }),
      items: (communityId, id, fallback) =>
        settle(this.api.getAlbumPhotos(communityId, id), (answer) => answer.photos ?? [], {
          fallback,
        }),
      removeItem: (communityId, photo, fallback) =>
        settle(this.api.deleteAlbumPhoto(communityId, photo.id), () => true, { fallback }),
    },
    () => {
      this.editing.set(null);
    },
  );
  protected readonly form = new CollectionFormControl(this.state, (body) => body);
  protected readonly uploads = new MediaFileUploads(
    {
      upload: (file) => {
        const communityId = this.state.communityId();
        const albumId = this.state.selectedId();
        return communityId && albumId
          ? this.api.uploadAlbumPhoto(communityId, albumId, file)
          : null;
      },
      succeeded: (text) => this.state.succeed(text),
      failed: (text) => this.state.fail(text),
      reload: () => void Promise.all([this.state.reloadItems(), this.state.reloadCollections()]),
    },
    true,
  );

  protected readonly entries = computed<SidebarEntry[]>(() =>
    this.state.collections().map((album) => ({ collection: album, count: album.photoCount })),
  );

  /** An album of hundreds of photos is drawn a few cards per frame, so opening it stays responsive. */
  protected readonly photos = new FrameBatchedList(this.state.items, { first: 24, batch: 24 });

  constructor() {
    followAdminCommunity(this.state, () => this.form.close());
  }

  protected value(event: Event): string {
    return inputValue(event);
  }

  protected size(photo: AlbumPhoto): string {
    return fileSizeText(photo.fileSize);
  }

  protected chosen(event: Event): void {
    const input = event.target as HTMLInputElement;
    const files = Array.from(input.files ?? []);
    input.value = '';
    void this.uploads.chosen(files);
  }

  protected edit(photo: AlbumPhoto): void {
    this.photoTitle.set(photo.title ?? '');
    this.photoDescription.set(photo.description ?? '');
    this.editing.set(photo);
  }

  protected async savePhoto(photo: AlbumPhoto): Promise<void> {
    const communityId = this.state.communityId();
    const albumId = this.state.selectedId();
    if (!communityId || !albumId || this.savingPhoto()) return;
    this.savingPhoto.set(true);
    const call = this.api.updateAlbumPhoto(
      communityId,
      albumId,
      photo.id,
      titledBody(this.photoTitle(), this.photoDescription()),
    );
    const outcome = await settle(call, () => true, { fallback: 'Failed to update photo' });
    this.savingPhoto.set(false);
    if (!outcome.ok) {
      this.state.fail(outcome.message);
      return;
    }
    this.editing.set(null);
    this.state.succeed('Photo updated');
    void this.state.reloadItems();
  }

  protected async removePhoto(photo: AlbumPhoto): Promise<void> {
    await this.state.removeItem(photo);
  }
}
