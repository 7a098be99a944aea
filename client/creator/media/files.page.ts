import { ChangeDetectionStrategy, Component, computed, inject } from '@angular/core';
import { settle } from '../../core/api/request-state';
import { CheckoutApi } from '../../community/checkout/checkout.api';
import { FrameBatchedList } from '../../community/feed/frame-batched-list';
import {
  fileDate,
  fileSizeText,
  MEMBER_FILE_ICONS,
  memberFileKind,
} from '../../community/media/member-file-rules';
import { readAccessPlans } from '../shared/access-plans';
import { CollectionFormControl } from './collection-form-control';
import { SidebarEntry } from './collection-sidebar.component';
import { CollectionBody, FileFolder, FolderFile } from './creator-media-records';
import { CreatorMediaApi } from './creator-media.api';
import { followAdminCommunity } from './media-library-community';
import {
  MediaLibraryFrameComponent,
  MediaLibraryFrameTexts,
} from './media-library-frame.component';
import { MediaItemActionsComponent } from './media-item-actions.component';
import { MediaFileUploads } from './media-file-uploads';
import { MediaLibraryState } from './media-library-state';
import { MEDIA_LIBRARY_STYLES } from './media-library-styles';

interface FileRow {
  file: FolderFile;
  icon: string;
  size: string;
  date: string;
}

/** The community's file folders and their files: uploads of any type, by choice or drop. */
@Component({
  selector: 'app-files',
  imports: [MediaLibraryFrameComponent, MediaItemActionsComponent],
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
          multiple
          aria-label="Choose files to upload"
          (change)="chosen($event)"
        />
        <button
          type="button"
          class="nw-button primary"
          [disabled]="uploads.uploading()"
          (click)="chooser.click()"
        >
          {{ uploads.uploading() ? ' Uploading... ' : ' Upload File ' }}
        </button>
      </ng-template>
      <ng-template #items>
        <div class="nw-admin-table">
          <table>
            <thead>
              <tr>
                <th scope="col">File</th>
                <th scope="col">Size</th>
                <th scope="col">Uploaded By</th>
                <th scope="col">Date</th>
                <th scope="col"><span class="visually-hidden">Actions</span></th>
              </tr>
            </thead>
            <tbody>
              @for (row of shownRows(); track row.file.id) {
                @let file = row.file;
                <tr>
                  <td>
                    <span class="kind" aria-hidden="true">{{ row.icon }}</span>
                    <a [href]="file.fileUrl" target="_blank" rel="noopener noreferrer">{{
                      file.fileName
                    }}</a>
                  </td>
                  <td>{{ row.size }}</td>
                  <td>{{ file.uploadedByName }}</td>
                  <td>{{ row.date }}</td>
                  <td class="actions">
                    <app-media-item-actions
                      [name]="file.fileName"
                      [editable]="false"
                      (remove)="removeFile(file)"
                    />
                  </td>
                </tr>
              }
            </tbody>
          </table>
        </div>
      </ng-template>
    </app-media-library-frame>
  `,
  styles: [
    MEDIA_LIBRARY_STYLES,
    `
      .kind {
        margin-right: 8px;
      }
      th,
      td {
        padding-left: 10px;
        padding-right: 10px;
      }
      td:not(:first-child) {
        white-space: nowrap;
      }
      td a {
        color: var(--link-blue);
        overflow-wrap: anywhere;
      }
    `,
  ],
  changeDetection: ChangeDetectionStrategy.OnPush,
})
export class FilesPage {
  private readonly api = inject(CreatorMediaApi);
  private readonly checkout = inject(CheckoutApi);

  protected readonly texts: MediaLibraryFrameTexts = {
    collections: 'Folders',
    collection: 'Folder',
    collectionsLoading: 'Loading folders...',
    noCollections: 'No folders yet',
    icon: '📁',
    singular: 'file',
    plural: 'files',
    contentLabel: 'Folder files',
    itemsLoading: 'Loading files...',
    noItems: 'No files yet',
    noItemsHint: 'Drag and drop files here or click Upload to get started.',
    dropHint: 'Drop files here to upload',
    chooseHeading: 'Select a folder',
    chooseText: 'Choose a folder from the sidebar to view and manage its files.',
    namePlaceholder: 'e.g. Course Materials',
  };

  protected readonly state = new MediaLibraryState<FileFolder, FolderFile, CollectionBody>(
    {
      collection: 'Folder',
      item: 'File',
      loadFailed: 'Failed to load folders',
      itemsLoadFailed: 'Failed to load files',
    },
    {
      list: (communityId, fallback) =>
        settle(this.api.getFileFolders(communityId), (answer) => answer.folders ?? [], {
          fallback,
        }),
      plans: (communityId) => readAccessPlans(this.checkout, communityId),
      create: (communityId, body, fallback) =>
        settle(this.api.createFileFolder(communityId, body), (answer) => answer.folder ?? null, {
          fallback,
        }),
      update: (communityId, id, body, fallback) =>
        settle(this.api.updateFileFolder(communityId, id, body), () => true, { fallback }),
      remove: (communityId, id, fallback) =>
        settle(this.api.deleteFileFolder(communityId, id), () => true, { fallback }),
      items: (communityId, id, fallback) =>
        settle(this.api.getFolderFiles(communityId, id), (answer) => answer.files ?? [], {
          fallback,
        }),
      removeItem: (communityId, file, fallback) =>
        settle(this.api.deleteFile(communityId, file.id), () => true, { fallback }),
    },
  );
  protected readonly form = new CollectionFormControl(this.state, (body) => body);
  protected readonly uploads = new MediaFileUploads(
    {
      upload: (file) => {
        const communityId = this.state.communityId();
        const folderId = this.state.selectedId();
        return communityId && folderId ? this.api.uploadFile(communityId, folderId, file) : null;
      },
      succeeded: (text) => this.state.succeed(text),
      failed: (text) => this.state.fail(text),
      reload: () => void Promise.all([this.state.reloadItems(), this.state.reloadCollections()]),
    },
    false,
  );

  protected readonly entries = computed<SidebarEntry[]>(() =>
    this.state.collections().map((folder) => ({ collection: folder, count: folder.fileCount })),
  );
  /**
   * A folder of thousands of files is drawn a few rows per frame, and each row's texts are worked
   * out when it is first drawn, so opening it keeps the page responsive.
   */
  protected readonly rows = new FrameBatchedList(this.state.items, { first: 20, batch: 100 });
  private readonly rowOf = new WeakMap<FolderFile, FileRow>();
  protected readonly shownRows = computed(() => this.rows.shown().map((file) => this.row(file)));

  constructor() {
    followAdminCommunity(this.state, () => this.form.close());
  }

  protected chosen(event: Event): void {
    const input = event.target as HTMLInputElement;
    const files = Array.from(input.files ?? []);
    input.value = '';
    void this.uploads.chosen(files);
  }

  private row(file: FolderFile): FileRow {
    let row = this.rowOf.get(file);
    if (!row) {
      row = {
        file,
        icon: MEMBER_FILE_ICONS[memberFileKind(file.contentType)],
        size: fileSizeText(file.fileSize),
        date: fileDate(file.createdAt),
      };
      this.rowOf.set(file, row);
    }
    return row;
  }

  protected async removeFile(file: FolderFile): Promise<void> {
    await this.state.removeItem(file);
  }
}
