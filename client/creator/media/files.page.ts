import {
  ChangeDetectionStrategy,
  Component,
  computed,
  effect,
  inject,
  OnDestroy,
  signal,
  untracked,
} from '@angular/core';
import { settle } from '../../core/api/request-state';
import { ShellState } from '../../core/main/shell-state.service';
import { CheckoutApi } from '../../community/checkout/checkout.api';
import { FrameBatchedList } from '../../community/feed/frame-batched-list';
import {
  fileDate,
  fileSizeText,
  MEMBER_FILE_ICONS,
  memberFileKind,
} from '../../community/media/member-file-rules';
import { readAccessPlans } from '../shared/access-plans';
import { CollectionFormComponent } from './collection-form.component';
import { CollectionFormControl } from './collection-form-control';
import { CollectionSidebarComponent, SidebarEntry } from './collection-sidebar.component';
import { CollectionBody, FileFolder, FolderFile } from './creator-media-records';
import { CreatorMediaApi } from './creator-media.api';
import { MediaAlertsComponent } from './media-alerts.component';
import { MediaItemActionsComponent } from './media-item-actions.component';
import { MediaFileUploads } from './media-file-uploads';
import { MediaLibraryState } from './media-library-state';
import { MEDIA_LIBRARY_STYLES } from './media-library-styles';
import { droppedFiles } from './dropped-files';

/** The community's file folders and their files: uploads of any type, by choice or drop. */
@Component({
  selector: 'app-files',
  imports: [
    CollectionSidebarComponent,
    CollectionFormComponent,
    MediaAlertsComponent,
    MediaItemActionsComponent,
  ],
  template: `
    <app-media-alerts
      [success]="state.success()"
      [error]="state.error()"
      (closeSuccess)="state.success.set('')"
      (closeError)="state.error.set('')"
    />
    <div class="layout">
      <app-media-collection-sidebar
        heading="Folders"
        createLabel="Create Folder"
        loadingText="Loading folders..."
        emptyText="No folders yet"
        icon="📁"
        singular="file"
        plural="files"
        [entries]="entries()"
        [plans]="state.plans()"
        [selectedId]="state.selectedId()"
        [loading]="state.loading()"
        (select)="state.select($event)"
        (create)="form.openNew()"
        (edit)="form.openEdit($event)"
        (remove)="state.removeCollection($event)"
      />
      <section
        class="content"
        [class.dragging]="dragging()"
        (dragover)="dragOver($event)"
        (dragleave)="dragging.set(false)"
        (drop)="drop($event)"
        aria-label="Folder files"
      >
        @if (state.selected(); as folder) {
          <div class="content-head">
            <div>
              <h1>{{ folder.name }}</h1>
              @if (folder.description) {
                <p>{{ folder.description }}</p>
              }
            </div>
            <div class="head-actions">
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
            </div>
          </div>
          @if (state.itemsLoading() && state.items().length === 0) {
            <p class="state" role="status">Loading files...</p>
          } @else if (state.items().length === 0) {
            <div class="placeholder">
              <h2>No files yet</h2>
              <p>Drag and drop files here or click Upload to get started.</p>
            </div>
          } @else {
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
                  @for (row of rows.shown(); track row.file.id) {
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
          }
          @if (dragging()) {
            <div class="drop-hint">Drop files here to upload</div>
          }
        } @else if (!state.loading()) {
          <div class="placeholder">
            <h2>Select a folder</h2>
            <p>Choose a folder from the sidebar to view and manage its files.</p>
          </div>
        }
      </section>
    </div>
    @if (form.editing() !== undefined) {
      <app-media-collection-form
        [heading]="form.editing() ? 'Edit Folder' : 'Create Folder'"
        namePlaceholder="e.g. Course Materials"
        [saveLabel]="form.editing() ? 'Save Changes' : 'Create Folder'"
        [collection]="form.editing() ?? null"
        [plans]="state.plans()"
        [saving]="form.saving()"
        [error]="form.error()"
        (save)="form.submit($event)"
        (closed)="form.close()"
      />
    }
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
export class FilesPage implements OnDestroy {
  private readonly api = inject(CreatorMediaApi);
  private readonly checkout = inject(CheckoutApi);
  private readonly shell = inject(ShellState);

  protected readonly dragging = signal(false);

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
  /** A folder of thousands of files is drawn a few rows per frame, so opening it keeps the page responsive. */
  protected readonly rows = new FrameBatchedList(
    computed(() =>
      this.state.items().map((file) => ({
        file,
        icon: MEMBER_FILE_ICONS[memberFileKind(file.contentType)],
        size: fileSizeText(file.fileSize),
        date: fileDate(file.createdAt),
      })),
    ),
    { first: 60, batch: 60 },
  );

  constructor() {
    effect(() => {
      const communityId = this.shell.selectedAdminCommunity()?.id ?? null;
      untracked(() => {
        this.form.close();
        void this.state.open(communityId);
      });
    });
  }

  ngOnDestroy(): void {
    void this.state.open(null);
  }

  protected chosen(event: Event): void {
    const input = event.target as HTMLInputElement;
    const files = Array.from(input.files ?? []);
    input.value = '';
    void this.uploads.chosen(files);
  }

  protected dragOver(event: DragEvent): void {
    if (!this.state.selected()) return;
    event.preventDefault();
    this.dragging.set(true);
  }

  protected drop(event: DragEvent): void {
    event.preventDefault();
    this.dragging.set(false);
    if (this.state.selected()) void this.uploads.dropped(droppedFiles(event));
  }

  protected async removeFile(file: FolderFile): Promise<void> {
    await this.state.removeItem(file);
  }
}
