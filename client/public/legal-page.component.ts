import { Location } from '@angular/common';
import { ChangeDetectionStrategy, Component, inject, input } from '@angular/core';
import { Router } from '@angular/router';
import { DesktopShellService } from '../core/desktop/desktop-shell.service';
import { LegalDocument } from './legal-document';

/**
 * The frame of the legal texts: a bar with a way back, then the text, which scrolls by
 * itself. Open to everyone, signed in or not.
 */
@Component({
  selector: 'app-legal-page',
  template: `
    <header class="bar">
      <button type="button" class="nw-button small back" (click)="goBack()"><span aria-hidden="true">←</span> Back</button>
      <span class="brand">
        <img src="icons/nestwick.svg" alt="" width="24" height="24" />
        Nestwick
      </span>
    </header>
    <main class="scroller">
      <article>
        <h1>{{ document().title }}</h1>
        <p class="updated">Last updated: {{ document().lastUpdated }}</p>
        <p class="introduction">{{ document().introduction }}</p>
        @for (section of document().sections; track section.heading; let index = $index) {
          <section>
            <h2>{{ index + 1 }}. {{ section.heading }}</h2>
            @for (paragraph of section.paragraphs; track $index) {
              <p>{{ paragraph }}</p>
            }
          </section>
        }
        <section class="contact">
          <h2>Contact</h2>
          <p>
            {{ document().contactPrompt }} Write to
            <a [href]="'mailto:' + document().contactEmail" target="_blank" rel="noopener">{{ document().contactEmail }}</a>.
          </p>
        </section>
      </article>
    </main>
  `,
  styles: `
    /* The window never scrolls: the text does, below a bar that stays in view. */
    :host {
      display: flex;
      flex-direction: column;
      height: 100vh;
      background: var(--bg-primary);
    }
    /* Room for the window's own title strip in the desktop host. */
    :host(.under-window-strip) {
      padding-top: 36px;
    }
    .bar {
      flex: none;
      display: flex;
      align-items: center;
      gap: 16px;
      padding: 10px 24px;
      border-bottom: 1px solid var(--border-color);
      background: var(--bg-secondary);
    }
    .brand {
      display: inline-flex;
      align-items: center;
      gap: 8px;
      font-weight: 700;
    }
    .scroller {
      flex: 1 1 auto;
      min-height: 0;
      overflow-y: auto;
    }
    article {
      max-width: 760px;
      margin: 0 auto;
      padding: 32px 24px 48px;
      line-height: 1.6;
    }
    h1 {
      margin: 0 0 4px;
      font-size: 32px;
    }
    .updated {
      margin: 0 0 24px;
      color: var(--text-muted);
      font-size: 14px;
    }
    h2 {
      margin: 28px 0 8px;
      font-size: 19px;
    }
    p {
      margin: 0 0 12px;
      color: var(--text-secondary);
    }
    .introduction {
      color: var(--text-primary);
    }
  `,
  host: { '[class.under-window-strip]': 'underWindowStrip' },
  changeDetection: ChangeDetectionStrategy.OnPush,
})
export class LegalPageComponent {
  private readonly router = inject(Router);
  private readonly location = inject(Location);

  readonly document = input.required<LegalDocument>();
  protected readonly underWindowStrip = inject(DesktopShellService).showWindowControls;

  /**
   * Back to the page the reader came from in this window. Opened on its own there is none, so
   * the start address decides: the signed-in area for a signed-in user, sign-in otherwise.
   */
  protected goBack(): void {
    if (this.router.lastSuccessfulNavigation()?.previousNavigation) this.location.back();
    else void this.router.navigateByUrl('/');
  }
}
