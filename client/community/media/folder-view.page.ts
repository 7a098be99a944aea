import { ChangeDetectionStrategy, Component, inject, signal } from '@angular/core';
import { takeUntilDestroyed } from '@angular/core/rxjs-interop';
import { ActivatedRoute, Router } from '@angular/router';
import { settle } from '../../core/api/request-state';
import { MediaLibraryApi } from './media-library.api';
import { MEDIA_PAGE_STYLES } from './media-page-styles';
import { MemberFile, MemberFileFolder } from './media-view-records';
import { MemberFileDownload } from './member-file-download';
import { fileCountText, fileDate, fileSizeText, MEMBER_FILE_ICONS, memberFileKind } from './member-file-rules';

/** A member file folder: its files with kind, size and date, downloads, and the community's other folders. */
@Component({
  selector: 'app-folder-view',
  template: `
    <section class="folder-page">
      <div class="layout" [class.with-sidebar]="otherFolders().length > 0">
        <div class="main">
          <button type="button" class="back" (click)="backToFiles()">← Back to Files</button>
          <header class="head">
            <span class="folder-icon" aria-hidden="true">📁</span>
            <div>
              <h1>{{ folderName() || 'Files' }}</h1>
              @if (!loading() && !error()) {
                <p class="muted count">{{ countText(files().length) }}</p>
              }
            </div>
          </header>

          @if (loading()) {
            <p class="state" aria-busy="true"><span class="spinner" aria-hidden="true"></span> Loading files...</p>
          } @else if (error()) {
            <div class="state error" role="alert">
              <p>{{ error() }}</p>
              <button type="button" class="nw-button" (click)="backToCommunity()">Back to Community</button>
            </div>
          } @else {
            <ul class="files nw-card">
              @for (file of files(); track $index) {
                <li>
                  <button type="button" class="file" [attr.aria-label]="'Download ' + file.fileName" (click)="download(file)">
                    <span class="kind" [attr.data-kind]="kind(file)" aria-hidden="true">{{ icon(file) }}</span>
                    <span class="text">
                      <span class="name">{{ file.fileName }}</span>
                      <span class="muted details">
                        <span class="size">{{ size(file.fileSize) }}</span>
                        <span>· {{ date(file.createdAt) }}</span>
                        @if (file.uploadedByName) {
                          <span>· {{ file.uploadedByName }}</span>
                        }
                      </span>
                    </span>
                    <span class="download-icon" aria-hidden="true">⬇</span>
                  </button>
                </li>
              } @empty {
                <li class="empty">No files in this folder yet.</li>
              }
            </ul>
          }
        </div>

        @if (otherFolders().length) {
          <aside class="other nw-card" aria-labelledby="other-folders-heading">
            <h2 id="other-folders-heading">Other Folders</h2>
            @for (folder of otherFolders(); track folder.id) {
              <button type="button" class="other-folder" (click)="openFolder(folder)">
                <span aria-hidden="true">📁</span>
                <span class="text">
                  <span class="name">{{ folder.name }}</span>
                  <span class="muted">{{ countText(folder.fileCount) }}</span>
                </span>
              </button>
            }
          </aside>
        }
      </div>
    </section>
  `,
  styles: `
    .folder-page {
      max-width: 1100px;
      margin: 0 auto;
      padding: 16px 16px 40px;
      text-align: left;
    }
    .layout {
      display: grid;
      grid-template-columns: minmax(0, 1fr);
      gap: 24px;
      align-items: start;
    }
    @media (min-width: 861px) {
      .layout.with-sidebar {
        grid-template-columns: minmax(0, 1fr) 280px;
      }
    }
    ${MEDIA_PAGE_STYLES}
    .head {
      display: flex;
      align-items: center;
      gap: 12px;
      margin: 12px 0 16px;
    }
    .folder-icon {
      font-size: 36px;
    }
    h1 {
      margin: 0;
      font-size: 24px;
      overflow-wrap: anywhere;
    }
    .count {
      margin: 2px 0 0;
    }
    .muted {
      color: var(--text-secondary);
      font-size: 13px;
    }
    .files {
      list-style: none;
      margin: 0;
      padding: 4px 0;
      text-align: left;
    }
    .files li + li {
      border-top: 1px solid var(--border-color);
    }
    .file,
    .other-folder {
      display: flex;
      align-items: center;
      gap: 12px;
      width: 100%;
      border: none;
      background: transparent;
      color: var(--text-primary);
      text-align: left;
      cursor: pointer;
      padding: 12px 16px;
      font: inherit;
    }
    .file:hover,
    .other-folder:hover {
      background: var(--bg-input);
    }
    .kind {
      font-size: 26px;
      flex: 0 0 auto;
    }
    .text {
      display: flex;
      flex-direction: column;
      gap: 2px;
      min-width: 0;
      flex: 1 1 auto;
    }
    .name {
      font-weight: 600;
      overflow-wrap: anywhere;
    }
    .details {
      display: flex;
      gap: 6px;
      flex-wrap: wrap;
    }
    .download-icon {
      color: var(--text-secondary);
    }
    .empty {
      padding: 24px 16px;
      color: var(--text-secondary);
      text-align: center;
    }
    .other {
      padding: 12px 0;
      text-align: left;
    }
    .other h2 {
      margin: 0 16px 8px;
      font-size: 16px;
    }
    .other-folder {
      padding: 10px 16px;
    }
  `,
  changeDetection: ChangeDetectionStrategy.OnPush,
})
export class FolderViewPage {
  private readonly media = inject(MediaLibraryApi);
  private readonly router = inject(Router);
  private readonly downloads = inject(MemberFileDownload);

  protected readonly communityId = signal('');
  protected readonly folderId = signal('');
  protected readonly folderName = signal('');
  protected readonly files = signal<MemberFile[]>([]);
  protected readonly otherFolders = signal<MemberFileFolder[]>([]);
  protected readonly loading = signal(true);
  protected readonly error = signal('');
  protected readonly countText = fileCountText;
  protected readonly size = fileSizeText;
  protected readonly date = fileDate;

  /** The last folder list, to name a folder at once when the address moves to it. */
  private knownFolders: MemberFileFolder[] = [];

  /** Bumped per folder shown: answers for a folder no longer in the address are dropped. */
  private loadGeneration = 0;

  constructor() {
    // The page follows its address, so Back and Forward between folders show each folder.
    inject(ActivatedRoute)
      .paramMap.pipe(takeUntilDestroyed())
      .subscribe((params) => this.show(params.get('id') ?? '', params.get('folderId') ?? ''));
  }

  private show(communityId: string, folderId: string): void {
    const generation = ++this.loadGeneration;
    const sameCommunity = communityId === this.communityId();
    const known = sameCommunity ? this.knownFolders.find((folder) => folder.id === folderId) : undefined;
    this.communityId.set(communityId);
    this.folderId.set(folderId);
    this.folderName.set(known?.name ?? '');
    this.files.set([]);
    this.otherFolders.set([]);
    this.error.set('');
    if (!communityId || !folderId) {
      this.loading.set(false);
      this.error.set('Folder not found');
      return;
    }
    this.loading.set(true);
    void this.loadFiles(generation, communityId, folderId);
    void this.loadFolders(generation, communityId, folderId);
  }

  private async loadFiles(generation: number, communityId: string, folderId: string): Promise<void> {
    const outcome = await settle(this.media.getMemberFolderFiles(communityId, folderId), (answer) => (Array.isArray(answer.files) ? answer.files : []), {
      fallback: 'Failed to load files',
      forbidden: 'You do not have access to this folder',
      notFound: 'Folder not found',
    });
    if (generation !== this.loadGeneration) return;
    this.loading.set(false);
    if (outcome.ok) this.files.set(outcome.value);
    else this.error.set(outcome.message);
  }

  /** Failures leave the sidebar empty. */
  private async loadFolders(generation: number, communityId: string, folderId: string): Promise<void> {
    const outcome = await settle(this.media.getMemberFileFolders(communityId), (answer) => (Array.isArray(answer.folders) ? answer.folders : []), { fallback: '' });
    if (generation !== this.loadGeneration || !outcome.ok) return;
    this.knownFolders = outcome.value;
    const current = outcome.value.find((folder) => folder.id === folderId);
    if (current) this.folderName.set(current.name);
    this.otherFolders.set(outcome.value.filter((folder) => folder.id !== folderId));
  }

  protected openFolder(folder: MemberFileFolder): void {
    this.folderName.set(folder.name);
    void this.router.navigate(['/app/community', this.communityId(), 'files', folder.id]);
  }

  protected backToFiles(): void {
    void this.router.navigate(['/app/community', this.communityId()], { queryParams: { tab: 'files' } });
  }

  protected backToCommunity(): void {
    void this.router.navigate(['/app/community', this.communityId()]);
  }

  protected download(file: MemberFile): void {
    void this.downloads.download(file);
  }

  protected kind(file: MemberFile): string {
    return memberFileKind(file.contentType);
  }

  protected icon(file: MemberFile): string {
    return MEMBER_FILE_ICONS[memberFileKind(file.contentType)];
  }
}
