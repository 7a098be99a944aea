import { Subject, throwError } from 'rxjs';
import { CallOutcome } from '../../core/api/request-state';
import { CollectionBody, MediaCollection } from './creator-media-records';
import { MediaFileUploads } from './media-file-uploads';
import { MediaItemPoller } from './media-item-poller';
import { MediaLibraryOperations, MediaLibraryState } from './media-library-state';

type Item = { id: string };
const folder = (id: string): MediaCollection => ({ id, name: id, isFree: true });
const ok = <T>(value: T): Promise<CallOutcome<T>> => Promise.resolve({ ok: true, value });

function deferred<T>() {
  let resolve!: (value: T) => void;
  const promise = new Promise<T>((done) => (resolve = done));
  return { promise, resolve };
}

function library(
  overrides: Partial<MediaLibraryOperations<MediaCollection, Item, CollectionBody>> = {},
) {
  const operations: MediaLibraryOperations<MediaCollection, Item, CollectionBody> = {
    list: vi.fn(() => ok([folder('a'), folder('b')])),
    plans: vi.fn(() => Promise.resolve([])),
    create: vi.fn(() => ok(folder('new'))),
    update: vi.fn(() => ok(true)),
    remove: vi.fn(() => ok(true)),
    items: vi.fn((_c: string, id: string) => ok([{ id: `${id}-1` }])),
    removeItem: vi.fn(() => ok(true)),
    ...overrides,
  };
  const changed = vi.fn();
  const state = new MediaLibraryState(
    {
      collection: 'Folder',
      item: 'File',
      loadFailed: 'Failed to load folders',
      itemsLoadFailed: 'x',
    },
    operations,
    changed,
  );
  return { state, operations, changed };
}

describe('MediaLibraryState', () => {
  it('selects the first collection, keeps the selection across reloads and drops a vanished one', async () => {
    const { state, operations } = library();
    await state.open('c1');
    await Promise.resolve();
    expect(state.selectedId()).toBe('a');
    state.select('b');
    await state.reloadCollections();
    expect(state.selectedId()).toBe('b');
    vi.mocked(operations.list).mockReturnValueOnce(ok([folder('a')]));
    await state.reloadCollections();
    expect(state.selectedId()).toBe('a');
  });

  it('applies only the newest item answer for the collection still selected', async () => {
    const slow = deferred<CallOutcome<Item[]>>();
    const { state, operations } = library();
    await state.open('c1');
    vi.mocked(operations.items).mockImplementationOnce(() => slow.promise);
    state.select('b');
    const late = state.reloadItems();
    state.select('a');
    await new Promise((done) => setTimeout(done));
    slow.resolve({ ok: true, value: [{ id: 'stale' }] });
    await late;
    expect(state.items()).toEqual([{ id: 'a-1' }]);
  });

  it('a quick community switch never shows the previous community collections', async () => {
    const slow = deferred<CallOutcome<MediaCollection[]>>();
    const { state, operations } = library();
    vi.mocked(operations.list).mockImplementationOnce(() => slow.promise);
    const first = state.open('c1');
    await state.open('c2');
    slow.resolve({ ok: true, value: [folder('old')] });
    await first;
    expect(state.collections().map((entry) => entry.id)).toEqual(['a', 'b']);
  });

  it('a create selects the new collection; a refused save keeps the message', async () => {
    const { state, operations } = library();
    await state.open('c1');
    vi.mocked(operations.list).mockReturnValue(ok([folder('a'), folder('new')]));
    expect(
      await state.save(null, { name: 'N', isFree: true, planIds: [], oneTimePurchasePrice: null }),
    ).toBe(true);
    expect(state.success()).toBe('Folder created');
    expect(state.selectedId()).toBe('new');
    vi.mocked(operations.update).mockReturnValueOnce(
      Promise.resolve({ ok: false, kind: 'refused', status: 200, message: 'Name too long' }),
    );
    expect(
      await state.save('new', { name: 'N', isFree: true, planIds: [], oneTimePurchasePrice: null }),
    ).toBe(false);
    expect(state.error()).toBe('Name too long');
  });

  it('deleting the selected collection deselects it until the next load picks the first', async () => {
    const { state, operations } = library();
    await state.open('c1');
    vi.mocked(operations.list).mockReturnValue(ok([folder('b')]));
    await state.removeCollection('a');
    expect(state.success()).toBe('Folder deleted');
    expect(state.selectedId()).toBe('b');
  });
});

describe('MediaFileUploads', () => {
  it('skips dropped non-images silently, refuses chosen ones by name, counts running uploads', async () => {
    const sent: string[] = [];
    const answers = new Subject<{ success: boolean }>();
    const failed = vi.fn();
    const uploads = new MediaFileUploads(
      {
        upload: (file) => {
          sent.push(file.name);
          return answers;
        },
        succeeded: vi.fn(),
        failed,
        reload: vi.fn(),
      },
      true,
    );
    const files = ['a.png', 'b.jpg', 'c.gif'].map(
      (name) => new File(['x'], name, { type: 'image/png' }),
    );
    const text = new File(['x'], 'notes.txt', { type: 'text/plain' });
    const running = uploads.dropped([...files, text]);
    expect(sent).toEqual(['a.png', 'b.jpg', 'c.gif']);
    expect(uploads.uploading()).toBe(true);
    answers.next({ success: true });
    answers.complete();
    await running;
    expect(uploads.uploading()).toBe(false);
    expect(failed).not.toHaveBeenCalled();
    await uploads.chosen([text]);
    expect(failed).toHaveBeenCalledWith('"notes.txt" is not an image file');
  });

  it('the upload failure names the file when the platform gives no message', async () => {
    const failed = vi.fn();
    const uploads = new MediaFileUploads(
      {
        upload: () => throwError(() => new Error('down')),
        succeeded: vi.fn(),
        failed,
        reload: vi.fn(),
      },
      false,
    );
    await uploads.chosen([new File(['x'], 'a.pdf', { type: 'application/pdf' })]);
    expect(failed).toHaveBeenCalledWith('Failed to upload "a.pdf"');
  });
});

describe('MediaItemPoller', () => {
  beforeEach(() => vi.useFakeTimers());
  afterEach(() => vi.useRealTimers());

  it('runs one timer while items are pending and reloads the counts once when they settle', async () => {
    const read = vi.fn(() => Promise.resolve());
    const settled = vi.fn();
    const poller = new MediaItemPoller(read, settled, 5000);
    poller.watch(true);
    poller.watch(true);
    await vi.advanceTimersByTimeAsync(10_000);
    expect(read).toHaveBeenCalledTimes(2);
    poller.watch(false);
    expect(settled).toHaveBeenCalledTimes(1);
    await vi.advanceTimersByTimeAsync(10_000);
    expect(read).toHaveBeenCalledTimes(2);
    poller.watch(false);
    expect(settled).toHaveBeenCalledTimes(1);
  });

  it('ignores failed reads and stops when the page goes', async () => {
    const read = vi.fn(() => Promise.reject(new Error('down')));
    const poller = new MediaItemPoller(read, vi.fn(), 5000);
    poller.watch(true);
    await vi.advanceTimersByTimeAsync(10_000);
    expect(read).toHaveBeenCalledTimes(2);
    poller.stop();
    await vi.advanceTimersByTimeAsync(10_000);
    expect(read).toHaveBeenCalledTimes(2);
  });
});
