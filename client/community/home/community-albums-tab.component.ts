import { ChangeDetectionStrategy, Component, input, output } from '@angular/core';
import { CommunityPhotoAlbum } from './community-home-records';

@Component({
  selector: 'app-community-albums-tab',
  template: `
    <div class="grid">
      @for (album of albums(); track album.id) {
        <button type="button" class="card nw-card" (click)="album.isLocked ? locked.emit() : open.emit(album)">
          <span class="cover">
            @if (album.coverPhotoUrl) {
              <img [src]="album.coverPhotoUrl" alt="" loading="lazy" />
            } @else {
              <span class="placeholder" aria-hidden="true">🖼️</span>
            }
            @if (album.isLocked) {
              <span class="overlay">🔒 Upgrade to Unlock</span>
            }
          </span>
          <span class="name">{{ album.name }}</span>
          <span class="muted">{{ album.isLocked ? 'Premium Content' : album.photoCount + (album.photoCount === 1 ? ' photo' : ' photos') }}</span>
        </button>
      }
    </div>
  `,
  styles: `
    .grid {
      display: grid;
      grid-template-columns: repeat(auto-fill, minmax(200px, 1fr));
      gap: 16px;
    }
    .card {
      display: flex;
      flex-direction: column;
      gap: 6px;
      padding: 0 0 12px;
      overflow: hidden;
      text-align: left;
      cursor: pointer;
      font: inherit;
      color: inherit;
    }
    .cover {
      position: relative;
      display: flex;
      align-items: center;
      justify-content: center;
      height: 140px;
      background: var(--bg-input);
    }
    .cover img {
      width: 100%;
      height: 100%;
      object-fit: cover;
    }
    .placeholder {
      font-size: 36px;
    }
    .overlay {
      position: absolute;
      inset: 0;
      display: flex;
      align-items: center;
      justify-content: center;
      background: rgba(0, 0, 0, 0.6);
      color: #fff;
      font-weight: 700;
    }
    .name {
      font-weight: 700;
      padding: 0 12px;
    }
    .muted {
      color: var(--text-secondary);
      font-size: 14px;
      padding: 0 12px;
    }
  `,
  changeDetection: ChangeDetectionStrategy.OnPush,
})
export class CommunityAlbumsTabComponent {
  readonly albums = input.required<CommunityPhotoAlbum[]>();
  readonly open = output<CommunityPhotoAlbum>();
  readonly locked = output<void>();
}
