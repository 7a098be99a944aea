import { ChangeDetectionStrategy, Component, computed, input } from '@angular/core';
import { typingText } from './typing-text';

/** The line below the message list while others type; empty (but still announced) when nobody does. */
@Component({
  selector: 'app-typing-indicator',
  host: { 'aria-live': 'polite' },
  template: `
    @if (text(); as line) {
      <span class="dots" aria-hidden="true"><span></span><span></span><span></span></span>
      <span class="text">{{ line }}</span>
    }
  `,
  styles: `
    :host {
      display: flex;
      align-items: center;
      gap: 6px;
      min-height: 20px;
      font-size: 13px;
      color: var(--text-secondary);
    }
    .text {
      overflow: hidden;
      text-overflow: ellipsis;
      white-space: nowrap;
    }
    .dots {
      display: inline-flex;
      gap: 3px;
    }
    .dots span {
      width: 6px;
      height: 6px;
      border-radius: 50%;
      background: currentColor;
      animation: typing-dot 1.2s infinite ease-in-out;
    }
    .dots span:nth-child(2) {
      animation-delay: 0.15s;
    }
    .dots span:nth-child(3) {
      animation-delay: 0.3s;
    }
    @keyframes typing-dot {
      0%,
      60%,
      100% {
        opacity: 0.35;
        transform: translateY(0);
      }
      30% {
        opacity: 1;
        transform: translateY(-3px);
      }
    }
    @media (prefers-reduced-motion: reduce) {
      .dots span {
        animation: none;
      }
    }
  `,
  changeDetection: ChangeDetectionStrategy.OnPush,
})
export class TypingIndicatorComponent {
  /** First names of the members typing, earliest first. */
  readonly names = input<readonly string[]>([]);

  protected readonly text = computed(() => typingText(this.names()));
}
