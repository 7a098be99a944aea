import { CdkTrapFocus } from '@angular/cdk/a11y';
import { ChangeDetectionStrategy, Component, computed, effect, input, output, signal } from '@angular/core';
import { LIGHTBOX_STYLES } from './lightbox-styles';

/** One picture at a time over a dark backdrop; arrows (and the arrow keys) step without wrapping. */
@Component({
  selector: 'app-image-lightbox',
  imports: [CdkTrapFocus],
  host: { '(document:keydown)': 'key($event)' },
  template: `
    @if (images().length > 0) {
      <div class="backdrop" role="dialog" aria-modal="true" aria-label="Picture" cdkTrapFocus [cdkTrapFocusAutoCapture]="true" (click)="backdropClicked($event)">
        <button type="button" class="close" aria-label="Close" (click)="close.emit()">×</button>
        @if (index() > 0) {
          <button type="button" class="nav previous" aria-label="Previous picture" (click)="step(-1)">‹</button>
        }
        <img [src]="images()[index()]" alt="" />
        @if (index() < images().length - 1) {
          <button type="button" class="nav next" aria-label="Next picture" (click)="step(1)">›</button>
        }
        @if (images().length > 1) {
          <div class="counter" aria-live="polite">{{ index() + 1 }} / {{ images().length }}</div>
        }
      </div>
    }
  `,
  styles: `
    ${LIGHTBOX_STYLES}
    img {
      max-width: 90vw;
      max-height: 90vh;
      object-fit: contain;
    }
    .counter {
      position: absolute;
      bottom: 20px;
      color: #fff;
      font-size: 14px;
    }
  `,
  changeDetection: ChangeDetectionStrategy.OnPush,
})
export class ImageLightboxComponent {
  readonly images = input<readonly string[]>([]);
  readonly currentIndex = input(0);
  readonly close = output<void>();

  protected readonly index = signal(0);
  private readonly last = computed(() => Math.max(0, this.images().length - 1));

  constructor() {
    effect(() => this.index.set(Math.min(Math.max(0, this.currentIndex()), this.last())));
  }

  protected step(delta: number): void {
    this.index.set(Math.min(Math.max(0, this.index() + delta), this.last()));
  }

  protected key(event: KeyboardEvent): void {
    if (this.images().length === 0) return;
    if (event.key === 'Escape') this.close.emit();
    else if (event.key === 'ArrowLeft') this.step(-1);
    else if (event.key === 'ArrowRight') this.step(1);
  }

  /**
   * Only a click on the backdrop itself closes. (A template handler that evaluates to false
   * would cancel the click's default action, so radios and links inside would stop working.)
   */
  protected backdropClicked(event: MouseEvent): void {
    if (event.target === event.currentTarget) this.close.emit();
  }
}
