import { ChangeDetectionStrategy, Component, computed, inject, input, output } from '@angular/core';
import { RouterLink } from '@angular/router';
import { formatDuration } from '../shared/media-duration';
import { CommunityMediaState } from './community-media-state';
import { CommunityHome, CommunityPodcastCategory } from './community-home-records';

/** Grey rows drawn for a show that could not be loaded. */
const MAX_PLACEHOLDERS = 4;

export function episodeCountLabel(count: number): string {
  return `${count} ${count === 1 ? 'episode' : 'episodes'}`;
}

/**
 * The podcast shows of a community home over the page's `CommunityMediaState` (the page calls
 * `openPodcasts` when the tab activates): the catalogue, one show's episodes, and the member's
 * private feed of that show. A locked show is reported through `locked`.
 */
@Component({
  selector: 'app-community-podcasts-tab',
  imports: [RouterLink],
  template: `
    @let shows = home().podcastCategories;
    @if (media.selectedShow(); as show) {
      @if (shows.length > 1) {
        <button type="button" class="back nw-button small" (click)="media.showCatalogue()"><span aria-hidden="true">←</span> All Podcasts </button>
      }
      <header class="show">
        <span class="cover large">
          @if (show.coverImageUrl) {
            <img [src]="show.coverImageUrl" alt="" />
          } @else {
            <span aria-hidden="true">🎙️</span>
          }
        </span>
        <div class="text">
          <h3>{{ show.name }}</h3>
          @if (show.description) {
            <p class="description">{{ show.description }}</p>
          }
          <span class="muted">{{ episodeCount(show.episodeCount) }}</span>
        </div>
      </header>

      @if (media.selectedFeed(); as feed) {
        <section class="feed nw-card" aria-labelledby="podcast-feed-title">
          <h4 id="podcast-feed-title">Listen in your favorite app</h4>
          <div class="feed-actions">
            @if (media.offersAppLink(feed.applePodcastUrl)) {
              <button type="button" class="nw-button small" (click)="media.openAppLink(feed.applePodcastUrl)">Apple Podcasts</button>
            }
            @if (media.offersAppLink(feed.overcastUrl)) {
              <button type="button" class="nw-button small" (click)="media.openAppLink(feed.overcastUrl)">Overcast</button>
            }
            <button type="button" class="nw-button small copy" (click)="media.copyFeedUrl(feed)">{{ media.copied() ? 'Copied!' : 'Copy RSS' }}</button>
            <span class="visually-hidden" aria-live="polite">{{ media.copied() ? 'Feed address copied' : '' }}</span>
          </div>
          <p class="hint">Use "Copy RSS" to add this podcast to any other app like Pocket Casts, Castro, or Spotify.</p>
          <button type="button" class="regenerate" [disabled]="media.regenerating()" (click)="media.regenerateFeed()"> Regenerate feed URL </button>
        </section>
      }

      @if (show.isLocked) {
        <button type="button" class="locked nw-card" (click)="locked.emit()">
          <span class="lock" aria-hidden="true">🔒</span>&ngsp;<span class="unlock">Upgrade to Unlock</span>&ngsp;<span class="muted">{{ episodeCount(show.episodeCount) }}</span>
        </button>
      } @else if (media.loadingPodcastShows().has(show.id)) {
        <div class="loading" aria-busy="true">
          <span class="spinner" aria-hidden="true"></span><span class="visually-hidden">Loading episodes...</span>
        </div>
      } @else if (media.podcastShows()[show.id]; as loaded) {
        @if (loaded.episodes.length > 0) {
          <ol class="episodes">
            @for (episode of loaded.episodes; track episode.id; let index = $index) {
              <li>
                <a class="episode nw-card" [routerLink]="['/app/community', home().id, 'podcasts', episode.id]">
                  <span class="number">{{ index + 1 }}</span>&ngsp;
                  <span class="cover">
                    @if (episode.coverImageUrl || loaded.coverImageUrl || show.coverImageUrl; as cover) {
                      <img [src]="cover" alt="" loading="lazy" />
                    } @else {
                      <span aria-hidden="true">🎧</span>
                    }
                  </span>
                  <span class="text">
                    <span class="title">{{ episode.title }}</span>
                    @if (episode.description) {
                      &ngsp;<span class="description">{{ episode.description }}</span>
                    }
                  </span>&ngsp;<span class="duration">{{ duration(episode.audioDuration) }}</span>
                </a>
              </li>
            }
          </ol>
        } @else {
          <p class="empty">No episodes in this podcast yet.</p>
        }
      } @else {
        <div class="episodes" aria-hidden="true">
          @for (row of placeholders(show); track $index) {
            <span class="placeholder"></span>
          }
        </div>
      }
    } @else {
      <ul class="catalogue">
        @for (entry of shows; track entry.id) {
          <li>
            <button type="button" class="show-card nw-card" (click)="choose(entry)">
              <span class="cover wide">
                @if (entry.coverImageUrl) {
                  <img [src]="entry.coverImageUrl" alt="" loading="lazy" />
                } @else {
                  <span aria-hidden="true">🎙️</span>
                }
                @if (entry.isLocked) {
                  <span class="lock-mark"><span aria-hidden="true">🔒</span><span class="visually-hidden">Locked</span></span>
                }
              </span>
              <span class="name">{{ entry.name }}</span>
              @if (entry.description) {
                &ngsp;<span class="description">{{ entry.description }}</span>
              }
              &ngsp;<span class="muted"> {{ episodeCount(entry.episodeCount) }} </span>
            </button>
          </li>
        }
      </ul>
    }
  `,
  styles: `
    :host {
      display: flex;
      flex-direction: column;
      gap: 16px;
    }
    .back {
      align-self: flex-start;
    }
    .show {
      display: flex;
      gap: 16px;
      align-items: center;
    }
    h3 {
      margin: 0 0 4px;
      font-size: 20px;
    }
    h4 {
      margin: 0 0 10px;
      font-size: 15px;
    }
    .text {
      display: flex;
      flex-direction: column;
      gap: 3px;
      min-width: 0;
      flex: 1;
    }
    .description,
    .muted,
    .empty,
    .hint {
      margin: 0;
      color: var(--text-secondary);
      font-size: 14px;
    }
    .cover {
      display: flex;
      flex: none;
      align-items: center;
      justify-content: center;
      width: 48px;
      height: 48px;
      border-radius: 8px;
      overflow: hidden;
      background: var(--bg-input);
      font-size: 22px;
    }
    .cover.large {
      width: 96px;
      height: 96px;
      font-size: 40px;
    }
    .cover.wide {
      position: relative;
      width: 100%;
      height: auto;
      aspect-ratio: 1;
      font-size: 44px;
    }
    .cover img {
      width: 100%;
      height: 100%;
      object-fit: cover;
    }
    .feed {
      padding: 16px;
      text-align: left;
    }
    .feed-actions {
      display: flex;
      flex-wrap: wrap;
      gap: 8px;
      margin-bottom: 10px;
    }
    .copy {
      min-width: 96px;
    }
    .regenerate {
      margin-top: 10px;
      padding: 0;
      border: none;
      background: none;
      color: var(--link-blue);
      font: inherit;
      font-size: 13px;
      text-decoration: underline;
      cursor: pointer;
    }
    .regenerate:disabled {
      opacity: 0.7;
      cursor: default;
    }
    .episodes,
    .catalogue {
      list-style: none;
      margin: 0;
      padding: 0;
      display: flex;
      flex-direction: column;
      gap: 8px;
    }
    .episode {
      display: flex;
      align-items: center;
      gap: 12px;
      padding: 10px 14px;
      text-align: left;
      color: var(--text-primary);
    }
    .episode:hover,
    .show-card:hover,
    .locked:hover {
      background: var(--bg-hover);
      text-decoration: none;
    }
    .number {
      width: 24px;
      text-align: center;
      color: var(--text-secondary);
    }
    .title,
    .name {
      font-weight: 700;
    }
    .duration {
      color: var(--text-secondary);
      font-size: 13px;
      font-variant-numeric: tabular-nums;
    }
    .placeholder {
      height: 68px;
      border-radius: 12px;
      background: var(--bg-input);
    }
    .catalogue {
      display: grid;
      grid-template-columns: repeat(auto-fill, minmax(200px, 1fr));
      gap: 16px;
    }
    .show-card {
      display: flex;
      flex-direction: column;
      gap: 6px;
      width: 100%;
      height: 100%;
      padding: 0 0 12px;
      overflow: hidden;
      text-align: left;
      font: inherit;
      color: var(--text-primary);
      cursor: pointer;
    }
    .show-card > :not(.cover) {
      padding: 0 12px;
    }
    .lock-mark {
      position: absolute;
      top: 8px;
      right: 8px;
      padding: 2px 6px;
      border-radius: 6px;
      background: var(--bg-elevated);
      font-size: 14px;
    }
    .locked {
      display: flex;
      flex-direction: column;
      align-items: center;
      gap: 6px;
      width: 100%;
      padding: 28px 16px;
      font: inherit;
      color: var(--text-primary);
      cursor: pointer;
    }
    .lock {
      font-size: 26px;
    }
    .unlock {
      font-weight: 700;
    }
    .loading {
      padding: 24px 0;
      color: var(--text-secondary);
    }
  `,
  changeDetection: ChangeDetectionStrategy.OnPush,
})
export class CommunityPodcastsTabComponent {
  protected readonly media = inject(CommunityMediaState);
  readonly home = input.required<CommunityHome>();
  readonly locked = output<void>();

  protected readonly episodeCount = episodeCountLabel;

  protected choose(show: CommunityPodcastCategory): void {
    if (show.isLocked) this.locked.emit();
    else this.media.selectShow(show);
  }

  protected duration(seconds: number | null | undefined): string {
    return formatDuration(seconds);
  }

  protected placeholders(show: CommunityPodcastCategory): number[] {
    return Array.from({ length: Math.max(0, Math.min(show.episodeCount ?? 0, MAX_PLACEHOLDERS)) }, (_, index) => index);
  }
}
