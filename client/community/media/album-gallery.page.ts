import { CdkTrapFocus } from '@angular/cdk/a11y';
import { ChangeDetectionStrategy, Component, computed, inject, signal } from '@angular/core';
import { takeUntilDestroyed } from '@angular/core/rxjs-interop';
import { ActivatedRoute, Router } from '@angular/router';
import { settle } from '../../core/api/request-state';
import { LIGHTBOX_STYLES } from '../social/lightbox-styles';
import { MediaLibraryApi } from './media-library.api';
import { MEDIA_PAGE_STYLES } from './media-page-styles';
import { AlbumPhoto, AlbumView, readAlbum } from './media-view-records';

/** A photo album: its grid, and a gallery view with the photo's title and description. */
@Component({
  selector: 'app-album-gallery',
  imports: [CdkTrapFocus],
  host: { '(document:keydown)': 'key($event)' },
  template: `
    <section class="album-page">
      <button type="button" class="back" (click)="backToAlbums()">← Back to Albums</button>

      @if (loading()) {
        <p class="state" aria-busy="true"><span class="spinner" aria-hidden="true"></span> Loading album...</p>
      } @else if (error()) {
        <div class="state error" role="alert">
          <p>{{ error() }}</p>
          <button type="button" class="nw-button" (click)="backToAlbums()">Back to Albums</button>
        </div>
      } @else if (album(); as album) {
        <header class="head">
          <h1>{{ album.name }}</h1>
          @if (album.description) {
            <p class="muted">{{ album.description }}</p>
          }
        </header>
        @if (album.photos.length === 0) {
          <div class="empty nw-card">
            <p class="empty-title">No photos yet</p>
            <p class="muted">This album is empty.</p>
          </div>
        } @else {
          <div class="grid">
            @for (photo of album.photos; track $index) {
              <button type="button" class="tile" [attr.aria-label]="'Open ' + altText(photo)" (click)="openAt($index)">
                <img [src]="photo.fileUrl" [alt]="altText(photo)" loading="lazy" />
                @if (photo.title) {
                  <span class="overlay">{{ photo.title }}</span>
                }
              </button>
            }
          </div>
        }
      }
    </section>

    @if (current(); as photo) {
      <div class="backdrop" role="dialog" aria-modal="true" aria-label="Photo" cdkTrapFocus [cdkTrapFocusAutoCapture]="true" (click)="backdropClicked($event)">
        <button type="button" class="close" aria-label="Close" (click)="close()">×</button>
        @if (index() > 0) {
          <button type="button" class="nav previous" aria-label="Previous photo" (click)="step(-1)">‹</button>
        }
        <figure>
          <img [src]="photo.fileUrl" [alt]="altText(photo)" />
          @if (photo.title || photo.description) {
            <figcaption>
              @if (photo.title) {
                <strong class="photo-title">{{ photo.title }}</strong>
              }
              @if (photo.description) {
                <span class="photo-description">{{ photo.description }}</span>
              }
            </figcaption>
          }
        </figure>
        @if (index() < count() - 1) {
          <button type="button" class="nav next" aria-label="Next photo" (click)="step(1)">›</button>
        }
        <div class="counter" aria-live="polite">{{ index() + 1 }} of {{ count() }}</div>
      </div>
    }
  `,
  styles: `
    .album-page {
      max-width: 1100px;
      margin: 0 auto;
      padding: 16px 16px 40px;
      text-align: left;
    }
    ${MEDIA_PAGE_STYLES}
    .head h1 {
      margin: 12px 0 4px;
      font-size: 26px;
    }
    .muted {
      color: var(--text-secondary);
      margin: 0;
    }
    .empty {
      margin-top: 20px;
      text-align: center;
      padding: 32px;
    }
    .empty-title {
      font-weight: 700;
      margin: 0 0 6px;
    }
    .grid {
      margin-top: 20px;
      display: grid;
      grid-template-columns: repeat(auto-fill, minmax(220px, 1fr));
      gap: 12px;
    }
    .tile {
      position: relative;
      aspect-ratio: 4 / 3;
      border: none;
      padding: 0;
      border-radius: 10px;
      overflow: hidden;
      cursor: pointer;
      background: var(--bg-input);
    }
    .tile img {
      width: 100%;
      height: 100%;
      object-fit: cover;
      display: block;
      transition: transform 200ms ease;
    }
    .tile:hover img {
      transform: scale(1.04);
    }
    .overlay {
      position: absolute;
      left: 0;
      right: 0;
      bottom: 0;
      padding: 20px 10px 8px;
      background: linear-gradient(transparent, rgba(0, 0, 0, 0.75));
      color: #fff;
      font-size: 14px;
      font-weight: 600;
      text-align: left;
    }
    ${LIGHTBOX_STYLES}
    figure {
      margin: 0;
      display: flex;
      flex-direction: column;
      align-items: center;
      gap: 12px;
      max-width: 86vw;
    }
    figure img {
      max-width: 86vw;
      max-height: 76vh;
      object-fit: contain;
    }
    figcaption {
      display: flex;
      flex-direction: column;
      align-items: center;
      gap: 4px;
      color: #f2f3f5;
      text-align: center;
    }
    .photo-description {
      color: #b5bac1;
    }
    .counter {
      position: absolute;
      bottom: 18px;
      color: #fff;
      font-size: 14px;
    }
  `,
  changeDetection: ChangeDetectionStrategy.OnPush,
})
export class AlbumGalleryPage {
  private readonly media = inject(MediaLibraryApi);
  private readonly router = inject(Router);

  protected readonly communityId = signal('');
  protected readonly album = signal<AlbumView | null>(null);
  protected readonly loading = signal(true);
  protected readonly error = signal('');
  protected readonly galleryOpen = signal(false);
  protected readonly index = signal(0);
  protected readonly count = computed(() => this.album()?.photos.length ?? 0);
  protected readonly current = computed(() => (this.galleryOpen() ? (this.album()?.photos[this.index()] ?? null) : null));

  /** Bumped per load: answers for an album no longer in the address are dropped. */
  private loadGeneration = 0;

  constructor() {
    inject(ActivatedRoute)
      .paramMap.pipe(takeUntilDestroyed())
      .subscribe((params) => {
        const communityId = params.get('id');
        const albumId = params.get('albumId');
        if (communityId && albumId) void this.load(communityId, albumId);
      });
  }

  private async load(communityId: string, albumId: string): Promise<void> {
    const generation = ++this.loadGeneration;
    this.communityId.set(communityId);
    this.loading.set(true);
    this.error.set('');
    this.album.set(null);
    this.galleryOpen.set(false);
    this.index.set(0);
    const outcome = await settle(this.media.getAlbumView(communityId, albumId), (answer) => (answer.album ? readAlbum(answer.album) : null), {
      fallback: 'Failed to load album',
    });
    if (generation !== this.loadGeneration) return;
    const refused =
      !outcome.ok && (outcome.kind === 'refused' || outcome.kind === 'forbidden' || /upgrade|access denied/i.test(outcome.message));
    if (refused) {
      void this.router.navigate(['/app/community', communityId, 'upgrade'], { replaceUrl: true });
      return;
    }
    this.loading.set(false);
    if (!outcome.ok) this.error.set(outcome.message);
    else if (!outcome.value) this.error.set('Failed to load album');
    else this.album.set(outcome.value);
  }

  protected altText(photo: AlbumPhoto): string {
    return photo.title || photo.fileName;
  }

  protected backToAlbums(): void {
    void this.router.navigate(['/app/community', this.communityId()], { queryParams: { tab: 'albums' } });
  }

  protected openAt(index: number): void {
    this.index.set(index);
    this.galleryOpen.set(true);
  }

  protected close(): void {
    this.galleryOpen.set(false);
  }

  /** No wrap-around at either end. */
  protected step(delta: number): void {
    this.index.set(Math.min(Math.max(0, this.index() + delta), Math.max(0, this.count() - 1)));
  }

  protected key(event: KeyboardEvent): void {
    if (!this.galleryOpen()) return;
    if (event.key === 'Escape') this.close();
    else if (event.key === 'ArrowLeft') this.step(-1);
    else if (event.key === 'ArrowRight') this.step(1);
  }

  protected backdropClicked(event: MouseEvent): void {
    if (event.target === event.currentTarget) this.close();
  }
}
