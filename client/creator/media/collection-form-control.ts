import { signal } from '@angular/core';
import { CollectionBody, MediaCollection } from './creator-media-records';
import { CollectionDraft, collectionBody } from './collection-draft';
import { MediaLibraryState } from './media-library-state';

/** Which collection form is open and its one save at a time; its failure stays inside the form. */
export class CollectionFormControl<
  C extends MediaCollection,
  I extends { id: string },
  B extends CollectionBody,
> {
  /** undefined: closed; null: creating; else the collection edited. */
  readonly editing = signal<C | null | undefined>(undefined);
  readonly saving = signal(false);
  readonly error = signal('');

  constructor(
    private readonly state: MediaLibraryState<C, I, B>,
    /** The page's own fields added to the common body. */
    private readonly extend: (body: CollectionBody) => B,
  ) {}

  openNew(): void {
    this.error.set('');
    this.editing.set(null);
  }

  openEdit(collectionId: string): void {
    const collection = this.state.collections().find((entry) => entry.id === collectionId);
    if (!collection) return;
    this.error.set('');
    this.editing.set(collection);
  }

  close(): void {
    this.editing.set(undefined);
  }

  async submit(draft: CollectionDraft): Promise<void> {
    const common = collectionBody(draft);
    const editing = this.editing();
    if (!common || editing === undefined || this.saving()) return;
    this.saving.set(true);
    this.error.set('');
    const saved = await this.state.save(editing?.id ?? null, this.extend(common));
    this.saving.set(false);
    if (saved) this.close();
    else this.error.set(this.state.error());
  }
}
