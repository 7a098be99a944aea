import { TestBed } from '@angular/core/testing';
import { ComponentFixture } from '@angular/core/testing';
import { COMMUNITY_IMAGE_UPLOAD, CommunityImageUpload, EditorImageUploadFn } from './editor-image-upload';
import { DEFAULT_EDITOR_PLACEHOLDER, RichEditorComponent } from './rich-editor.component';

interface Mounted {
  fixture: ComponentFixture<RichEditorComponent>;
  editor: RichEditorComponent;
  changes: string[];
  uploading: boolean[];
  communityUpload: ReturnType<typeof vi.fn<CommunityImageUpload>>;
}

function mount(content = '', inputs: Record<string, unknown> = {}): Mounted {
  const communityUpload = vi.fn<CommunityImageUpload>(async () => ({ success: true, url: 'https://cdn.example/community.png' }));
  TestBed.configureTestingModule({ providers: [{ provide: COMMUNITY_IMAGE_UPLOAD, useValue: communityUpload }] });
  const fixture = TestBed.createComponent(RichEditorComponent);
  fixture.componentRef.setInput('content', content);
  for (const [name, value] of Object.entries(inputs)) fixture.componentRef.setInput(name, value);
  const changes: string[] = [];
  const uploading: boolean[] = [];
  fixture.componentInstance.contentChange.subscribe((html) => changes.push(html));
  fixture.componentInstance.imageUploading.subscribe((busy) => uploading.push(busy));
  fixture.detectChanges();
  return { fixture, editor: fixture.componentInstance, changes, uploading, communityUpload };
}

function surface(mounted: Mounted): HTMLElement {
  const element = (mounted.fixture.nativeElement as HTMLElement).querySelector<HTMLElement>('.ProseMirror');
  if (!element) throw new Error('no editing surface');
  return element;
}

function image(type: string, size: number): File {
  const file = new File(['x'], 'picture', { type });
  Object.defineProperty(file, 'size', { value: size });
  return file;
}

function imageAttributes(html: string): Record<string, string> {
  const holder = document.createElement('template');
  holder.innerHTML = html;
  const images = holder.content.querySelectorAll('img');
  expect(images).toHaveLength(1);
  return Object.fromEntries(Array.from(images[0].attributes).map((attribute) => [attribute.name, attribute.value]));
}

afterEach(() => TestBed.resetTestingModule());

describe('RichEditorComponent content flow', () => {
  it('loads the first content without emitting', () => {
    const mounted = mount('<p>Hello</p>');
    expect(mounted.editor.getHtml()).toBe('<p>Hello</p>');
    expect(mounted.changes).toEqual([]);
  });

  it('ignores a content equal to its own HTML', () => {
    const mounted = mount('<p>Hello</p>');
    const before = surface(mounted).firstElementChild;
    mounted.fixture.componentRef.setInput('content', '<p>Hello</p>');
    mounted.fixture.detectChanges();
    expect(surface(mounted).firstElementChild).toBe(before);
    expect(mounted.changes).toEqual([]);
  });

  it('loads a different content without emitting', () => {
    const mounted = mount('<p>Hello</p>');
    mounted.fixture.componentRef.setInput('content', '<h2>Other</h2><p>text</p>');
    mounted.fixture.detectChanges();
    expect(mounted.editor.getHtml()).toBe('<h2>Other</h2><p>text</p>');
    expect(mounted.changes).toEqual([]);
  });

  it('emits the full HTML after an edit', async () => {
    const mounted = mount('<p>Hello</p>', { communityId: 'c1' });
    await mounted.editor.uploadImage(image('image/png', 100));
    expect(mounted.changes.at(-1)).toBe(mounted.editor.getHtml());
    expect(mounted.changes.at(-1)).toContain('<img src="https://cdn.example/community.png">');
  });

  it('shows the default placeholder', () => {
    const mounted = mount('');
    expect(surface(mounted).querySelector('p')?.getAttribute('data-placeholder')).toBe(DEFAULT_EDITOR_PLACEHOLDER);
  });
});

describe('RichEditorComponent loaded HTML', () => {
  const cases: ReadonlyArray<[string, string, string]> = [
    ['scripts go', '<p>a</p><script>alert(1)</script>', '<p>a</p>'],
    ['event handlers go', '<p onclick="x()">a<img src="https://cdn.example/a.png" onerror="alert(1)"></p>', '<p>a</p><img src="https://cdn.example/a.png">'],
    ['script links lose their link', '<p><a href="javascript:alert(1)">x</a></p>', '<p>x</p>'],
    ['script links in capitals too', '<p><a href="JAVASCRIPT:alert(1)">x</a></p>', '<p>x</p>'],
    ['data links too', '<p><a href="data:text/html,x">x</a></p>', '<p>x</p>'],
    ['inline picture data is dropped', '<p>a</p><img src="data:image/png;base64,AAAA">', '<p>a</p>'],
    [
      'web links open apart',
      '<p><a href="https://example.com">x</a></p>',
      '<p><a target="_blank" rel="noopener noreferrer" href="https://example.com">x</a></p>',
    ],
    [
      'mail links stay',
      '<p><a href="mailto:a@example.com">x</a></p>',
      '<p><a target="_blank" rel="noopener noreferrer" href="mailto:a@example.com">x</a></p>',
    ],
    ['level 1 headings become paragraphs', '<h1>a</h1>', '<p>a</p>'],
    ['levels 2 and 3 stay', '<h2>a</h2><h3>b</h3>', '<h2>a</h2><h3>b</h3>'],
    ['level 4 headings become paragraphs', '<h4>a</h4><h6>b</h6>', '<p>a</p><p>b</p>'],
  ];

  it.each(cases)('%s', (_, loaded, html) => {
    expect(mount(loaded).editor.getHtml()).toBe(html);
  });
});

describe('RichEditorComponent images', () => {
  const serialised: ReadonlyArray<[string, Record<string, string>]> = [
    [
      '<img src="https://cdn.example/a.png" class="img-align-center" data-width="50%">',
      { src: 'https://cdn.example/a.png', class: 'img-align-center', 'data-width': '50%', style: 'width: 50%;' },
    ],
    [
      '<img src="https://cdn.example/a.png" class="shadow img-align-full" data-width="320px" data-height="180px">',
      {
        src: 'https://cdn.example/a.png',
        class: 'img-align-full',
        'data-width': '320px',
        'data-height': '180px',
        style: 'width: 320px; height: 180px;',
      },
    ],
    ['<img src="https://cdn.example/a.png" class="img-align-left">', { src: 'https://cdn.example/a.png', class: 'img-align-left' }],
    ['<img src="https://cdn.example/a.png" data-height="auto">', { src: 'https://cdn.example/a.png' }],
    ['<img src="https://cdn.example/a.png" data-width="1px; position: fixed">', { src: 'https://cdn.example/a.png' }],
    ['<img src="https://cdn.example/a.png" alt="chart">', { src: 'https://cdn.example/a.png', alt: 'chart' }],
  ];

  it.each(serialised)('%s is written with %j', (loaded, attributes) => {
    expect(imageAttributes(mount(loaded).editor.getHtml())).toEqual(attributes);
  });

  it('ignores a picture over 10 MiB without a word', async () => {
    const upload = vi.fn<EditorImageUploadFn>(async () => ({ success: true, url: 'https://cdn.example/x.gif' }));
    const mounted = mount('<p>a</p>', { imageUploadFn: upload });
    await mounted.editor.uploadImage(image('image/gif', 10 * 1024 * 1024 + 1));
    expect(upload).not.toHaveBeenCalled();
    expect(mounted.uploading).toEqual([]);
    expect(mounted.editor.getHtml()).toBe('<p>a</p>');
  });

  it('ignores other kinds of file', async () => {
    const upload = vi.fn<EditorImageUploadFn>();
    const mounted = mount('', { imageUploadFn: upload });
    await mounted.editor.uploadImage(image('image/svg+xml', 10));
    expect(upload).not.toHaveBeenCalled();
  });

  it('uses the given upload instead of the community upload', async () => {
    const upload = vi.fn<EditorImageUploadFn>(async () => ({ success: true, url: 'https://cdn.example/own.png' }));
    const mounted = mount('', { imageUploadFn: upload, communityId: 'c1' });
    await mounted.editor.uploadImage(image('image/png', 10));
    expect(upload).toHaveBeenCalledTimes(1);
    expect(mounted.communityUpload).not.toHaveBeenCalled();
    expect(mounted.uploading).toEqual([true, false]);
    expect(mounted.editor.getHtml()).toContain('<img src="https://cdn.example/own.png">');
  });

  it('uploads to the community without a replacement', async () => {
    const mounted = mount('', { communityId: 'c1' });
    const file = image('image/jpeg', 10);
    await mounted.editor.uploadImage(file);
    expect(mounted.communityUpload).toHaveBeenCalledWith('c1', file);
    expect(mounted.editor.getHtml()).toContain('<img src="https://cdn.example/community.png">');
  });

  const failures: ReadonlyArray<[string, EditorImageUploadFn]> = [
    ['a refusal', async () => ({ success: false })],
    ['no address', async () => ({ success: true, url: null })],
    ['an inline data address', async () => ({ success: true, url: 'data:image/png;base64,AAAA' })],
    ['a thrown error', async () => Promise.reject(new Error('offline'))],
  ];

  it.each(failures)('inserts nothing after %s and ends the upload state', async (_, upload) => {
    const mounted = mount('<p>a</p>', { imageUploadFn: upload });
    await mounted.editor.uploadImage(image('image/png', 10));
    expect(mounted.editor.getHtml()).toBe('<p>a</p>');
    expect(mounted.uploading).toEqual([true, false]);
  });

  it('uploads nothing while images are off', async () => {
    const upload = vi.fn<EditorImageUploadFn>();
    const mounted = mount('', { imageUploadFn: upload, enableImages: false });
    await mounted.editor.uploadImage(image('image/png', 10));
    expect(upload).not.toHaveBeenCalled();
  });
});

describe('RichEditorComponent toolbar', () => {
  function titles(mounted: Mounted): string[] {
    return Array.from((mounted.fixture.nativeElement as HTMLElement).querySelectorAll('.toolbar button')).map(
      (button) => button.getAttribute('title') ?? '',
    );
  }

  it('names the key chords and labels every button', () => {
    const mounted = mount('');
    expect(titles(mounted)).toEqual(expect.arrayContaining(['Undo (Ctrl+Z)', 'Redo (Ctrl+Y)', 'Bold (Ctrl+B)', 'Italic (Ctrl+I)', 'Underline (Ctrl+U)', 'Fullscreen']));
    const unlabelled = Array.from((mounted.fixture.nativeElement as HTMLElement).querySelectorAll('.toolbar button')).filter(
      (button) => !button.getAttribute('aria-label'),
    );
    expect(unlabelled).toEqual([]);
  });

  it('switches the full-screen title', () => {
    const mounted = mount('');
    const button = (mounted.fixture.nativeElement as HTMLElement).querySelector<HTMLButtonElement>('button[title="Fullscreen"]');
    button?.click();
    mounted.fixture.detectChanges();
    expect(titles(mounted)).toContain('Exit Fullscreen');
    expect((mounted.fixture.nativeElement as HTMLElement).classList).toContain('fullscreen');
  });

  it('offers the optional features only when on', () => {
    const mounted = mount('', { enableImages: false, enableTasks: false, enableEmbeds: false });
    expect(titles(mounted)).not.toContain('Image');
    expect(titles(mounted)).not.toContain('Task List');
    expect(titles(mounted)).not.toContain('YouTube');
  });

  it('shows the counts line', () => {
    const mounted = mount('<p>two words</p>');
    mounted.fixture.detectChanges();
    expect((mounted.fixture.nativeElement as HTMLElement).querySelector('.counts')?.textContent?.trim()).toBe('2 words · 9 chars');
  });
});
