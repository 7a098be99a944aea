import { TestBed } from '@angular/core/testing';
import { Editor } from '@tiptap/core';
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

// The editor scrolls the cursor into view a frame after focusing; jsdom's ranges cannot measure.
beforeAll(() => {
  if (!('getClientRects' in Range.prototype)) {
    Object.defineProperty(Range.prototype, 'getClientRects', { configurable: true, value: () => [] });
    Object.defineProperty(Range.prototype, 'getBoundingClientRect', { configurable: true, value: () => new DOMRect() });
  }
});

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

  it('keeps no embedded frame of another site', () => {
    const html = mount('<div data-youtube-video><iframe src="https://evil.example/embed/x"></iframe></div><iframe srcdoc="<script>1</script>"></iframe>').editor.getHtml();
    expect(html).not.toContain('evil.example');
    expect(html).not.toContain('srcdoc');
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

function editorOf(mounted: Mounted): Editor {
  const editor = (surface(mounted) as HTMLElement & { editor?: Editor }).editor;
  if (!editor) throw new Error('no editor');
  return editor;
}

function press(mounted: Mounted, key: string): void {
  surface(mounted).dispatchEvent(new KeyboardEvent('keydown', { key, bubbles: true, cancelable: true }));
  mounted.fixture.detectChanges();
}

function host(mounted: Mounted): HTMLElement {
  return mounted.fixture.nativeElement as HTMLElement;
}

function button(mounted: Mounted, selector: string): HTMLButtonElement {
  const found = host(mounted).querySelector<HTMLButtonElement>(selector);
  if (!found) throw new Error(`no button ${selector}`);
  return found;
}

function buttonNamed(mounted: Mounted, text: string): HTMLButtonElement {
  const found = Array.from(host(mounted).querySelectorAll('button')).find((candidate) => candidate.textContent?.trim() === text);
  if (!found) throw new Error(`no button ${text}`);
  return found;
}

describe('RichEditorComponent slash menu', () => {
  // The menu's items arrive asynchronously, as they would from a search.
  async function typeSlash(mounted: Mounted, text: string): Promise<void> {
    const editor = editorOf(mounted);
    editor.commands.focus('end');
    editor.commands.insertContent(text);
    await new Promise((resolve) => setTimeout(resolve));
    mounted.fixture.detectChanges();
  }

  function menuTitles(mounted: Mounted): string[] {
    return Array.from(host(mounted).querySelectorAll('.slash-menu .title')).map((title) => title.textContent ?? '');
  }

  function selectedTitle(mounted: Mounted): string {
    return host(mounted).querySelector('.slash-menu li.selected .title')?.textContent ?? '';
  }

  it('lists the matching commands and runs the chosen one without the typed text', async () => {
    const mounted = mount('<p>Intro</p><p></p>');
    await typeSlash(mounted, '/hea');
    expect(menuTitles(mounted)).toEqual(['Heading 2', 'Heading 3']);
    expect(selectedTitle(mounted)).toBe('Heading 2');
    press(mounted, 'ArrowDown');
    expect(selectedTitle(mounted)).toBe('Heading 3');
    press(mounted, 'ArrowDown');
    expect(selectedTitle(mounted)).toBe('Heading 2');
    press(mounted, 'ArrowUp');
    expect(selectedTitle(mounted)).toBe('Heading 3');
    press(mounted, 'Enter');
    expect(menuTitles(mounted)).toEqual([]);
    expect(mounted.editor.getHtml()).toBe('<p>Intro</p><h3></h3><p></p>');
    expect(mounted.changes.at(-1)).toBe('<p>Intro</p><h3></h3><p></p>');
  });

  it('offers at most ten commands', async () => {
    const mounted = mount('');
    await typeSlash(mounted, '/');
    expect(menuTitles(mounted)).toHaveLength(10);
  });

  it('leaves out commands of features that are off', async () => {
    const mounted = mount('', { enableTasks: false });
    await typeSlash(mounted, '/list');
    expect(menuTitles(mounted)).toEqual(['Bullet List', 'Numbered List']);
  });

  it('closes on Escape and keeps the text', async () => {
    const mounted = mount('');
    await typeSlash(mounted, '/quo');
    expect(menuTitles(mounted)).toEqual(['Quote']);
    press(mounted, 'Escape');
    expect(menuTitles(mounted)).toEqual([]);
    expect(mounted.editor.getHtml()).toBe('<p>/quo</p>');
  });
});

describe('RichEditorComponent links', () => {
  function promptField(mounted: Mounted): HTMLInputElement {
    const field = host(mounted).querySelector<HTMLInputElement>('.prompt input');
    if (!field) throw new Error('no prompt');
    return field;
  }

  function enter(mounted: Mounted, field: HTMLInputElement, text: string, key = 'Enter'): void {
    field.value = text;
    field.dispatchEvent(new KeyboardEvent('keydown', { key, bubbles: true, cancelable: true }));
    mounted.fixture.detectChanges();
  }

  it('refuses other schemes and prefixes a bare host', () => {
    const mounted = mount('<p>word</p>');
    editorOf(mounted).commands.setTextSelection({ from: 1, to: 5 });
    button(mounted, '.toolbar button[aria-label="Link"]').click();
    mounted.fixture.detectChanges();
    expect(host(mounted).querySelector('.prompt')?.textContent).toContain('Insert Link');

    enter(mounted, promptField(mounted), 'JavaScript:alert(1)');
    expect(promptField(mounted).getAttribute('aria-invalid')).toBe('true');
    expect(mounted.editor.getHtml()).toBe('<p>word</p>');

    enter(mounted, promptField(mounted), '  example.com/page ');
    expect(host(mounted).querySelector('.prompt')).toBeNull();
    expect(mounted.editor.getHtml()).toBe('<p><a target="_blank" rel="noopener noreferrer" href="https://example.com/page">word</a></p>');
  });

  it('cancels on Escape', () => {
    const mounted = mount('<p>word</p>');
    button(mounted, '.toolbar button[aria-label="Link"]').click();
    mounted.fixture.detectChanges();
    enter(mounted, promptField(mounted), 'https://example.com', 'Escape');
    expect(host(mounted).querySelector('.prompt')).toBeNull();
    expect(mounted.editor.getHtml()).toBe('<p>word</p>');
  });

  it('does not follow a clicked link', () => {
    const mounted = mount('<p><a href="https://example.com">x</a></p>');
    const click = new MouseEvent('click', { bubbles: true, cancelable: true });
    surface(mounted).querySelector('a')?.dispatchEvent(click);
    expect(click.defaultPrevented).toBe(true);
  });
});

describe('RichEditorComponent import and paste', () => {
  function openImport(mounted: Mounted, text: string): void {
    button(mounted, '.toolbar button[aria-label="Paste HTML or Markdown"]').click();
    mounted.fixture.detectChanges();
    const dialog = host(mounted).querySelector('[role="dialog"]');
    expect(dialog?.querySelector('h2')?.textContent).toBe('Paste HTML or Markdown');
    const field = dialog?.querySelector('textarea');
    if (!field) throw new Error('no text field');
    field.value = text;
    field.dispatchEvent(new Event('input'));
    mounted.fixture.detectChanges();
  }

  it('replaces everything with converted Markdown and emits', () => {
    const mounted = mount('<p>old</p>');
    openImport(mounted, '## New\n\n- a\n- b');
    buttonNamed(mounted, 'Replace all').click();
    mounted.fixture.detectChanges();
    const html = '<h2>New</h2><ul><li><p>a</p></li><li><p>b</p></li></ul><p></p>';
    expect(mounted.editor.getHtml()).toBe(html);
    expect(mounted.changes.at(-1)).toBe(html);
    expect(host(mounted).querySelector('[role="dialog"]')).toBeNull();
  });

  it('inserts HTML at the cursor, without what is unsafe', () => {
    const mounted = mount('<p>old</p>');
    editorOf(mounted).commands.focus('end');
    openImport(mounted, '<p>new <a href="javascript:alert(1)">link</a></p><img src="x" onerror="alert(1)">');
    buttonNamed(mounted, 'Insert at cursor').click();
    expect(mounted.editor.getHtml()).toBe('<p>old</p><p>new link</p><img src="x"><p></p>');
  });

  it('cancels without a change', () => {
    const mounted = mount('<p>old</p>');
    openImport(mounted, '# x');
    buttonNamed(mounted, 'Cancel').click();
    mounted.fixture.detectChanges();
    expect(mounted.editor.getHtml()).toBe('<p>old</p>');
    expect(host(mounted).querySelector('[role="dialog"]')).toBeNull();
  });

  function paste(mounted: Mounted, plain: string, html?: string): void {
    editorOf(mounted).commands.focus('end');
    const event = new Event('paste', { bubbles: true, cancelable: true });
    const types = html === undefined ? ['text/plain'] : ['text/plain', 'text/html'];
    Object.defineProperty(event, 'clipboardData', {
      value: { files: [], types, getData: (type: string) => (type === 'text/html' ? (html ?? '') : type === 'text/plain' ? plain : '') },
    });
    surface(mounted).dispatchEvent(event);
  }

  it('converts pasted Markdown', () => {
    const mounted = mount('');
    paste(mounted, '## Title\n**bold** and [x](javascript:alert(1))');
    expect(mounted.editor.getHtml()).toBe('<h2>Title</h2><p><strong>bold</strong> and x</p>');
  });

  it('pastes a single bold span as plain text', () => {
    const mounted = mount('');
    paste(mounted, '**bold**');
    expect(mounted.editor.getHtml()).toBe('<p>**bold**</p>');
  });

  it('pastes HTML as HTML even when its text looks like Markdown', () => {
    const mounted = mount('');
    paste(mounted, '# a\n- b', '<p><em># a</em></p>');
    expect(mounted.editor.getHtml()).toBe('<p><em># a</em></p>');
  });
});

describe('RichEditorComponent image menu', () => {
  function selectImage(mounted: Mounted): void {
    editorOf(mounted).commands.setNodeSelection(0);
    mounted.fixture.detectChanges();
  }

  it('aligns, sizes and deletes the selected image', () => {
    const mounted = mount('<img src="https://cdn.example/a.png"><p>after</p>');
    selectImage(mounted);
    expect(host(mounted).querySelector('.image-bubble')).not.toBeNull();

    button(mounted, '.image-bubble button[aria-label="Align center"]').click();
    expect(imageAttributes(mounted.editor.getHtml())['class']).toBe('img-align-center');

    buttonNamed(mounted, '75%').click();
    expect(imageAttributes(mounted.editor.getHtml())).toMatchObject({ 'data-width': '75%', style: 'width: 75%;' });

    const width = host(mounted).querySelector<HTMLInputElement>('.image-bubble input');
    if (!width) throw new Error('no width field');
    width.value = '39';
    width.dispatchEvent(new Event('change'));
    expect(imageAttributes(mounted.editor.getHtml())['data-width']).toBe('75%');
    width.value = '200';
    width.dispatchEvent(new Event('change'));
    expect(imageAttributes(mounted.editor.getHtml())['data-width']).toBe('200px');

    mounted.fixture.detectChanges();
    buttonNamed(mounted, 'Delete Image').click();
    expect(mounted.editor.getHtml()).toBe('<p>after</p>');
  });
});

describe('RichEditorComponent embeds and pasted pictures', () => {
  it('embeds a YouTube video in the privacy-enhanced mode at 640 by 360', () => {
    const mounted = mount('<p>a</p>');
    button(mounted, '.toolbar button[aria-label="YouTube"]').click();
    mounted.fixture.detectChanges();
    expect(host(mounted).querySelector('.prompt')?.textContent).toContain('YouTube URL');
    const field = host(mounted).querySelector<HTMLInputElement>('.prompt input');
    if (!field) throw new Error('no prompt');
    field.value = 'https://www.youtube.com/watch?v=dQw4w9WgXcQ';
    field.dispatchEvent(new KeyboardEvent('keydown', { key: 'Enter', bubbles: true, cancelable: true }));
    const frame = new DOMParser().parseFromString(mounted.editor.getHtml(), 'text/html').querySelector('iframe');
    expect(frame?.getAttribute('src')).toMatch(/^https:\/\/www\.youtube-nocookie\.com\/embed\/dQw4w9WgXcQ/);
    expect([frame?.getAttribute('width'), frame?.getAttribute('height')]).toEqual(['640', '360']);
  });

  it('uploads a pasted picture instead of pasting it', async () => {
    const upload = vi.fn<EditorImageUploadFn>(async () => ({ success: true, url: 'https://cdn.example/pasted.png' }));
    const mounted = mount('<p>a</p>', { imageUploadFn: upload });
    const picture = image('image/png', 10);
    const event = new Event('paste', { bubbles: true, cancelable: true });
    Object.defineProperty(event, 'clipboardData', {
      value: { files: [picture], types: ['Files', 'text/html'], getData: () => '<img src="data:image/png;base64,AAAA">' },
    });
    surface(mounted).dispatchEvent(event);
    await new Promise((resolve) => setTimeout(resolve));
    expect(upload).toHaveBeenCalledWith(picture);
    expect(mounted.editor.getHtml()).toContain('<img src="https://cdn.example/pasted.png">');
    expect(mounted.editor.getHtml()).not.toContain('data:');
  });
});

describe('RichEditorComponent disabled', () => {
  it('turns the formatting tools off', () => {
    const mounted = mount('<p>a</p>', { disabled: true });
    expect(host(mounted).querySelector<HTMLFieldSetElement>('.toolbar fieldset')?.disabled).toBe(true);
  });

  it('stops editing and starts again', () => {
    const mounted = mount('<p>a</p>', { disabled: true });
    expect(surface(mounted).getAttribute('contenteditable')).toBe('false');
    mounted.fixture.componentRef.setInput('disabled', false);
    mounted.fixture.detectChanges();
    expect(surface(mounted).getAttribute('contenteditable')).toBe('true');
    expect(mounted.changes).toEqual([]);
  });
});
