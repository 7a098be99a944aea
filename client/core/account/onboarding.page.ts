import { Router, RouterLink } from '@angular/router';
import { ChangeDetectionStrategy, Component, inject, signal } from '@angular/core';

import { ONBOARDING_COMPLETED_KEY } from '../guards/guest.guard';

interface Slide {
  icon: string;
  title: string;
  subtitle: string;
  description: string;
}

const SLIDES: readonly Slide[] = [
  {
    icon: '🏠',
    title: 'Welcome to Nestwick',
    subtitle: 'Your community, all in one place',
    description: 'Join communities built by your favorite creators. Access exclusive posts, courses, events, chat rooms, and more — all from one app.',
  },
  {
    icon: '🎓',
    title: 'Learn & Grow',
    subtitle: 'Courses, podcasts, and live events',
    description: 'Dive into structured courses, listen to exclusive podcasts, watch video libraries, and attend live events — all created by the people you follow.',
  },
  {
    icon: '💬',
    title: 'Connect & Chat',
    subtitle: 'Real conversations with real people',
    description: 'Join topic-based chat rooms, send direct messages, and engage in a feed with the community. Your voice matters here.',
  },
];

/** The welcome carousel of the mobile shell (its guest guard sends first-time visitors here). */
@Component({
  selector: 'app-onboarding',
  imports: [RouterLink],
  template: `
    <main class="page">
      <button class="skip nw-button small" type="button" (click)="finish()">Skip</button>
      <section class="slide">
        <div class="icon" aria-hidden="true">{{ slide().icon }}</div>
        <h1>{{ slide().title }}</h1>
        <h2>{{ slide().subtitle }}</h2>
        <p>{{ slide().description }}</p>
      </section>
      <div class="dots">
        @for (entry of slides; track $index) {
          <button type="button" class="dot" [class.active]="$index === index()" [attr.aria-label]="'Go to slide ' + ($index + 1)" (click)="index.set($index)"></button>
        }
      </div>
      <div class="controls">
        @if (index() > 0) {
          <button class="nw-button back" type="button" (click)="index.set(index() - 1)">Back</button>
        }
        @if (index() < slides.length - 1) {
          <button class="nw-button primary next" type="button" (click)="index.set(index() + 1)"> Next </button>
        } @else {
          <button class="nw-button primary next" type="button" (click)="finish()"> Get Started </button>
        }
      </div>
      <nav class="legal">
        <a routerLink="/privacy">Privacy Policy</a>
        <span aria-hidden="true">·</span>
        <a routerLink="/terms">Terms of Service</a>
      </nav>
    </main>
  `,
  styles: `
    /* The window never scrolls: the page does, so a short window still reaches every control. */
    :host {
      display: block;
      height: 100vh;
      overflow-y: auto;
    }
    .page {
      min-height: 100%;
      display: flex;
      flex-direction: column;
      align-items: center;
      justify-content: center;
      gap: 20px;
      padding: 48px 24px 24px;
      position: relative;
      text-align: center;
    }
    .skip {
      position: absolute;
      top: 16px;
      right: 16px;
    }
    .icon {
      font-size: 64px;
    }
    h2 {
      font-size: 17px;
      color: var(--text-secondary);
      font-weight: 500;
    }
    p {
      max-width: 480px;
      color: var(--text-secondary);
    }
    .dots {
      display: flex;
      gap: 8px;
    }
    .dot {
      width: 10px;
      height: 10px;
      border-radius: 50%;
      border: none;
      padding: 0;
      background: var(--bg-hover);
      cursor: pointer;
    }
    .dot.active {
      background: var(--accent-blue);
    }
    .controls {
      display: flex;
      gap: 12px;
    }
    .legal {
      display: flex;
      gap: 8px;
      font-size: 13px;
      color: var(--text-muted);
    }
  `,
  changeDetection: ChangeDetectionStrategy.OnPush,
})
export class OnboardingPage {
  private readonly router = inject(Router);

  protected readonly slides = SLIDES;
  protected readonly index = signal(0);
  protected readonly slide = () => SLIDES[this.index()];

  protected finish(): void {
    try {
      localStorage.setItem(ONBOARDING_COMPLETED_KEY, 'true');
    } catch {
      // Without storage the carousel simply shows again next time.
    }
    void this.router.navigateByUrl('/login');
  }
}
