import { ChangeDetectionStrategy, Component, CUSTOM_ELEMENTS_SCHEMA, computed, inject, input, OnInit, output, signal } from '@angular/core';
import { environment } from '../../core/environments/environment';
import { MUX_PLAYER_LOADER } from './mux-player-loader';
import { videoSource } from './video-source';

/** The accent of the player's controls. */
export const PLAYER_ACCENT = '#5865f2';

/** Where the player is: seconds as the element reports them, fractions kept; duration NaN until known. */
export interface PlayerTime {
  readonly position: number;
  readonly duration: number;
}

/**
 * The client's one video player: the video service's player element, on demand, with its viewer
 * analytics and cookies off. Holds a 16:9 frame while the player loads so nothing below it moves.
 */
@Component({
  selector: 'app-mux-player',
  schemas: [CUSTOM_ELEMENTS_SCHEMA],
  template: `
    <div class="frame">
      @switch (state()) {
        @case ('ready') {
          <mux-player
            [attr.playback-id]="source().kind === 'playback-id' ? playbackId() : null"
            [attr.src]="source().kind === 'stream' ? streamAddress() : null"
            [attr.accent-color]="accent"
            [attr.title]="title() || null"
            [attr.autoplay]="startedByClick ? '' : null"
            stream-type="on-demand"
            disable-tracking
            disable-cookies
            (timeupdate)="reportTime($event)"
          ></mux-player>
        }
        @case ('failed') {
          <div class="notice" role="alert">
            <p>The video player could not be loaded.</p>
            <button type="button" class="nw-button small" (click)="load()">Try Again</button>
          </div>
        }
        @case ('idle') {
          <button type="button" class="start" [attr.aria-label]="title() ? 'Play video: ' + title() : 'Play video'" (click)="$event.stopPropagation(); start()">
            <span class="play" aria-hidden="true">▶</span>
          </button>
        }
        @default {
          <div class="notice" aria-busy="true"><span class="spinner" aria-hidden="true"></span><span class="visually-hidden">Loading video...</span></div>
        }
      }
    </div>
  `,
  styles: `
    :host {
      display: block;
    }
    .frame {
      position: relative;
      aspect-ratio: 16 / 9;
      width: 100%;
      background: #000;
      border-radius: 10px;
      overflow: hidden;
    }
    mux-player {
      display: block;
      width: 100%;
      height: 100%;
      --media-object-fit: contain;
    }
    .notice {
      position: absolute;
      inset: 0;
      display: flex;
      flex-direction: column;
      align-items: center;
      justify-content: center;
      gap: 10px;
      color: #f2f3f5;
    }
    .notice p {
      margin: 0;
    }
    .start {
      position: absolute;
      inset: 0;
      width: 100%;
      border: none;
      background: radial-gradient(circle at center, #2b2d31 0%, #000 100%);
      cursor: pointer;
    }
    .play {
      display: inline-flex;
      align-items: center;
      justify-content: center;
      width: 64px;
      height: 64px;
      border-radius: 50%;
      background: #5865f2;
      color: #fff;
      font-size: 26px;
      padding-left: 4px;
    }
    .start:focus-visible .play {
      outline: 3px solid #fff;
      outline-offset: 3px;
    }
  `,
  changeDetection: ChangeDetectionStrategy.OnPush,
})
export class MuxPlayerComponent implements OnInit {
  readonly playbackId = input.required<string>();
  readonly title = input<string>('');
  /**
   * Show a play button and fetch the player only when it is pressed: in a feed, several players
   * starting at once would stall scrolling.
   */
  readonly startOnClick = input(false);

  /** Every time update of the element, with its position and duration. */
  readonly timeUpdate = output<PlayerTime>();

  private readonly loadPlayer = inject(MUX_PLAYER_LOADER);
  protected readonly accent = PLAYER_ACCENT;
  protected readonly state = signal<'idle' | 'loading' | 'ready' | 'failed'>('loading');
  protected startedByClick = false;
  protected readonly source = computed(() => videoSource(this.playbackId(), environment.videoStreamBase));
  protected readonly streamAddress = computed(() => {
    const source = this.source();
    return source.kind === 'stream' ? source.src : null;
  });

  ngOnInit(): void {
    if (this.startOnClick()) this.state.set('idle');
    else this.load();
  }

  protected reportTime(event: Event): void {
    const element = event.target as Partial<Pick<HTMLMediaElement, 'currentTime' | 'duration'>> | null;
    this.timeUpdate.emit({ position: Number(element?.currentTime), duration: Number(element?.duration) });
  }

  protected start(): void {
    this.startedByClick = true;
    this.load();
  }

  protected load(): void {
    this.state.set('loading');
    this.loadPlayer().then(
      () => this.state.set('ready'),
      () => this.state.set('failed'),
    );
  }
}
