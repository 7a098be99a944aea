import {
  afterNextRender,
  AfterViewInit,
  ChangeDetectionStrategy,
  Component,
  computed,
  effect,
  ElementRef,
  inject,
  Injector,
  input,
  OnDestroy,
  output,
  signal,
  untracked,
  viewChild,
} from '@angular/core';
import { Editor } from '@tiptap/core';
import { NodeSelection } from '@tiptap/pm/state';
import { EditorView } from '@tiptap/pm/view';
import { editorExtensions, YOUTUBE_EMBED_HEIGHT, YOUTUBE_EMBED_WIDTH } from './editor-extensions';
import { EditorImageAlign, IMAGE_ALIGNMENTS } from './editor-image-extension';
import { EDITOR_IMAGE_ACCEPT, isEditorImageFile } from './editor-image-file';
import {
  EditorImageSize,
  IMAGE_WIDTH_PERCENTS,
  percentWidth,
  sizeFromHeight,
  sizeFromWidth,
} from './editor-image-size';
import { COMMUNITY_IMAGE_UPLOAD, EditorImageUploadFn } from './editor-image-upload';
import { importedHtml } from './editor-import';
import { editorLinkAddress } from './editor-link-rule';
import { HIGHLIGHT_COLOURS, PaletteColour, TEXT_COLOURS } from './editor-palettes';
import { isApplePlatform, keyChord } from './key-chord';
import { looksLikeMarkdown } from './markdown-detection';
import { markdownToHtml } from './markdown-to-html';
import { SlashMenuHost, SlashMenuState } from './slash-command-extension';
import { offeredSlashCommands, SlashCommand, stepSlashSelection } from './slash-commands';

export const DEFAULT_EDITOR_PLACEHOLDER = 'Type "/" for commands, or start writing...';

type Palette = 'text' | 'highlight';
type EditorChain = ReturnType<Editor['chain']>;
type PromptKind = 'link' | 'youtube';

/** A floating menu's place inside the editor frame. */
interface FloatingPlace {
  readonly top: number;
  readonly left: number;
}

interface OpenSlashMenu extends SlashMenuState {
  readonly place: FloatingPlace;
}

/**
 * The creator pages' rich-text editor. `content` in, the full HTML out through `contentChange`
 * after every change; a new `content` different from the current HTML is loaded without being
 * echoed back. Images go up through `imageUploadFn` (a promise of `{ success, url }`) when given,
 * else through the community's content image upload with `communityId`.
 */
@Component({
  selector: 'app-rich-editor',
  templateUrl: './rich-editor.component.html',
  styleUrl: './rich-editor.component.css',
  changeDetection: ChangeDetectionStrategy.OnPush,
  host: {
    '[class.fullscreen]': 'fullscreen()',
    '(focusout)': 'onFocusOut($event)',
  },
})
export class RichEditorComponent implements AfterViewInit, OnDestroy, SlashMenuHost {
  readonly content = input<string | null | undefined>('');
  readonly placeholder = input<string>(DEFAULT_EDITOR_PLACEHOLDER);
  readonly enableImages = input<boolean>(true);
  readonly enableTasks = input<boolean>(true);
  readonly enableEmbeds = input<boolean>(true);
  readonly communityId = input<string | null | undefined>(null);
  readonly imageUploadFn = input<EditorImageUploadFn | null | undefined>(null);
  readonly disabled = input<boolean>(false);

  readonly contentChange = output<string>();
  readonly imageUploading = output<boolean>();

  protected readonly textColours = TEXT_COLOURS;
  protected readonly bubbleColours = TEXT_COLOURS.filter((choice) => choice.colour !== null);
  protected readonly highlightColours = HIGHLIGHT_COLOURS;
  protected readonly alignments = IMAGE_ALIGNMENTS;
  protected readonly widthPercents = IMAGE_WIDTH_PERCENTS;
  protected readonly imageAccept = EDITOR_IMAGE_ACCEPT;

  protected readonly fullscreen = signal(false);
  protected readonly openPalette = signal<Palette | null>(null);
  protected readonly prompt = signal<PromptKind | null>(null);
  protected readonly promptRefused = signal(false);
  protected readonly importOpen = signal(false);
  protected readonly importText = signal('');
  protected readonly slashMenu = signal<OpenSlashMenu | null>(null);
  protected readonly slashIndex = signal(0);
  protected readonly textBubble = signal<FloatingPlace | null>(null);
  protected readonly imageBubble = signal<FloatingPlace | null>(null);
  protected readonly words = signal(0);
  protected readonly characters = signal(0);
  /** Bumped on every editor transaction so the toolbar's active marks are read again. */
  private readonly revision = signal(0);

  private readonly apple = isApplePlatform(typeof navigator === 'undefined' ? undefined : navigator);
  protected readonly chords = {
    undo: keyChord('Z', this.apple),
    redo: keyChord('Y', this.apple),
    bold: keyChord('B', this.apple),
    italic: keyChord('I', this.apple),
    underline: keyChord('U', this.apple),
  };
  protected readonly inTable = computed(() => (this.revision(), this.editor?.isActive('table') ?? false));

  private readonly frame = viewChild.required<ElementRef<HTMLElement>>('frame');
  private readonly surface = viewChild.required<ElementRef<HTMLElement>>('surface');
  private readonly fileInput = viewChild<ElementRef<HTMLInputElement>>('fileInput');
  private readonly promptField = viewChild<ElementRef<HTMLInputElement>>('promptField');
  private readonly injector = inject(Injector);
  private readonly communityUpload = inject(COMMUNITY_IMAGE_UPLOAD);
  private editor: Editor | null = null;
  private uploadsRunning = 0;
  private countFrame: number | null = null;
  /** The HTML of the last change told to the host; null once content was loaded from outside. */
  private emittedHtml: string | null = null;

  constructor() {
    effect(() => {
      const html = this.content() ?? '';
      untracked(() => this.load(html));
    });
    effect(() => {
      const editable = !this.disabled();
      untracked(() => this.editor?.setEditable(editable, false));
    });
  }

  ngAfterViewInit(): void {
    const editor = new Editor({
      element: this.surface().nativeElement,
      extensions: editorExtensions(() => this.placeholder(), this),
      content: this.content() ?? '',
      editable: !this.disabled(),
      // Pasted text keeps its characters: Markdown is converted only when it clearly is Markdown.
      enablePasteRules: false,
      editorProps: {
        // The editable area is a text box to assistive technology, named by what it holds.
        attributes: { role: 'textbox', 'aria-multiline': 'true', 'aria-label': this.placeholder() || 'Content' },
        handlePaste: (_view, event) => this.onPaste(event),
        handleDrop: (view, event, _slice, moved) => this.onDrop(view, event, moved),
        handleDOMEvents: {
          // Links are edited here, never followed.
          click: (_view, event) => keepLinkClosed(event),
          auxclick: (_view, event) => keepLinkClosed(event),
        },
      },
      onUpdate: ({ editor: changed }) => {
        this.emittedHtml = changed.getHTML();
        this.contentChange.emit(this.emittedHtml);
      },
      onTransaction: ({ transaction }) => {
        this.refresh();
        if (transaction.docChanged) this.scheduleCounts();
      },
      onBlur: () => this.refresh(),
    });
    this.editor = editor;
    this.refresh();
    this.countNow();
  }

  ngOnDestroy(): void {
    if (this.countFrame !== null) cancelAnimationFrame(this.countFrame);
    this.editor?.destroy();
    this.editor = null;
  }

  /** The editor's current HTML: what the last `contentChange` carried. */
  getHtml(): string {
    return this.editor?.getHTML() ?? '';
  }

  // Toolbar and menus

  protected isActive(name: string, attributes?: Record<string, unknown>): boolean {
    this.revision();
    return this.editor?.isActive(name, attributes) ?? false;
  }

  protected isAligned(alignment: string): boolean {
    this.revision();
    return this.editor?.isActive({ textAlign: alignment }) ?? false;
  }

  protected can(action: 'undo' | 'redo'): boolean {
    this.revision();
    if (!this.editor || this.disabled()) return false;
    return action === 'undo' ? this.editor.can().undo() : this.editor.can().redo();
  }

  protected exec(action: (chain: EditorChain) => EditorChain): void {
    if (!this.editor || this.disabled()) return;
    action(this.editor.chain().focus()).run();
  }

  protected togglePalette(palette: Palette): void {
    this.openPalette.update((open) => (open === palette ? null : palette));
  }

  protected chooseTextColour(choice: PaletteColour): void {
    this.exec((chain) => (choice.colour ? chain.setColor(choice.colour) : chain.unsetColor()));
    this.openPalette.set(null);
  }

  protected chooseHighlight(choice: PaletteColour): void {
    this.exec((chain) => (choice.colour ? chain.setHighlight({ color: choice.colour }) : chain.unsetHighlight()));
    this.openPalette.set(null);
  }

  protected toggleFullscreen(): void {
    this.fullscreen.update((on) => !on);
  }

  protected insertTable(): void {
    this.exec((chain) => chain.insertTable({ rows: 3, cols: 3, withHeaderRow: true }));
  }

  protected onFocusOut(event: FocusEvent): void {
    const next = event.relatedTarget;
    if (next instanceof Node && this.frame().nativeElement.contains(next)) return;
    this.openPalette.set(null);
  }

  // Links and embeds

  protected linkButton(): void {
    if (this.isActive('link')) this.exec((chain) => chain.extendMarkRange('link').unsetLink());
    else this.openPrompt('link');
  }

  protected openPrompt(kind: PromptKind): void {
    if (this.disabled()) return;
    this.promptRefused.set(false);
    this.prompt.set(kind);
    afterNextRender(() => this.promptField()?.nativeElement.focus(), { injector: this.injector });
  }

  protected promptKey(event: KeyboardEvent, typed: string): void {
    if (event.key === 'Escape') {
      event.preventDefault();
      this.closePrompt();
    } else if (event.key === 'Enter') {
      event.preventDefault();
      this.confirmPrompt(typed);
    }
  }

  private confirmPrompt(typed: string): void {
    const kind = this.prompt();
    if (kind === 'link') {
      const href = editorLinkAddress(typed);
      if (!href) {
        this.promptRefused.set(true);
        return;
      }
      this.applyLink(href);
    } else if (kind === 'youtube') {
      const src = typed.trim();
      if (!src) return;
      this.exec((chain) => chain.setYoutubeVideo({ src, width: YOUTUBE_EMBED_WIDTH, height: YOUTUBE_EMBED_HEIGHT }));
    }
    this.closePrompt();
  }

  private applyLink(href: string): void {
    const editor = this.editor;
    if (!editor) return;
    if (editor.state.selection.empty && !editor.isActive('link')) {
      editor.chain().focus().insertContent({ type: 'text', text: href, marks: [{ type: 'link', attrs: { href } }] }).run();
    } else {
      editor.chain().focus().extendMarkRange('link').setLink({ href }).run();
    }
  }

  private closePrompt(): void {
    this.prompt.set(null);
    this.promptRefused.set(false);
    this.editor?.commands.focus();
  }

  // Import

  protected openImport(): void {
    if (this.disabled()) return;
    this.importText.set('');
    this.importOpen.set(true);
  }

  protected importContent(mode: 'insert' | 'replace'): void {
    const html = importedHtml(this.importText());
    this.importOpen.set(false);
    if (!this.editor || html === '') return;
    if (mode === 'insert') this.editor.chain().focus().insertContent(html).run();
    else this.editor.commands.setContent(html, { emitUpdate: true });
  }

  protected importKey(event: KeyboardEvent): void {
    if (event.key === 'Escape') this.importOpen.set(false);
  }

  // Images

  protected chooseImage(): void {
    this.fileInput()?.nativeElement.click();
  }

  protected onFileChosen(field: HTMLInputElement): void {
    const file = field.files?.[0];
    field.value = '';
    if (file) void this.uploadImage(file);
  }

  /** Uploads an accepted picture and places it at the cursor; other files and failures end quietly. */
  async uploadImage(file: File): Promise<void> {
    if (!this.enableImages() || this.disabled() || !isEditorImageFile(file)) return;
    const replacement = this.imageUploadFn();
    const communityId = this.communityId();
    if (!replacement && !communityId) return;
    this.uploadStarted();
    try {
      const answer = replacement ? await replacement(file) : await this.communityUpload(communityId ?? '', file);
      const url = answer.success ? (answer.url ?? '').trim() : '';
      // A picture is always an address; inline data would bloat every stored post.
      if (url !== '' && !/^data:/i.test(url)) this.editor?.chain().focus().setImage({ src: url }).run();
    } catch {
      // A failed upload only ends the upload state.
    } finally {
      this.uploadEnded();
    }
  }

  protected alignImage(align: EditorImageAlign): void {
    this.updateImage({ align });
  }

  protected imagePercent(percent: number): void {
    this.resizeImage(percentWidth(percent));
  }

  protected imageWidthTyped(value: string): void {
    const size = sizeFromWidth(Number(value), this.imageAspect());
    if (size) this.resizeImage(size);
  }

  protected imageHeightTyped(value: string): void {
    const size = sizeFromHeight(Number(value), this.imageAspect());
    if (size) this.resizeImage(size);
  }

  protected deleteImage(): void {
    this.exec((chain) => chain.deleteSelection());
  }

  protected selectedImageSize(side: 'width' | 'height'): string {
    this.revision();
    const node = this.selectedImage();
    const length: unknown = node?.attrs[side];
    return typeof length === 'string' && length.endsWith('px') ? String(parseFloat(length)) : '';
  }

  private resizeImage(size: EditorImageSize): void {
    this.updateImage({ width: size.width, height: size.height });
  }

  private updateImage(attributes: Record<string, unknown>): void {
    if (!this.selectedImage()) return;
    this.exec((chain) => chain.updateAttributes('image', attributes));
  }

  private selectedImage(): NodeSelection['node'] | null {
    const selection = this.editor?.state.selection;
    return selection instanceof NodeSelection && selection.node.type.name === 'image' ? selection.node : null;
  }

  /** Height ÷ width of the selected picture as shown, or as the file is when not yet laid out. */
  private imageAspect(): number | null {
    const editor = this.editor;
    if (!editor || !this.selectedImage()) return null;
    const dom = editor.view.nodeDOM(editor.state.selection.from);
    const image = dom instanceof HTMLImageElement ? dom : dom instanceof HTMLElement ? dom.querySelector('img') : null;
    if (!image) return null;
    if (image.offsetWidth > 0 && image.offsetHeight > 0) return image.offsetHeight / image.offsetWidth;
    return image.naturalWidth > 0 && image.naturalHeight > 0 ? image.naturalHeight / image.naturalWidth : null;
  }

  private uploadStarted(): void {
    this.uploadsRunning += 1;
    if (this.uploadsRunning === 1) this.imageUploading.emit(true);
  }

  private uploadEnded(): void {
    this.uploadsRunning -= 1;
    if (this.uploadsRunning === 0) this.imageUploading.emit(false);
  }

  private onPaste(event: ClipboardEvent): boolean {
    const clipboard = event.clipboardData;
    if (!clipboard) return false;
    const images = Array.from(clipboard.files).filter((file) => file.type.startsWith('image/'));
    if (images.length > 0 && this.enableImages()) {
      for (const image of images) void this.uploadImage(image);
      return true;
    }
    if (Array.from(clipboard.types).includes('text/html')) return false;
    const text = clipboard.getData('text/plain');
    if (!text || !looksLikeMarkdown(text) || !this.editor) return false;
    this.editor.chain().focus().insertContent(markdownToHtml(text)).run();
    return true;
  }

  private onDrop(view: EditorView, event: DragEvent, moved: boolean): boolean {
    if (moved || !this.enableImages()) return false;
    const images = Array.from(event.dataTransfer?.files ?? []).filter((file) => file.type.startsWith('image/'));
    if (images.length === 0) return false;
    event.preventDefault();
    const dropped = positionAt(view, event);
    if (dropped !== null) this.editor?.commands.setTextSelection(dropped);
    for (const image of images) void this.uploadImage(image);
    return true;
  }

  // Slash menu (called by the slash command extension)

  offered(): readonly SlashCommand[] {
    return offeredSlashCommands({ tasks: this.enableTasks(), images: this.enableImages(), embeds: this.enableEmbeds() });
  }

  show(state: SlashMenuState): void {
    const previous = this.slashMenu();
    if (!previous || previous.items.length !== state.items.length) this.slashIndex.set(0);
    if (state.items.length === 0) {
      this.slashMenu.set(null);
      return;
    }
    this.slashMenu.set({ ...state, place: this.placeOfRect(state.anchor) });
  }

  key(event: KeyboardEvent): boolean {
    const menu = this.slashMenu();
    if (!menu || menu.items.length === 0) return false;
    if (event.key === 'ArrowDown' || event.key === 'ArrowUp') {
      this.slashIndex.update((index) => stepSlashSelection(index, menu.items.length, event.key === 'ArrowDown' ? 1 : -1));
      return true;
    }
    if (event.key === 'Enter') {
      const command = menu.items[this.slashIndex()];
      if (command) menu.choose(command);
      return true;
    }
    return false;
  }

  hide(): void {
    this.slashMenu.set(null);
    this.slashIndex.set(0);
  }

  protected pickSlash(command: SlashCommand): void {
    this.slashMenu()?.choose(command);
  }

  perform(editor: Editor, command: SlashCommand): void {
    const chain = editor.chain().focus();
    switch (command.id) {
      case 'text':
        chain.setParagraph().run();
        break;
      case 'heading2':
        chain.setHeading({ level: 2 }).run();
        break;
      case 'heading3':
        chain.setHeading({ level: 3 }).run();
        break;
      case 'bulletList':
        chain.toggleBulletList().run();
        break;
      case 'numberedList':
        chain.toggleOrderedList().run();
        break;
      case 'taskList':
        chain.toggleTaskList().run();
        break;
      case 'quote':
        chain.toggleBlockquote().run();
        break;
      case 'codeBlock':
        chain.toggleCodeBlock().run();
        break;
      case 'divider':
        chain.setHorizontalRule().run();
        break;
      case 'table':
        chain.insertTable({ rows: 3, cols: 3, withHeaderRow: true }).run();
        break;
      case 'image':
        this.chooseImage();
        break;
      case 'youtube':
        this.openPrompt('youtube');
        break;
    }
  }

  private refresh(): void {
    const editor = this.editor;
    if (!editor) return;
    this.revision.update((count) => count + 1);
    const selection = editor.state.selection;
    const image = this.selectedImage();
    this.imageBubble.set(image ? this.placeOfPosition(selection.from) : null);
    // The text menu belongs to a selection being worked on; it leaves with the focus.
    const working = !image && !selection.empty && editor.isEditable && editor.view.hasFocus();
    this.textBubble.set(working ? this.placeOfPosition(selection.from) : null);
  }

  /** Counting reads the whole document, so a burst of keystrokes is counted once per frame. */
  private scheduleCounts(): void {
    if (this.countFrame !== null) return;
    if (typeof requestAnimationFrame !== 'function') {
      this.countNow();
      return;
    }
    this.countFrame = requestAnimationFrame(() => {
      this.countFrame = null;
      this.countNow();
    });
  }

  private countNow(): void {
    const editor = this.editor;
    if (!editor) return;
    this.words.set(editor.storage.characterCount.words());
    this.characters.set(editor.storage.characterCount.characters());
  }

  private load(html: string): void {
    const editor = this.editor;
    // The host handing back what was just emitted is the common case: answered without
    // serialising a long document a second time on every keystroke.
    if (!editor || html === this.emittedHtml || html === editor.getHTML()) return;
    editor.commands.setContent(html, { emitUpdate: false });
    this.emittedHtml = null;
  }

  private placeOfPosition(position: number): FloatingPlace {
    const editor = this.editor;
    if (!editor) return { top: 0, left: 0 };
    try {
      const at = editor.view.coordsAtPos(position);
      return this.placeOf(at.top, at.bottom, at.left);
    } catch {
      // Not laid out (hidden or detached): the menu sits at the frame's corner.
      return { top: 0, left: 0 };
    }
  }

  private placeOfRect(rect: DOMRect | null): FloatingPlace {
    return rect ? this.placeOf(rect.top, rect.bottom, rect.left, true) : { top: 0, left: 0 };
  }

  /** Above the text for the bubbles, below it for the slash menu, in the frame's coordinates. */
  private placeOf(top: number, bottom: number, left: number, below = false): FloatingPlace {
    const frame = this.frame().nativeElement.getBoundingClientRect();
    return { top: (below ? bottom + 4 : top - 8) - frame.top, left: Math.max(0, left - frame.left) };
  }
}

function keepLinkClosed(event: MouseEvent): boolean {
  if (event.target instanceof Element && event.target.closest('a')) event.preventDefault();
  return false;
}

function positionAt(view: EditorView, event: DragEvent): number | null {
  try {
    return view.posAtCoords({ left: event.clientX, top: event.clientY })?.pos ?? null;
  } catch {
    // Not laid out: the picture goes where the cursor is.
    return null;
  }
}
