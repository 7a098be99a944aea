import { NgTemplateOutlet } from '@angular/common';
import {
  ChangeDetectionStrategy,
  Component,
  contentChild,
  input,
  output,
  Signal,
  signal,
  TemplateRef,
  WritableSignal,
} from '@angular/core';
import { AccessPlan } from '../shared/access-selector.component';
import { CollectionDraft } from './collection-draft';
import { CollectionFormComponent } from './collection-form.component';
import { CollectionSidebarComponent, SidebarEntry } from './collection-sidebar.component';
import { MediaCollection } from './creator-media-records';
import { droppedFiles } from './dropped-files';
import { MediaAlertsComponent } from './media-alerts.component';
import { MEDIA_LIBRARY_STYLES } from './media-library-styles';

/** The words of one media page's frame. */
export interface MediaLibraryFrameTexts {
  /** "Folders": the sidebar's heading. */
  collections: string;
  /** "Folder": "Create Folder", "Edit Folder". */
  collection: string;
  collectionsLoading: string;
  noCollections: string;
  icon: string;
  /** "file" and "files", for the sidebar's counts. */
  singular: string;
  plural: string;
  /** The content area's accessible name, "Folder files". */
  contentLabel: string;
  itemsLoading: string;
  noItems: string;
  /** Under "No files yet", when the page has something to say there. */
  noItemsHint?: string;
  /** Shown while files are dragged over a page that takes drops. */
  dropHint?: string;
  chooseHeading: string;
  chooseText: string;
  namePlaceholder: string;
}

/** What the frame reads of the page's `MediaLibraryState`. */
export interface MediaLibraryFrameState {
  readonly success: WritableSignal<string>;
  readonly error: WritableSignal<string>;
  readonly plans: Signal<AccessPlan[]>;
  readonly selectedId: Signal<string | null>;
  readonly selected: Signal<MediaCollection | null>;
  readonly loading: Signal<boolean>;
  readonly items: Signal<readonly unknown[]>;
  readonly itemsLoading: Signal<boolean>;
  select(collectionId: string | null): void;
  removeCollection(collectionId: string): Promise<void>;
}

/** What the frame reads of the page's `CollectionFormControl`. */
export interface MediaLibraryFrameForm {
  readonly editing: Signal<MediaCollection | null | undefined>;
  readonly saving: Signal<boolean>;
  readonly error: Signal<string>;
  openNew(): void;
  openEdit(collectionId: string): void;
  submit(draft: CollectionDraft): Promise<void>;
  close(): void;
}

/**
 * A media library page around its own parts: alerts, the collection sidebar, the selected
 * collection's header with the page's buttons (`#headActions`), its items (`#items`, shown once
 * there are any) and the collection form with the page's extra fields (`#formFields`).
 */
@Component({
  selector: 'app-media-library-frame',
  imports: [
    CollectionSidebarComponent,
    CollectionFormComponent,
    MediaAlertsComponent,
    NgTemplateOutlet,
  ],
  template: `
    <app-media-alerts
      [success]="state().success()"
      [error]="state().error()"
      (closeSuccess)="state().success.set('')"
      (closeError)="state().error.set('')"
    />
    <div class="layout">
      <app-media-collection-sidebar
        [heading]="texts().collections"
        [createLabel]="'Create ' + texts().collection"
        [loadingText]="texts().collectionsLoading"
        [emptyText]="texts().noCollections"
        [icon]="texts().icon"
        [singular]="texts().singular"
        [plural]="texts().plural"
        [entries]="entries()"
        [plans]="state().plans()"
        [selectedId]="state().selectedId()"
        [loading]="state().loading()"
        (select)="state().select($event)"
        (create)="openForm(null)"
        (edit)="openForm($event)"
        (remove)="state().removeCollection($event)"
      />
      <section
        class="content"
        [class.dragging]="dragging()"
        (dragover)="dragOver($event)"
        (dragleave)="dragging.set(false)"
        (drop)="drop($event)"
        [attr.aria-label]="texts().contentLabel"
      >
        @if (state().selected(); as collection) {
          <div class="content-head">
            <div>
              <h1>{{ collection.name }}</h1>
              @if (collection.description) {
                <p>{{ collection.description }}</p>
              }
            </div>
            <div class="head-actions">
              <ng-container [ngTemplateOutlet]="headActions() ?? null" />
              @let percent = uploadProgress();
              @if (percent !== null) {
                <div class="progress" role="status">
                  <span>Uploading... {{ percent }}%</span>
                  <div class="bar" aria-hidden="true">
                    <span [style.width.%]="percent"></span>
                  </div>
                </div>
              }
            </div>
          </div>
          @if (state().itemsLoading() && state().items().length === 0) {
            <p class="state" role="status">{{ texts().itemsLoading }}</p>
          } @else if (state().items().length === 0) {
            <div class="placeholder">
              <h2>{{ texts().noItems }}</h2>
              @if (texts().noItemsHint) {
                <p>{{ texts().noItemsHint }}</p>
              }
            </div>
          } @else {
            <ng-container [ngTemplateOutlet]="items() ?? null" />
          }
          @if (dragging()) {
            <div class="drop-hint">{{ texts().dropHint }}</div>
          }
        } @else if (!state().loading()) {
          <div class="placeholder">
            <h2>{{ texts().chooseHeading }}</h2>
            <p>{{ texts().chooseText }}</p>
          </div>
        }
      </section>
    </div>
    @if (form().editing() !== undefined) {
      <app-media-collection-form
        [heading]="(form().editing() ? 'Edit ' : 'Create ') + texts().collection"
        [namePlaceholder]="texts().namePlaceholder"
        [saveLabel]="form().editing() ? 'Save Changes' : 'Create ' + texts().collection"
        [collection]="form().editing() ?? null"
        [plans]="state().plans()"
        [saving]="form().saving()"
        [error]="form().error()"
        (save)="form().submit($event)"
        (closed)="form().close()"
      >
        <ng-container [ngTemplateOutlet]="formFields() ?? null" />
      </app-media-collection-form>
    }
  `,
  styles: [
    MEDIA_LIBRARY_STYLES,
    `
      :host {
        padding: 0;
      }
    `,
  ],
  changeDetection: ChangeDetectionStrategy.OnPush,
})
export class MediaLibraryFrameComponent {
  readonly texts = input.required<MediaLibraryFrameTexts>();
  readonly state = input.required<MediaLibraryFrameState>();
  readonly form = input.required<MediaLibraryFrameForm>();
  readonly entries = input.required<SidebarEntry[]>();
  /** The percentage of the page's running upload, shown under its buttons; null when none runs. */
  readonly uploadProgress = input<number | null>(null);
  /** Runs before the collection form opens (null: a new one), to fill the page's own fields. */
  readonly beforeFormOpens = input<(collectionId: string | null) => void>(() => undefined);
  /** Dropped files are handed to the page, only while a collection is selected. */
  readonly takesDrops = input(false);
  readonly filesDropped = output<File[]>();

  protected readonly headActions = contentChild<TemplateRef<unknown>>('headActions');
  protected readonly items = contentChild<TemplateRef<unknown>>('items');
  protected readonly formFields = contentChild<TemplateRef<unknown>>('formFields');
  protected readonly dragging = signal(false);

  protected openForm(collectionId: string | null): void {
    this.beforeFormOpens()(collectionId);
    if (collectionId) this.form().openEdit(collectionId);
    else this.form().openNew();
  }

  protected dragOver(event: DragEvent): void {
    if (!this.takesDrops() || !this.state().selected()) return;
    event.preventDefault();
    this.dragging.set(true);
  }

  protected drop(event: DragEvent): void {
    if (!this.takesDrops()) return;
    event.preventDefault();
    this.dragging.set(false);
    if (this.state().selected()) this.filesDropped.emit(droppedFiles(event));
  }
}
