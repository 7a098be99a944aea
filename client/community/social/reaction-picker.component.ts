import { ChangeDetectionStrategy, Component, computed, DestroyRef, ElementRef, inject, input, output, signal } from '@angular/core';
import { DEFAULT_REACTION, REACTION_KINDS, ReactionCount, reactionKind } from './reactions';

export const OPEN_AFTER_HOVER_MS = 200;
export const CLOSE_AFTER_LEAVE_MS = 150;
export const OPEN_AFTER_TOUCH_MS = 500;

/**
 * The reaction button: a click likes or takes the reaction back; resting on it (or holding a
 * touch) opens the row of six reactions.
 */
@Component({
  selector: 'app-reaction-picker',
  host: { '(document:click)': 'closeOnOutsideClick($event)', '(document:keydown.escape)': 'close()' },
  template: `
    <div class="picker" [class.compact]="compact()">
      @if (open()) {
        <div class="row" role="group" aria-label="Reactions" (mouseenter)="cancelClose()" (mouseleave)="close()">
          @for (kind of kinds; track kind.key) {
            <button type="button" class="option" [class.current]="kind.key === myReaction()" [title]="kind.label" [attr.aria-label]="kind.label" [attr.aria-pressed]="kind.key === myReaction()" (click)="choose(kind.key)">
              {{ kind.icon }}
            </button>
          }
        </div>
      }
      <button
        type="button"
        class="main"
        [class.reacted]="reacted()"
        [disabled]="disabled()"
        [attr.aria-pressed]="reacted()"
        (click)="click()"
        (mouseenter)="scheduleOpen()"
        (mouseleave)="scheduleClose()"
        (touchstart)="touchStart()"
        (touchend)="touchEnd()"
        (touchcancel)="touchEnd()"
      >
        @if (current(); as kind) {
          <span class="icon" aria-hidden="true">{{ kind.icon }}</span>
          <span class="label">{{ kind.label }}</span>
        } @else {
          <svg class="icon" viewBox="0 0 24 24" width="18" height="18" aria-hidden="true">
            <path fill="none" stroke="currentColor" stroke-width="2" d="M12 20s-7-4.4-7-10a4 4 0 0 1 7-2.6A4 4 0 0 1 19 10c0 5.6-7 10-7 10z" />
          </svg>
          <span class="label">Like</span>
        }
      </button>
    </div>
  `,
  styles: `
    .picker {
      position: relative;
      display: inline-block;
    }
    .main {
      display: inline-flex;
      align-items: center;
      gap: 6px;
      padding: 6px 12px;
      border: none;
      border-radius: 8px;
      background: transparent;
      color: var(--text-secondary);
      font-weight: 600;
      cursor: pointer;
    }
    .main:hover:not(:disabled) {
      background: var(--bg-hover);
    }
    .main.reacted {
      color: var(--link-blue);
    }
    .main:disabled {
      cursor: default;
      opacity: 0.6;
    }
    .compact .main {
      padding: 4px 8px;
    }
    .compact .label {
      display: none;
    }
    .row {
      position: absolute;
      bottom: calc(100% + 6px);
      left: 0;
      display: flex;
      gap: 2px;
      padding: 4px;
      border-radius: 24px;
      background: var(--bg-elevated);
      border: 1px solid var(--border-color);
      box-shadow: 0 6px 20px rgba(0, 0, 0, 0.35);
      z-index: 30;
    }
    .option {
      width: 38px;
      height: 38px;
      border: none;
      border-radius: 50%;
      background: transparent;
      font-size: 22px;
      cursor: pointer;
      transition: transform 0.1s;
    }
    .option:hover,
    .option:focus-visible {
      transform: scale(1.2);
    }
    .option.current {
      background: var(--bg-hover);
    }
  `,
  changeDetection: ChangeDetectionStrategy.OnPush,
})
export class ReactionPickerComponent {
  private readonly host = inject<ElementRef<HTMLElement>>(ElementRef);

  readonly reactions = input<readonly ReactionCount[] | null | undefined>([]);
  readonly myReaction = input<string | null | undefined>(null);
  readonly disabled = input(false);
  readonly compact = input(false);
  readonly react = output<string>();
  readonly unreact = output<void>();

  protected readonly kinds = REACTION_KINDS;
  protected readonly open = signal(false);
  protected readonly reacted = computed(() => !!this.myReaction());
  protected readonly current = computed(() => (this.myReaction() ? reactionKind(this.myReaction()) : null));
  private timer: ReturnType<typeof setTimeout> | null = null;

  constructor() {
    inject(DestroyRef).onDestroy(() => this.clearTimer());
  }

  protected scheduleOpen(): void {
    if (this.disabled()) return;
    this.clearTimer();
    this.timer = setTimeout(() => this.open.set(true), OPEN_AFTER_HOVER_MS);
  }

  protected scheduleClose(): void {
    this.clearTimer();
    this.timer = setTimeout(() => this.open.set(false), CLOSE_AFTER_LEAVE_MS);
  }

  protected cancelClose(): void {
    this.clearTimer();
  }

  protected touchStart(): void {
    if (this.disabled()) return;
    this.clearTimer();
    this.timer = setTimeout(() => this.open.set(true), OPEN_AFTER_TOUCH_MS);
  }

  protected touchEnd(): void {
    if (!this.open()) this.clearTimer();
  }

  protected click(): void {
    this.close();
    if (this.myReaction()) this.unreact.emit();
    else this.react.emit(DEFAULT_REACTION);
  }

  protected choose(key: string): void {
    this.close();
    if (key === this.myReaction()) this.unreact.emit();
    else this.react.emit(key);
  }

  close(): void {
    this.clearTimer();
    this.open.set(false);
  }

  protected closeOnOutsideClick(event: MouseEvent): void {
    if (this.open() && event.target instanceof Node && !this.host.nativeElement.contains(event.target)) this.close();
  }

  private clearTimer(): void {
    if (this.timer !== null) clearTimeout(this.timer);
    this.timer = null;
  }
}
