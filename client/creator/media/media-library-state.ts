import { computed, signal } from '@angular/core';
import { CallOutcome } from '../../core/api/request-state';
import { AccessPlan } from '../shared/access-selector.component';
import { MediaCollection } from './creator-media-records';

/** The texts that differ from page to page. */
export interface MediaLibraryTexts {
  /** "Category", "Album", "Folder": "Category created", "Failed to delete category". */
  collection: string;
  /** "Video", "Episode", "Photo", "File": "Video deleted", "Failed to delete video". */
  item: string;
  /** "Failed to load categories", "Failed to load albums"… */
  loadFailed: string;
  itemsLoadFailed: string;
}

/** One page's calls; each settles with the fallback it is given. */
export interface MediaLibraryOperations<C extends MediaCollection, I extends { id: string }, B> {
  list(communityId: string, fallback: string): Promise<CallOutcome<C[]>>;
  plans(communityId: string): Promise<AccessPlan[] | null>;
  create(communityId: string, body: B, fallback: string): Promise<CallOutcome<C | null>>;
  update(
    communityId: string,
    collectionId: string,
    body: B,
    fallback: string,
  ): Promise<CallOutcome<unknown>>;
  remove(
    communityId: string,
    collectionId: string,
    fallback: string,
  ): Promise<CallOutcome<unknown>>;
  items(communityId: string, collectionId: string, fallback: string): Promise<CallOutcome<I[]>>;
  removeItem(communityId: string, item: I, fallback: string): Promise<CallOutcome<unknown>>;
}

/**
 * The state every media library page shares: the community's collections and plans, the
 * selected collection (kept across reloads while it exists, else the first), its items, and the
 * success and error alerts (kept until closed or replaced). Every load is numbered, so only the
 * newest answer for the community and collection still shown is applied.
 */
export class MediaLibraryState<C extends MediaCollection, I extends { id: string }, B> {
  readonly communityId = signal<string | null>(null);
  readonly collections = signal<C[]>([]);
  readonly plans = signal<AccessPlan[]>([]);
  readonly loading = signal(false);
  readonly selectedId = signal<string | null>(null);
  readonly items = signal<I[]>([]);
  readonly itemsLoading = signal(false);
  readonly success = signal('');
  readonly error = signal('');
  readonly selected = computed(
    () => this.collections().find((collection) => collection.id === this.selectedId()) ?? null,
  );

  private collectionsRound = 0;
  private itemsRound = 0;

  constructor(
    private readonly texts: MediaLibraryTexts,
    private readonly operations: MediaLibraryOperations<C, I, B>,
    /** A different collection was selected (or none): the page closes its item forms. */
    private readonly selectionChanged: () => void = () => undefined,
    /** A new list of items was applied. */
    private readonly itemsApplied: (items: I[]) => void = () => undefined,
  ) {}

  /** A community was chosen: nothing of the previous one stays on screen. */
  async open(communityId: string | null): Promise<void> {
    this.communityId.set(communityId);
    this.collectionsRound++;
    this.loading.set(false);
    this.collections.set([]);
    this.plans.set([]);
    this.setSelection(null);
    this.success.set('');
    this.error.set('');
    if (!communityId) return;
    const plans = this.operations.plans(communityId).then((found) => {
      if (this.communityId() === communityId && found) this.plans.set(found);
    });
    await Promise.all([this.reloadCollections(true), plans]);
  }

  async reloadCollections(showLoading = false): Promise<void> {
    const communityId = this.communityId();
    if (!communityId) return;
    const round = ++this.collectionsRound;
    if (showLoading) this.loading.set(true);
    const outcome = await this.operations.list(communityId, this.texts.loadFailed);
    if (round !== this.collectionsRound || communityId !== this.communityId()) return;
    this.loading.set(false);
    if (!outcome.ok) {
      this.error.set(outcome.message);
      return;
    }
    this.collections.set(outcome.value);
    const selected = this.selectedId();
    if (selected && !outcome.value.some((collection) => collection.id === selected))
      this.setSelection(null);
    if (!this.selectedId() && outcome.value.length > 0) this.select(outcome.value[0].id);
  }

  select(collectionId: string | null): void {
    this.setSelection(collectionId);
    if (collectionId) void this.reloadItems();
  }

  /** The selected collection's items; `quiet` for polling, whose failures are ignored. */
  async reloadItems(quiet = false): Promise<void> {
    const communityId = this.communityId();
    const collectionId = this.selectedId();
    if (!communityId || !collectionId) return;
    const round = ++this.itemsRound;
    if (!quiet) this.itemsLoading.set(true);
    const outcome = await this.operations.items(
      communityId,
      collectionId,
      this.texts.itemsLoadFailed,
    );
    if (
      round !== this.itemsRound ||
      communityId !== this.communityId() ||
      collectionId !== this.selectedId()
    )
      return;
    this.itemsLoading.set(false);
    if (!outcome.ok) {
      if (!quiet) this.error.set(outcome.message);
      return;
    }
    this.items.set(outcome.value);
    this.itemsApplied(outcome.value);
  }

  /** Shows the items in a new order at once (a drag), before the platform answers. */
  showItems(items: I[]): void {
    this.itemsRound++;
    this.items.set(items);
  }

  /** True when saved; the form stays open otherwise. A create selects the new collection. */
  async save(collectionId: string | null, body: B): Promise<boolean> {
    const communityId = this.communityId();
    if (!communityId) return false;
    const noun = this.texts.collection;
    if (collectionId) {
      const outcome = await this.operations.update(
        communityId,
        collectionId,
        body,
        `Failed to update ${noun.toLowerCase()}`,
      );
      if (communityId !== this.communityId()) return false;
      if (!outcome.ok) return this.fail(outcome.message);
      this.succeed(`${noun} updated`);
      await this.reloadCollections();
      return true;
    }
    const outcome = await this.operations.create(
      communityId,
      body,
      `Failed to create ${noun.toLowerCase()}`,
    );
    if (communityId !== this.communityId()) return false;
    if (!outcome.ok) return this.fail(outcome.message);
    this.succeed(`${noun} created`);
    const createdId = outcome.value?.id ?? null;
    if (createdId) this.setSelection(createdId);
    await this.reloadCollections();
    if (createdId && this.selectedId() === createdId) void this.reloadItems();
    return true;
  }

  async removeCollection(collectionId: string): Promise<void> {
    const communityId = this.communityId();
    if (!communityId) return;
    const noun = this.texts.collection;
    const outcome = await this.operations.remove(
      communityId,
      collectionId,
      `Failed to delete ${noun.toLowerCase()}`,
    );
    if (communityId !== this.communityId()) return;
    if (!outcome.ok) {
      this.fail(outcome.message);
      return;
    }
    this.succeed(`${noun} deleted`);
    if (this.selectedId() === collectionId) this.setSelection(null);
    await this.reloadCollections();
  }

  async removeItem(item: I): Promise<void> {
    const communityId = this.communityId();
    if (!communityId) return;
    const noun = this.texts.item;
    const outcome = await this.operations.removeItem(
      communityId,
      item,
      `Failed to delete ${noun.toLowerCase()}`,
    );
    if (communityId !== this.communityId()) return;
    if (!outcome.ok) {
      this.fail(outcome.message);
      return;
    }
    this.succeed(`${noun} deleted`);
    await Promise.all([this.reloadItems(), this.reloadCollections()]);
  }

  succeed(text: string): void {
    this.success.set(text);
  }

  /** Always false, so a failed save can return it. */
  fail(text: string): false {
    this.error.set(text);
    return false;
  }

  private setSelection(collectionId: string | null): void {
    const changed = collectionId !== this.selectedId();
    this.itemsRound++;
    this.itemsLoading.set(false);
    this.selectedId.set(collectionId);
    if (changed || !collectionId) this.items.set([]);
    if (changed) this.selectionChanged();
  }
}
