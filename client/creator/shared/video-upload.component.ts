import { ChangeDetectionStrategy, Component, computed, input, output, viewChild, ElementRef } from '@angular/core';
import { MuxPlayerComponent } from '../../community/shared/mux-player.component';
import { formatDuration } from '../../community/shared/media-duration';
import { VideoState, VideoUploadFlow } from './video-upload-flow';

type Shown = 'choose' | 'uploading' | 'interrupted' | 'processing' | 'ready' | 'failed';

/** A record's video: the drop zone, the upload's progress, processing, the player, or the failure. */
@Component({
  selector: 'app-video-upload',
  imports: [MuxPlayerComponent],
  template: `
    @switch (shown()) {
      @case ('choose') {
        <label class="nw-drop-zone" (dragover)="$event.preventDefault()" (drop)="dropped($event)">
          <input #chooser type="file" accept="video/*" aria-label="Choose a video file" (change)="chosen($event)" />
          <span class="icon" aria-hidden="true">🎬</span>
          <strong>Drop a video file or click to upload</strong>
          <small>MP4, MOV, MKV, or WebM</small>
        </label>
      }
      @case ('uploading') {
        <div class="panel" role="status">
          <div class="bar" aria-hidden="true"><span [style.width.%]="flow().progress()"></span></div>
          <p>Uploading... {{ flow().progress() }}%</p>
          <button type="button" class="nw-button" (click)="reset()">{{ cancelLabel() }}</button>
        </div>
      }
      @case ('interrupted') {
        <div class="panel">
          <strong>Upload was interrupted</strong>
          <p>The previous upload didn't complete</p>
          <button type="button" class="nw-button" (click)="reset()">Restart Upload</button>
        </div>
      }
      @case ('processing') {
        <div class="panel" role="status">
          <span class="spinner" aria-hidden="true"></span>
          <strong>Processing video...</strong>
          <p>This may take a few minutes</p>
          <button type="button" class="nw-button" (click)="reset()">Cancel &amp; Re-upload</button>
        </div>
      }
      @case ('ready') {
        <div class="ready">
          <app-mux-player [playbackId]="flow().playbackId()!" />
          <div class="ready-row">
            <span>Duration: {{ durationText() }}</span>
            <button type="button" class="nw-button" (click)="reset()">Replace Video</button>
          </div>
        </div>
      }
      @case ('failed') {
        <div class="panel failed" role="alert">
          <strong>Video processing failed</strong>
          <button type="button" class="nw-button" (click)="reset()">Try Again</button>
        </div>
      }
    }
  `,
  styles: `
    .icon {
      font-size: 28px;
    }
    .panel {
      display: flex;
      flex-direction: column;
      align-items: center;
      gap: 8px;
      padding: 24px 16px;
      border-radius: 12px;
      border: 1px solid var(--border-color);
      background: var(--bg-input);
      text-align: center;
    }
    .panel p {
      margin: 0;
      color: var(--text-secondary);
    }
    .panel.failed strong {
      color: var(--error-text);
    }
    .bar {
      width: 100%;
      max-width: 420px;
      height: 8px;
      border-radius: 4px;
      background: var(--bg-elevated);
      overflow: hidden;
    }
    .bar span {
      display: block;
      height: 100%;
      background: var(--accent-blue);
      transition: width 0.2s ease;
    }
    .ready {
      display: flex;
      flex-direction: column;
      gap: 8px;
    }
    .ready-row {
      display: flex;
      align-items: center;
      justify-content: space-between;
      color: var(--text-secondary);
    }
  `,
  changeDetection: ChangeDetectionStrategy.OnPush,
})
export class VideoUploadComponent {
  readonly flow = input.required<VideoUploadFlow>();
  readonly recordHasId = input(false);
  /** The running upload's button; some pages call it plainly "Cancel". */
  readonly cancelLabel = input('Cancel Upload');
  /** A file the user chose or dropped; the host decides whether and how it uploads. */
  readonly fileChosen = output<File>();

  private readonly chooser = viewChild<ElementRef<HTMLInputElement>>('chooser');

  protected readonly shown = computed<Shown>(() => {
    const flow = this.flow();
    if (flow.uploading()) return 'uploading';
    switch (flow.status()) {
      case VideoState.AwaitingUpload:
        return 'interrupted';
      case VideoState.Processing:
        return 'processing';
      case VideoState.Ready:
        return flow.playbackId() ? 'ready' : 'processing';
      case VideoState.Failed:
        return 'failed';
      default:
        return 'choose';
    }
  });

  protected readonly durationText = computed(() => formatDuration(Math.round(this.flow().duration() ?? 0)));

  protected chosen(event: Event): void {
    const input = event.target as HTMLInputElement;
    const file = input.files?.[0];
    // The same file may be chosen again after a refusal.
    input.value = '';
    if (file) this.fileChosen.emit(file);
  }

  protected dropped(event: DragEvent): void {
    event.preventDefault();
    const file = event.dataTransfer?.files?.[0];
    if (file) this.fileChosen.emit(file);
  }

  protected reset(): void {
    this.flow().reset(this.recordHasId());
    const chooser = this.chooser()?.nativeElement;
    if (chooser) chooser.value = '';
  }
}
