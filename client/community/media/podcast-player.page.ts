import { afterNextRender, ChangeDetectionStrategy, Component, computed, DestroyRef, ElementRef, inject, signal, viewChild } from '@angular/core';
import { takeUntilDestroyed } from '@angular/core/rxjs-interop';
import { ActivatedRoute, Router } from '@angular/router';
import { settle } from '../../core/api/request-state';
import { environment } from '../../core/environments/environment';
import { formatDuration } from '../shared/media-duration';
import { MediaLibraryApi } from './media-library.api';
import { MEDIA_PAGE_STYLES } from './media-page-styles';
import { PodcastEpisodeView } from './media-view-records';
import { episodeAudioSource, forwardTarget, percentOf, rewindTarget, seekTarget, VOLUME_STEP, volumeIcon, volumeValue } from './podcast-controls';

const ATTACH_AFTER_LOAD_MS = 300;
const ATTACH_AFTER_FIRST_RENDER_MS = 500;
const VOLUME_ICONS = { muted: '🔇', low: '🔉', high: '🔊' } as const;

type AudioListener = [event: keyof HTMLMediaElementEventMap, handler: () => void];

/** One podcast episode with its audio player. */
@Component({
  selector: 'app-podcast-player',
  template: `
    <section class="podcast-page">
      <button type="button" class="back" (click)="backToPodcasts()">← Back to Podcasts</button>

      @if (loading()) {
        <p class="state" aria-busy="true"><span class="spinner" aria-hidden="true"></span> Loading episode...</p>
      } @else if (error()) {
        <div class="state error" role="alert">
          <p>{{ error() }}</p>
          <button type="button" class="nw-button" (click)="backToPodcasts()">Back to Podcasts</button>
        </div>
      } @else if (episode(); as episode) {
        <article class="player nw-card">
          <div class="cover" [class.playing]="playing()">
            @if (cover(); as cover) {
              <img [src]="cover" alt="" />
            } @else {
              <span class="cover-placeholder" aria-hidden="true">🎙️</span>
            }
            @if (playing()) {
              <span class="now-playing" aria-label="Now playing"><span></span><span></span><span></span></span>
            }
          </div>
          <h1>{{ episode.title }}</h1>
          @if (episode.description) {
            <p class="description">{{ episode.description }}</p>
          }

          <audio #audio [attr.src]="source()" preload="auto" hidden></audio>

          <div
            class="bar"
            role="slider"
            tabindex="0"
            aria-label="Position"
            aria-valuemin="0"
            [attr.aria-valuemax]="durationValue()"
            [attr.aria-valuenow]="positionValue()"
            [attr.aria-valuetext]="time(position()) + ' of ' + time(duration())"
            (click)="seek($event)"
            (keydown.arrowleft)="rewind()"
            (keydown.arrowright)="forward()"
          >
            <span class="buffered" [style.width.%]="bufferedPercent()"></span>
            <span class="played" [style.width.%]="playedPercent()"></span>
            <span class="thumb" [style.left.%]="playedPercent()"></span>
          </div>
          <div class="times">
            <span class="current-time">{{ time(position()) }}</span>
            <span class="duration">{{ time(duration()) }}</span>
          </div>

          <div class="controls">
            <button type="button" class="control rewind" aria-label="Rewind 15 seconds" (click)="rewind()">↺ 15</button>
            <button type="button" class="control play" [attr.aria-label]="playing() ? 'Pause' : 'Play'" (click)="togglePlay()">{{ playing() ? '❚❚' : '▶' }}</button>
            <button type="button" class="control forward" aria-label="Forward 15 seconds" (click)="forward()">15 ↻</button>
          </div>
          <div class="volume">
            <button type="button" class="control mute" [attr.aria-label]="muted() ? 'Unmute' : 'Mute'" [attr.data-icon]="icon()" (click)="toggleMute()">
              {{ volumeIcons[icon()] }}
            </button>
            <input type="range" aria-label="Volume" min="0" max="1" [step]="volumeStep" [value]="volume()" (input)="setVolume($event)" />
          </div>
        </article>
      }
    </section>
  `,
  styles: `
    .podcast-page {
      max-width: 720px;
      margin: 0 auto;
      padding: 16px 16px 40px;
    }
    ${MEDIA_PAGE_STYLES}
    .player {
      margin-top: 12px;
      display: flex;
      flex-direction: column;
      align-items: center;
      gap: 12px;
      padding: 28px 24px;
    }
    .cover {
      position: relative;
      width: 240px;
      height: 240px;
      border-radius: 16px;
      overflow: hidden;
      background: linear-gradient(135deg, #5865f2 0%, #3a45c3 100%);
      display: flex;
      align-items: center;
      justify-content: center;
      box-shadow: 0 8px 24px rgba(0, 0, 0, 0.25);
    }
    .cover img {
      width: 100%;
      height: 100%;
      object-fit: cover;
    }
    .cover-placeholder {
      font-size: 72px;
    }
    .now-playing {
      position: absolute;
      right: 10px;
      bottom: 10px;
      display: flex;
      align-items: flex-end;
      gap: 3px;
      height: 20px;
      padding: 4px 6px;
      border-radius: 6px;
      background: rgba(0, 0, 0, 0.6);
    }
    .now-playing span {
      width: 4px;
      background: #fff;
      animation: bounce 900ms ease-in-out infinite;
    }
    .now-playing span:nth-child(2) {
      animation-delay: 150ms;
    }
    .now-playing span:nth-child(3) {
      animation-delay: 300ms;
    }
    @keyframes bounce {
      0%,
      100% {
        height: 4px;
      }
      50% {
        height: 14px;
      }
    }
    h1 {
      margin: 8px 0 0;
      font-size: 22px;
      text-align: center;
    }
    .description {
      margin: 0;
      color: var(--text-secondary);
      text-align: center;
      white-space: pre-wrap;
      overflow-wrap: anywhere;
    }
    .bar {
      position: relative;
      width: 100%;
      height: 8px;
      border-radius: 4px;
      background: var(--bg-input);
      cursor: pointer;
      margin-top: 8px;
    }
    .buffered,
    .played {
      position: absolute;
      left: 0;
      top: 0;
      bottom: 0;
      border-radius: 4px;
    }
    .buffered {
      background: rgba(88, 101, 242, 0.3);
    }
    .played {
      background: #5865f2;
    }
    .thumb {
      position: absolute;
      top: 50%;
      width: 14px;
      height: 14px;
      margin-left: -7px;
      border-radius: 50%;
      background: #fff;
      border: 2px solid #5865f2;
      transform: translateY(-50%);
    }
    .times {
      width: 100%;
      display: flex;
      justify-content: space-between;
      color: var(--text-secondary);
      font-size: 13px;
    }
    .controls,
    .volume {
      display: flex;
      align-items: center;
      gap: 16px;
    }
    .control {
      border: none;
      background: var(--bg-input);
      color: var(--text-primary);
      border-radius: 999px;
      min-width: 48px;
      height: 48px;
      padding: 0 14px;
      cursor: pointer;
      font-size: 15px;
    }
    .control.play {
      width: 64px;
      height: 64px;
      background: #5865f2;
      color: #fff;
      font-size: 20px;
    }
    .volume input {
      width: 160px;
      accent-color: #5865f2;
    }
  `,
  changeDetection: ChangeDetectionStrategy.OnPush,
})
export class PodcastPlayerPage {
  private readonly media = inject(MediaLibraryApi);
  private readonly router = inject(Router);
  private readonly audioRef = viewChild<ElementRef<HTMLAudioElement>>('audio');

  protected readonly communityId = signal('');
  protected readonly episode = signal<PodcastEpisodeView | null>(null);
  protected readonly loading = signal(true);
  protected readonly error = signal('');
  protected readonly playing = signal(false);
  protected readonly position = signal(0);
  protected readonly duration = signal(0);
  protected readonly bufferedEnd = signal(0);
  protected readonly volume = signal(1);
  protected readonly muted = signal(false);
  protected readonly source = computed(() => {
    const episode = this.episode();
    return episode ? episodeAudioSource(episode, environment.videoStreamBase) : null;
  });
  protected readonly cover = computed(() => this.episode()?.coverImageUrl || this.episode()?.categoryCoverImageUrl || null);
  protected readonly playedPercent = computed(() => percentOf(this.position(), this.duration()));
  protected readonly bufferedPercent = computed(() => percentOf(this.bufferedEnd(), this.duration()));
  protected readonly positionValue = computed(() => Math.floor(Number.isFinite(this.position()) ? this.position() : 0));
  protected readonly durationValue = computed(() => Math.floor(Number.isFinite(this.duration()) ? this.duration() : 0));
  protected readonly icon = computed(() => volumeIcon(this.volume(), this.muted()));
  protected readonly volumeIcons = VOLUME_ICONS;
  protected readonly volumeStep = VOLUME_STEP;
  protected readonly time = formatDuration;

  private attached: HTMLAudioElement | null = null;
  private listeners: AudioListener[] = [];
  private attachTimer: ReturnType<typeof setTimeout> | undefined;
  private firstRenderTimer: ReturnType<typeof setTimeout> | undefined;
  /** Bumped per load: answers for an episode no longer in the address are dropped. */
  private loadGeneration = 0;

  constructor() {
    inject(ActivatedRoute)
      .paramMap.pipe(takeUntilDestroyed())
      .subscribe((params) => {
        const communityId = params.get('id');
        const episodeId = params.get('episodeId');
        if (communityId && episodeId) void this.load(communityId, episodeId);
      });
    afterNextRender(() => {
      this.firstRenderTimer = setTimeout(() => this.attach(), ATTACH_AFTER_FIRST_RENDER_MS);
    });
    inject(DestroyRef).onDestroy(() => {
      clearTimeout(this.attachTimer);
      clearTimeout(this.firstRenderTimer);
      this.detach();
    });
  }

  private async load(communityId: string, episodeId: string): Promise<void> {
    const generation = ++this.loadGeneration;
    clearTimeout(this.attachTimer);
    this.detach();
    this.communityId.set(communityId);
    this.loading.set(true);
    this.error.set('');
    this.episode.set(null);
    this.playing.set(false);
    this.position.set(0);
    this.duration.set(0);
    this.bufferedEnd.set(0);
    const outcome = await settle(this.media.getPodcastEpisodeView(communityId, episodeId), (answer) => answer.episode ?? null, {
      fallback: 'Episode not found',
      errorFallback: 'Failed to load episode',
    });
    if (generation !== this.loadGeneration) return;
    const refused = !outcome.ok && (outcome.status === 403 || outcome.status === 400 || (outcome.kind === 'refused' && outcome.message.includes('Upgrade')));
    if (refused) {
      void this.router.navigate(['/app/community', communityId, 'upgrade'], { replaceUrl: true });
      return;
    }
    this.loading.set(false);
    if (!outcome.ok) {
      this.error.set(outcome.kind === 'refused' ? outcome.message : 'Failed to load episode');
      return;
    }
    if (!outcome.value) {
      this.error.set('Episode not found');
      return;
    }
    this.episode.set(outcome.value);
    this.attachTimer = setTimeout(() => this.attach(), ATTACH_AFTER_LOAD_MS);
  }

  /** Listens to the audio element on screen; a second call for the same element changes nothing. */
  private attach(): void {
    const audio = this.audioRef()?.nativeElement;
    if (!audio || audio === this.attached) return;
    this.detach();
    const readDuration = () => this.duration.set(Number.isFinite(audio.duration) ? audio.duration : 0);
    this.listeners = [
      [
        'timeupdate',
        () => {
          this.position.set(audio.currentTime);
          readDuration();
          const buffered = audio.buffered;
          this.bufferedEnd.set(buffered && buffered.length > 0 ? buffered.end(buffered.length - 1) : 0);
        },
      ],
      ['loadedmetadata', readDuration],
      ['play', () => this.playing.set(true)],
      ['pause', () => this.playing.set(false)],
      ['ended', () => this.playing.set(false)],
    ];
    for (const [event, handler] of this.listeners) audio.addEventListener(event, handler);
    this.attached = audio;
    audio.volume = this.volume();
    audio.muted = this.muted();
    readDuration();
    // Playback may have started before the listeners were on (a quick Play after the page showed).
    this.playing.set(!audio.paused && !audio.ended);
    this.position.set(audio.currentTime);
  }

  private detach(): void {
    const audio = this.attached;
    if (audio) for (const [event, handler] of this.listeners) audio.removeEventListener(event, handler);
    this.attached = null;
    this.listeners = [];
  }

  protected backToPodcasts(): void {
    void this.router.navigate(['/app/community', this.communityId()], { queryParams: { tab: 'podcasts' } });
  }

  protected seek(event: MouseEvent): void {
    const bar = event.currentTarget as HTMLElement;
    const rect = bar.getBoundingClientRect();
    const target = seekTarget(rect.width > 0 ? (event.clientX - rect.left) / rect.width : 0, this.duration());
    if (target !== null) this.moveTo(target);
  }

  protected rewind(): void {
    this.moveTo(rewindTarget(this.currentPosition()));
  }

  protected forward(): void {
    this.moveTo(forwardTarget(this.currentPosition(), this.duration()));
  }

  protected togglePlay(): void {
    const audio = this.audioRef()?.nativeElement;
    if (!audio) return;
    if (audio.paused) {
      void audio.play()?.catch((error: unknown) => console.warn('Playback did not start', error));
    } else {
      audio.pause();
    }
  }

  protected toggleMute(): void {
    this.muted.update((muted) => !muted);
    const audio = this.audioRef()?.nativeElement;
    if (audio) audio.muted = this.muted();
  }

  protected setVolume(event: Event): void {
    const volume = volumeValue(Number((event.target as HTMLInputElement).value));
    this.volume.set(volume);
    const audio = this.audioRef()?.nativeElement;
    if (audio) audio.volume = volume;
  }

  private currentPosition(): number {
    const audio = this.audioRef()?.nativeElement;
    return audio && Number.isFinite(audio.currentTime) ? audio.currentTime : this.position();
  }

  private moveTo(seconds: number): void {
    const audio = this.audioRef()?.nativeElement;
    if (!audio) return;
    audio.currentTime = seconds;
    this.position.set(seconds);
  }
}
