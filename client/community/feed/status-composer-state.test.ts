import { Observable, Subject } from 'rxjs';
import { StatusImageAnswer, StatusPost, StatusPostAnswer } from '../social/status-post';
import { StatusComposerService, StatusComposerState } from './status-composer-state';

const settled = () => new Promise((resolve) => setTimeout(resolve));

/** Each upload and each post waits until the test answers it. */
class FakeStatusPosts implements StatusComposerService {
  readonly uploads: Subject<StatusImageAnswer>[] = [];
  readonly created: { content: string; imageUrls: readonly string[]; answer: Subject<StatusPostAnswer> }[] = [];

  uploadImage(): Observable<StatusImageAnswer> {
    const answer = new Subject<StatusImageAnswer>();
    this.uploads.push(answer);
    return answer;
  }

  create(content: string, imageUrls: readonly string[] = []): Observable<StatusPostAnswer> {
    const answer = new Subject<StatusPostAnswer>();
    this.created.push({ content, imageUrls, answer });
    return answer;
  }

  async finishUpload(index: number, imageUrl: string | null): Promise<void> {
    const upload = this.uploads[index];
    if (imageUrl) upload.next({ success: true, imageUrl });
    else upload.next({ success: false, message: 'Too large' });
    upload.complete();
    await settled();
  }
}

const image = (name: string) => new File(['x'], name, { type: 'image/png' });
const images = (count: number) => Array.from({ length: count }, (_, index) => image(`${index}.png`));
const written = (fields: Partial<StatusPost> = {}): StatusPost => ({
  id: 'new',
  author: { userId: 'u', displayName: 'Mia' },
  content: 'Hello',
  createdAt: '2026-03-05T09:00:00Z',
  ...fields,
});

describe('status composer', () => {
  let service: FakeStatusPosts;
  let composer: StatusComposerState;

  beforeEach(() => {
    service = new FakeStatusPosts();
    composer = new StatusComposerState(service);
    composer.expand();
  });

  it('keeps Post disabled until every upload has ended, and then posts all pictures', async () => {
    composer.text.set('Two pictures');
    composer.chooseFiles(images(2));
    expect(composer.canPost()).toBe(false);
    expect(await composer.post()).toBeNull();
    expect(service.created).toHaveLength(0);

    await service.finishUpload(0, '/uploads/one.png');
    expect(composer.canPost()).toBe(false);
    await service.finishUpload(1, '/uploads/two.png');
    expect(composer.canPost()).toBe(true);

    const posting = composer.post();
    expect(service.created[0]).toMatchObject({ content: 'Two pictures', imageUrls: ['/uploads/one.png', '/uploads/two.png'] });
    service.created[0].answer.next({ success: true, data: written() });
    expect(await posting).toEqual(written());
  });

  it('counts failed uploads down too, keeping only the pictures that arrived', async () => {
    composer.text.set('x');
    composer.chooseFiles(images(2));
    await service.finishUpload(0, null);
    service.uploads[1].error(new Error('offline'));
    await settled();
    expect(composer.pendingUploads()).toBe(0);
    expect(composer.canPost()).toBe(true);
    expect(composer.images()).toEqual([]);
  });

  it('uploads only as many files as free places remain, images only', async () => {
    composer.chooseFiles(images(2));
    await service.finishUpload(0, '/a.png');
    await service.finishUpload(1, '/b.png');
    composer.chooseFiles([new File(['x'], 'notes.txt', { type: 'text/plain' }), ...images(6)]);
    expect(service.uploads).toHaveLength(4);
    await service.finishUpload(2, '/c.png');
    await service.finishUpload(3, '/d.png');
    expect(composer.images()).toEqual(['/a.png', '/b.png', '/c.png', '/d.png']);
    expect(composer.canUpload()).toBe(false);

    composer.chooseFiles(images(1));
    expect(service.uploads).toHaveLength(4);
    composer.removeImage(1);
    expect(composer.canUpload()).toBe(true);
    composer.chooseFiles(images(3));
    expect(service.uploads).toHaveLength(5);
  });

  it('refuses a new choice while uploads run', () => {
    composer.chooseFiles(images(1));
    expect(composer.canUpload()).toBe(false);
    composer.chooseFiles(images(1));
    expect(service.uploads).toHaveLength(1);
  });

  it('drops pictures still uploading when the composer is cancelled, so they never join the next post', async () => {
    composer.text.set('first');
    composer.chooseFiles(images(1));
    composer.cancel();
    expect(composer.open()).toBe(false);
    expect(composer.text()).toBe('');
    composer.expand();
    composer.text.set('second');
    await service.finishUpload(0, '/late.png');
    expect(composer.images()).toEqual([]);
    expect(composer.canPost()).toBe(true);
    void composer.post();
    expect(service.created[0].imageUrls).toEqual([]);
  });

  it('sends trimmed text, and keeps the text after a failed post', async () => {
    composer.text.set('   ');
    expect(composer.canPost()).toBe(false);
    composer.text.set('  Morning run  ');
    const posting = composer.post();
    expect(composer.canPost()).toBe(false);
    service.created[0].answer.error(new Error('offline'));
    expect(await posting).toBeNull();
    expect(service.created[0]).toMatchObject({ content: 'Morning run', imageUrls: [] });
    expect(composer.open()).toBe(true);
    expect(composer.text()).toBe('  Morning run  ');
    expect(composer.error()).not.toBe('');
  });
});
