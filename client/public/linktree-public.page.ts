import { ChangeDetectionStrategy, Component, computed, effect, inject, signal, untracked } from '@angular/core';
import { toSignal } from '@angular/core/rxjs-interop';
import { Title } from '@angular/platform-browser';
import { ActivatedRoute, RouterLink } from '@angular/router';
import { map } from 'rxjs';
import { settle } from '../core/api/request-state';
import { safeLink } from '../core/display/safe-link';
import { LinkTreeApi } from '../creator/linktree/linktree.api';
import { PublicLinkTree } from '../creator/linktree/linktree-records';
import { DEFAULT_LINK_BACKGROUND, DEFAULT_LINK_TEXT, isLinkBackground, publicLinkAddress, sortedLinks } from '../creator/linktree/linktree-rules';

/** A community's bio-link page at /links/:slug, for anyone, signed in or not. */
@Component({
  selector: 'app-linktree-public',
  imports: [RouterLink],
  template: `
    <main class="linktree" [style.background]="background()">
      @if (state() === 'missing') {
        <p class="missing">This link tree is not available.</p>
      } @else if (page(); as tree) {
        <div class="column">
          @if (logo(); as src) {
            <img class="logo" [src]="src" [alt]="tree.communityName" />
          } @else {
            <div class="logo letter" aria-hidden="true">{{ initial() }}</div>
          }
          <h1>{{ tree.communityName }}</h1>
          <a class="link community" [routerLink]="['/c', tree.communitySlug]">{{ tree.communityLinkText || defaultText }}</a>
          @for (link of links(); track $index) {
            @if (link.href; as href) {
              <a class="link" [href]="href" target="_blank" rel="noopener noreferrer">{{ link.title }}</a>
            } @else {
              <span class="link unavailable" aria-disabled="true">{{ link.title }}</span>
            }
          }
        </div>
      }
    </main>
  `,
  styles: `
    :host {
      display: block;
      min-height: 100vh;
    }
    .linktree {
      min-height: 100vh;
      box-sizing: border-box;
      padding: 48px 20px;
      color: #ffffff;
      display: flex;
      justify-content: center;
    }
    .column {
      width: 100%;
      max-width: 480px;
      display: flex;
      flex-direction: column;
      align-items: center;
      gap: 14px;
    }
    .logo {
      width: 88px;
      height: 88px;
      border-radius: 50%;
      object-fit: cover;
      border: 3px solid rgba(255, 255, 255, 0.7);
    }
    .letter {
      display: flex;
      align-items: center;
      justify-content: center;
      font-size: 36px;
      font-weight: 800;
      background: rgba(255, 255, 255, 0.15);
    }
    h1 {
      margin: 0 0 8px;
      font-size: 22px;
      text-align: center;
    }
    .link {
      box-sizing: border-box;
      width: 100%;
      padding: 14px 18px;
      border-radius: 14px;
      background: rgba(255, 255, 255, 0.14);
      border: 1px solid rgba(255, 255, 255, 0.3);
      color: #ffffff;
      text-align: center;
      font-weight: 600;
      text-decoration: none;
    }
    .link:hover {
      background: rgba(255, 255, 255, 0.24);
    }
    .community {
      background: #ffffff;
      color: #111111;
    }
    .community:hover {
      background: #f1f1f1;
    }
    .unavailable {
      opacity: 0.6;
      cursor: default;
    }
    .missing {
      margin-top: 30vh;
      font-size: 18px;
    }
  `,
  changeDetection: ChangeDetectionStrategy.OnPush,
})
export class LinkTreePublicPage {
  private readonly api = inject(LinkTreeApi);
  private readonly title = inject(Title);

  private readonly slug = toSignal(inject(ActivatedRoute).paramMap.pipe(map((params) => params.get('slug') ?? '')), { initialValue: '' });

  protected readonly page = signal<PublicLinkTree | null>(null);
  protected readonly state = signal<'loading' | 'shown' | 'missing'>('loading');
  protected readonly defaultText = DEFAULT_LINK_TEXT;
  protected readonly background = computed(() => {
    const colour = this.page()?.backgroundColor ?? '';
    return isLinkBackground(colour) ? colour : DEFAULT_LINK_BACKGROUND;
  });
  /** Links in their order; an address that is not http, https or mailto is never followed. */
  protected readonly links = computed(() => sortedLinks(this.page()?.links).map((link) => ({ title: link.title, href: publicLinkAddress(link.url) })));
  protected readonly logo = computed(() => safeLink(this.page()?.communityLogoUrl ?? null));
  protected readonly initial = computed(() => (this.page()?.communityName ?? '').trim().charAt(0).toUpperCase());

  private loadNumber = 0;

  constructor() {
    effect(() => {
      const slug = this.slug().trim();
      untracked(() => void this.load(slug));
    });
  }

  private async load(slug: string): Promise<void> {
    const number = ++this.loadNumber;
    this.page.set(null);
    if (slug === '') {
      this.state.set('missing');
      return;
    }
    this.state.set('loading');
    const outcome = await settle(this.api.getPublicLinkTree(slug), (answer) => answer.linkTree, { fallback: '' });
    if (number !== this.loadNumber) return;
    if (!outcome.ok || !outcome.value) {
      this.state.set('missing');
      return;
    }
    this.page.set(outcome.value);
    this.state.set('shown');
    this.title.setTitle(`${outcome.value.communityName} Links`);
  }
}
