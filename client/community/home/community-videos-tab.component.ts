import { ChangeDetectionStrategy, Component, inject, input, output } from '@angular/core';
import { RouterLink } from '@angular/router';
import { CategoryVideo } from '../media/media-library-records';
import { formatDuration } from '../shared/media-duration';
import { CommunityMediaState } from './community-media-state';
import { CommunityHome, CommunityVideoCategory } from './community-home-records';

/** Grey tiles drawn for a category that could not be loaded. */
const MAX_PLACEHOLDERS = 6;

/**
 * The video library of a community home, one section per category, over the page's
 * `CommunityMediaState` (the page calls `openVideos` when the tab activates). A locked category
 * is reported through `locked`.
 */
@Component({
  selector: 'app-community-videos-tab',
  imports: [RouterLink],
  template: `
    @for (category of home().videoCategories; track category.id) {
      <section class="category">
        <h3>{{ category.name }}</h3>
        @if (category.description) {
          <p class="description">{{ category.description }}</p>
        }
        @if (category.isLocked) {
          <button type="button" class="locked nw-card" (click)="locked.emit()">
            <span class="lock" aria-hidden="true">🔒</span>&ngsp;<span class="unlock">Upgrade to Unlock</span>&ngsp;<span class="muted">{{ videoCount(category) }}</span>
          </button>
        } @else if (media.loadingVideoCategories().has(category.id)) {
          <div class="loading" aria-busy="true">
            <span class="spinner" aria-hidden="true"></span><span class="visually-hidden">Loading videos...</span>
          </div>
        } @else if (media.videoCategories()[category.id]; as loaded) {
          @if (loaded.videos.length > 0) {
            <ul class="grid">
              @for (video of loaded.videos; track video.id) {
                <li>
                  <a class="video" [routerLink]="['/app/community', home().id, 'videos', video.id]">
                    <span class="thumb">
                      @if (video.thumbnailUrl) {
                        <img [src]="video.thumbnailUrl" alt="" loading="lazy" />
                      } @else {
                        <span class="icon" aria-hidden="true">▶</span>
                      }
                      @if (hasDuration(video)) {
                        <span class="duration">{{ duration(video) }}</span>
                      }
                    </span>&ngsp;<span class="title">{{ video.title }}</span>
                  </a>
                </li>
              }
            </ul>
          } @else {
            <p class="empty">No videos in this category yet.</p>
          }
        } @else {
          <div class="grid" aria-hidden="true">
            @for (tile of placeholders(category); track $index) {
              <span class="placeholder"></span>
            }
          </div>
        }
      </section>
    }
  `,
  styles: `
    :host {
      display: flex;
      flex-direction: column;
      gap: 28px;
    }
    h3 {
      margin: 0 0 4px;
      font-size: 18px;
    }
    .description,
    .muted,
    .empty {
      margin: 0 0 12px;
      color: var(--text-secondary);
      font-size: 14px;
    }
    .grid {
      list-style: none;
      margin: 12px 0 0;
      padding: 0;
      display: grid;
      grid-template-columns: repeat(auto-fill, minmax(200px, 1fr));
      gap: 16px;
    }
    .video {
      display: flex;
      flex-direction: column;
      gap: 8px;
      color: var(--text-primary);
    }
    .thumb,
    .placeholder {
      position: relative;
      display: flex;
      align-items: center;
      justify-content: center;
      aspect-ratio: 16 / 9;
      border-radius: 10px;
      overflow: hidden;
      background: var(--bg-input);
    }
    .thumb img {
      width: 100%;
      height: 100%;
      object-fit: cover;
    }
    .icon {
      font-size: 28px;
      color: var(--text-secondary);
    }
    .duration {
      position: absolute;
      right: 6px;
      bottom: 6px;
      padding: 1px 6px;
      border-radius: 4px;
      background: #111;
      color: #fff;
      font-size: 12px;
      font-variant-numeric: tabular-nums;
    }
    .title {
      font-weight: 600;
    }
    .locked {
      display: flex;
      flex-direction: column;
      align-items: center;
      gap: 6px;
      width: 100%;
      margin-top: 12px;
      padding: 28px 16px;
      cursor: pointer;
      font: inherit;
      color: var(--text-primary);
    }
    .locked:hover {
      background: var(--bg-hover);
    }
    .lock {
      font-size: 26px;
    }
    .unlock {
      font-weight: 700;
    }
    .locked .muted {
      margin: 0;
    }
    .loading {
      padding: 24px 0;
      color: var(--text-secondary);
    }
  `,
  changeDetection: ChangeDetectionStrategy.OnPush,
})
export class CommunityVideosTabComponent {
  protected readonly media = inject(CommunityMediaState);
  readonly home = input.required<CommunityHome>();
  readonly locked = output<void>();

  protected videoCount(category: CommunityVideoCategory): string {
    return `${category.videoCount} ${category.videoCount === 1 ? 'video' : 'videos'}`;
  }

  protected hasDuration(video: CategoryVideo): boolean {
    return typeof video.videoDuration === 'number' && video.videoDuration > 0;
  }

  protected duration(video: CategoryVideo): string {
    return formatDuration(video.videoDuration);
  }

  protected placeholders(category: CommunityVideoCategory): number[] {
    return Array.from({ length: Math.max(0, Math.min(category.videoCount ?? 0, MAX_PLACEHOLDERS)) }, (_, index) => index);
  }
}
