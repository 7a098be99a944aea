import { ChangeDetectionStrategy, Component, computed, effect, inject, OnDestroy, signal, untracked } from '@angular/core';
import { settle } from '../../core/api/request-state';
import { ShellState } from '../../core/main/shell-state.service';
import { PUBLIC_WEB_SITE } from '../../core/platform/platform-hosts';
import { LinkTreeLink } from './linktree-records';
import { LinkTreeApi } from './linktree.api';
import { FORM_FIELD_STYLES, READABLE_DANGER_STYLES } from '../shared/creator-tool-styles';
import {
  DEFAULT_LINK_BACKGROUND,
  DEFAULT_LINK_TEXT,
  isLinkBackground,
  LINK_BACKGROUND_PRESETS,
  moved,
  sortedLinks,
  withNewLink,
  withoutLink,
} from './linktree-rules';

@Component({
  selector: 'app-linktree',
  template: `
    <div class="linktree-page">
      <header>
        <h1>LinkTree</h1>
      </header>
      <section class="nw-card intro">
        <h2>Your all-in-one bio link</h2>
        <p>Create a single, mobile-friendly page with all your important links. Drop it in your TikTok, Instagram, YouTube, or X bio and give your followers one tap access to your community, content, merch, and more.</p>
      </section>

      @if (error()) {
        <div class="nw-banner error" role="alert">{{ error() }}<button type="button" class="nw-banner-dismiss" aria-label="Dismiss" (click)="error.set('')">×</button></div>
      }
      @if (saved()) {
        <div class="nw-banner success" role="status">Saved!</div>
      }

      @if (loading()) {
        <p class="state" role="status">Loading...</p>
      } @else {
        <section class="nw-card">
          <h2>Public URL</h2>
          <div class="url-row">
            <code class="public-url">{{ publicUrl() }}</code>
            <button type="button" class="nw-button small" (click)="copy()">{{ copied() ? ' Copied! ' : ' Copy ' }}</button>
          </div>
          <small class="hint">Share this link in your TikTok, Instagram, or social media bio</small>
        </section>

        <section class="nw-card">
          <h2>Status</h2>
          <label class="switch">
            <input type="checkbox" [checked]="isEnabled()" (change)="isEnabled.set($any($event.target).checked)" />
            <span>Enable LinkTree</span>
          </label>
          <small class="hint">When enabled, your public link tree page is accessible</small>
        </section>

        <section class="nw-card">
          <h2>Community Link</h2>
          <p class="hint">This is always the first link on your page and cannot be removed.</p>
          <label class="field">
            <span>Button Text</span>
            <input class="nw-input" name="communityLinkText" maxlength="100" placeholder="Join My Community" [value]="linkText()" (input)="linkText.set($any($event.target).value)" />
          </label>
        </section>

        <section class="nw-card">
          <h2>Links</h2>
          <p class="hint">Add links that your followers can click to navigate to various places.</p>
          @if (links().length === 0) {
            <p class="state">No links added yet. Click the button below to add one.</p>
          }
          <ol class="links">
            @for (link of links(); track $index; let i = $index, first = $first, last = $last) {
              <li class="link-row">
                <div class="order">
                  <button type="button" class="nw-button small" title="Move up" aria-label="Move up" [disabled]="first" (click)="move(i, -1)">▲</button>
                  <button type="button" class="nw-button small" title="Move down" aria-label="Move down" [disabled]="last" (click)="move(i, 1)">▼</button>
                </div>
                <input class="nw-input title" placeholder="Link title" maxlength="100" [attr.aria-label]="'Link ' + (i + 1) + ' title'" [value]="link.title" (input)="edit(i, 'title', $any($event.target).value)" />
                <input class="nw-input address" placeholder="https://example.com" maxlength="2000" [attr.aria-label]="'Link ' + (i + 1) + ' address'" [value]="link.url" (input)="edit(i, 'url', $any($event.target).value)" />
                <button type="button" class="nw-button small danger" title="Remove link" aria-label="Remove link" (click)="remove(i)">✕</button>
              </li>
            }
          </ol>
          <button type="button" class="nw-button add-link" (click)="add()"> Add Link </button>
        </section>

        <section class="nw-card">
          <h2>Background Color</h2>
          <p class="hint">Choose the background color for your public link tree page.</p>
          <div class="presets">
            @for (preset of presets; track preset.colour) {
              <button type="button" class="swatch" [class.chosen]="preset.colour === background()" [style.background]="preset.colour" [title]="preset.name" [attr.aria-label]="preset.name" (click)="background.set(preset.colour)"></button>
            }
          </div>
          <div class="colour-row">
            <input type="color" aria-label="Pick a color" [value]="pickerValue()" (input)="background.set($any($event.target).value)" />
            <input class="nw-input hex" name="backgroundColor" aria-label="Hex color" maxlength="7" [value]="background()" (input)="background.set($any($event.target).value)" />
          </div>
          <div class="preview" [style.background]="pickerValue()">
            <span class="preview-button">{{ linkText() || defaultText }}</span>
          </div>
        </section>

        <div class="actions">
          <button type="button" class="nw-button primary save" [disabled]="saving() || loading()" (click)="save()">{{ saving() ? ' Saving... ' : ' Save Changes ' }}</button>
        </div>
      }
    </div>
  `,
  styleUrls: ['./linktree.page.css'],
  styles: [FORM_FIELD_STYLES, READABLE_DANGER_STYLES],
  changeDetection: ChangeDetectionStrategy.OnPush,
})
export class LinkTreePage implements OnDestroy {
  private readonly api = inject(LinkTreeApi);
  private readonly shell = inject(ShellState);

  protected readonly loading = signal(true);
  protected readonly saving = signal(false);
  protected readonly error = signal('');
  protected readonly saved = signal(false);
  protected readonly copied = signal(false);
  protected readonly isEnabled = signal(true);
  protected readonly linkText = signal(DEFAULT_LINK_TEXT);
  protected readonly background = signal(DEFAULT_LINK_BACKGROUND);
  protected readonly links = signal<LinkTreeLink[]>([]);
  protected readonly presets = LINK_BACKGROUND_PRESETS;
  protected readonly defaultText = DEFAULT_LINK_TEXT;
  protected readonly publicUrl = computed(() => `${PUBLIC_WEB_SITE}/links/${this.shell.selectedAdminCommunity()?.slug ?? ''}`);
  /** What the picker and preview can draw: the typed colour once it is whole. */
  protected readonly pickerValue = computed(() => (isLinkBackground(this.background()) ? this.background() : DEFAULT_LINK_BACKGROUND));

  private communityId: string | undefined;
  private loadNumber = 0;
  private timers: ReturnType<typeof setTimeout>[] = [];

  constructor() {
    effect(() => {
      const id = this.shell.selectedAdminCommunity()?.id;
      untracked(() => {
        if (id === this.communityId) return;
        this.communityId = id;
        void this.load();
      });
    });
  }

  ngOnDestroy(): void {
    this.timers.forEach(clearTimeout);
  }

  protected add(): void {
    this.links.set(withNewLink(this.links()));
  }

  protected remove(index: number): void {
    this.links.set(withoutLink(this.links(), index));
  }

  protected move(index: number, step: -1 | 1): void {
    this.links.set(moved(this.links(), index, step));
  }

  protected edit(index: number, field: 'title' | 'url', value: string): void {
    this.links.set(this.links().map((link, i) => (i === index ? { ...link, [field]: value } : link)));
  }

  protected async copy(): Promise<void> {
    const clipboard = typeof navigator === 'undefined' ? undefined : navigator.clipboard;
    if (typeof clipboard?.writeText !== 'function') return;
    try {
      await clipboard.writeText(this.publicUrl());
    } catch {
      return;
    }
    this.copied.set(true);
    this.later(() => this.copied.set(false), 2000);
  }

  protected async save(): Promise<void> {
    const communityId = this.communityId;
    if (!communityId || this.saving()) return;
    this.saving.set(true);
    this.error.set('');
    this.saved.set(false);
    const body = { backgroundColor: this.background().trim(), isEnabled: this.isEnabled(), communityLinkText: this.linkText(), links: this.links() };
    const outcome = await settle(this.api.updateLinkTree(communityId, body), () => true, { fallback: 'Failed to save link tree', errorFallback: 'Failed to save link tree' });
    this.saving.set(false);
    if (communityId !== this.communityId) return;
    if (!outcome.ok) {
      this.error.set(outcome.message);
      return;
    }
    this.saved.set(true);
    this.later(() => this.saved.set(false), 3000);
  }

  private async load(): Promise<void> {
    const communityId = this.communityId;
    const number = ++this.loadNumber;
    this.error.set('');
    this.saved.set(false);
    if (!communityId) return;
    this.loading.set(true);
    const outcome = await settle(this.api.getLinkTree(communityId), (answer) => answer.linkTree, { fallback: 'Failed to load link tree' });
    if (number !== this.loadNumber) return;
    this.loading.set(false);
    if (!outcome.ok || !outcome.value) {
      if (!outcome.ok) this.error.set(outcome.message);
      return;
    }
    const page = outcome.value;
    this.isEnabled.set(page.isEnabled);
    this.linkText.set(page.communityLinkText || DEFAULT_LINK_TEXT);
    this.background.set(page.backgroundColor || DEFAULT_LINK_BACKGROUND);
    this.links.set(sortedLinks(page.links));
  }

  private later(work: () => void, ms: number): void {
    this.timers.push(setTimeout(work, ms));
  }
}
