import { ChangeDetectionStrategy, Component, DestroyRef, effect, inject, signal, untracked } from '@angular/core';
import { firstValueFrom } from 'rxjs';
import { settle } from '../../core/api/request-state';
import { ShellState } from '../../core/main/shell-state.service';
import { CheckoutApi } from '../../community/checkout/checkout.api';
import { readAccessPlans } from '../shared/access-plans';
import { RichEditorComponent } from '../shared/rich-editor.component';
import { VideoUploadComponent } from '../shared/video-upload.component';
import { POST_VIDEO_TEXTS, VideoUploadFlow } from '../shared/video-upload-flow';
import { LESSON_VIDEO_POLLING } from '../shared/video-status-poller';
import { WelcomeAudience, welcomeAudiences } from './welcome-audiences';
import { WelcomePage } from './welcome-page-records';
import { WelcomePagesApi } from './welcome-pages.api';
import { TAB_STRIP_STYLES } from '../shared/creator-tool-styles';

@Component({
  selector: 'app-welcome-pages',
  imports: [RichEditorComponent, VideoUploadComponent],
  template: `
    <div class="welcome-page">
      <section class="nw-card intro">
        <h1>Welcome Pages</h1>
        <p>Create a custom getting started experience for new visitors and members. Each membership tier can have its own welcome page with a video and rich text content.</p>
        <ul>
          <li>New visitors will automatically see the relevant welcome page on their first visit.</li>
          <li>Members can always return to it via the <strong>Getting Started</strong> tab on your community home page.</li>
          <li>Add a video introduction and rich text content to help members get the most out of your community.</li>
        </ul>
      </section>

      @if (plansLoading()) {
        <p class="state" role="status">Loading...</p>
      } @else {
        <div class="tabs" role="tablist" aria-label="Audience">
          @for (audience of audiences(); track audience.planId) {
            <button type="button" role="tab" class="tab" [class.active]="audience.planId === active()" [attr.aria-selected]="audience.planId === active()" (click)="choose(audience)">{{ audience.label }}</button>
          }
        </div>
        @if (error()) {
          <div class="nw-banner error" role="alert">{{ error() }}<button type="button" class="nw-banner-dismiss" aria-label="Dismiss" (click)="error.set('')">×</button></div>
        }
        @if (saved()) {
          <div class="nw-banner success" role="status">Welcome page saved successfully!</div>
        }
        @if (pageLoading()) {
          <p class="state" role="status">Loading page...</p>
        } @else if (page(); as current) {
          <section class="nw-card editor">
            <label class="switch">
              <input type="checkbox" name="isEnabled" [checked]="enabled()" (change)="enabled.set($any($event.target).checked)" />
              <span>Enable this welcome page</span>
            </label>
            <small class="hint"> When enabled, this page will be shown to {{ active() === null ? ' non-logged-in visitors ' : ' members on this tier ' }} when they first visit your community. </small>
            <h2>Welcome Video (Optional)</h2>
            <app-video-upload [flow]="video" [recordHasId]="true" cancelLabel="Cancel" (fileChosen)="chooseVideo($event)" />
            <h2>Page Content</h2>
            <app-rich-editor [content]="content()" placeholder="Welcome page content..." [enableImages]="true" [communityId]="communityId()" (contentChange)="content.set($event)" />
            <div class="actions">
              <button type="button" class="nw-button primary save" [disabled]="saving()" (click)="save(current)">{{ saving() ? ' Saving... ' : ' Save Welcome Page ' }}</button>
            </div>
          </section>
        }
      }
    </div>
  `,
  styleUrls: ['./welcome-pages.page.css'],
  styles: [TAB_STRIP_STYLES],
  changeDetection: ChangeDetectionStrategy.OnPush,
})
export class WelcomePagesPage {
  private readonly api = inject(WelcomePagesApi);
  private readonly checkout = inject(CheckoutApi);
  private readonly shell = inject(ShellState);

  protected readonly communityId = signal<string | undefined>(undefined);
  protected readonly audiences = signal<WelcomeAudience[]>(welcomeAudiences([]));
  protected readonly active = signal<string | null>(null);
  protected readonly plansLoading = signal(true);
  protected readonly page = signal<WelcomePage | null>(null);
  protected readonly pageLoading = signal(false);
  protected readonly content = signal('');
  protected readonly enabled = signal(false);
  protected readonly saving = signal(false);
  protected readonly saved = signal(false);
  protected readonly error = signal('');
  /** Welcome videos keep polling through failed reads, as lessons do. */
  protected readonly video = new VideoUploadFlow(LESSON_VIDEO_POLLING, POST_VIDEO_TEXTS);

  private loadNumber = 0;
  private savedTimer: ReturnType<typeof setTimeout> | undefined;

  constructor() {
    effect(() => {
      const id = this.shell.selectedAdminCommunity()?.id;
      untracked(() => {
        if (!id || id === this.communityId()) return;
        this.communityId.set(id);
        void this.open(id);
      });
    });
    // Leaving stops polling and aborts a running upload.
    inject(DestroyRef).onDestroy(() => {
      this.video.destroy();
      clearTimeout(this.savedTimer);
    });
  }

  protected choose(audience: WelcomeAudience): void {
    if (audience.planId === this.active()) return;
    this.active.set(audience.planId);
    void this.loadPage();
  }

  protected async chooseVideo(file: File): Promise<void> {
    const verdict = this.video.accept(file);
    if (verdict === 'ignored' || this.video.uploading()) return;
    if (verdict) {
      this.error.set(verdict);
      return;
    }
    await this.video.start(file);
  }

  protected async save(page: WelcomePage): Promise<void> {
    const communityId = this.communityId();
    if (!communityId || this.saving()) return;
    this.saving.set(true);
    this.error.set('');
    const outcome = await settle(this.api.updateWelcomePage(communityId, page.id, { content: this.content(), isEnabled: this.enabled() }), (answer) => answer.welcomePage, {
      fallback: 'Failed to save',
      errorFallback: 'Failed to save welcome page',
    });
    this.saving.set(false);
    if (communityId !== this.communityId() || this.page()?.id !== page.id) return;
    if (!outcome.ok) {
      this.error.set(outcome.message);
      return;
    }
    if (outcome.value) this.page.set(outcome.value);
    this.saved.set(true);
    clearTimeout(this.savedTimer);
    this.savedTimer = setTimeout(() => this.saved.set(false), 3000);
  }

  private async open(communityId: string): Promise<void> {
    this.plansLoading.set(true);
    this.active.set(null);
    const plans = await readAccessPlans(this.checkout, communityId);
    if (communityId !== this.communityId()) return;
    this.audiences.set(welcomeAudiences(plans ?? []));
    this.plansLoading.set(false);
    await this.loadPage();
  }

  private async loadPage(): Promise<void> {
    const communityId = this.communityId();
    const planId = this.active();
    const number = ++this.loadNumber;
    // A switch stops the previous page's polling and aborts its running upload, so nothing of one
    // audience's video lands on another's page.
    this.video.destroy();
    this.error.set('');
    this.saved.set(false);
    this.page.set(null);
    if (!communityId) return;
    this.pageLoading.set(true);
    const outcome = await settle(this.api.getOrCreateWelcomePage(communityId, planId), (answer) => answer.welcomePage, { fallback: 'Failed to load welcome page' });
    if (number !== this.loadNumber) return;
    this.pageLoading.set(false);
    if (!outcome.ok || !outcome.value) {
      this.error.set('Failed to load welcome page');
      return;
    }
    const page = outcome.value;
    this.page.set(page);
    this.content.set(page.content);
    this.enabled.set(page.isEnabled);
    this.bindVideo(communityId, page.id, planId, number);
    this.video.load(page);
  }

  private bindVideo(communityId: string, pageId: string, planId: string | null, number: number): void {
    this.video.bind({
      uploadUrl: async () => {
        const outcome = await settle(this.api.getWelcomePageUploadUrl(communityId, pageId), (answer) => answer.uploadUrl ?? '', { fallback: 'Failed to get upload URL' });
        return outcome.ok && outcome.value ? { ok: true, url: outcome.value } : { ok: false, message: outcome.ok ? 'Failed to get upload URL' : outcome.message };
      },
      markComplete: () => {
        this.api.markWelcomePageUploadComplete(communityId, pageId).subscribe({ error: (error: unknown) => console.error('[Welcome pages] upload complete not told:', error) });
      },
      resetStatus: () => {
        this.api.resetWelcomePageVideo(communityId, pageId).subscribe({ error: () => this.error.set('Failed to reset video on server, but you can try uploading again') });
      },
      readStatus: async () => {
        if (number !== this.loadNumber) return null;
        try {
          const answer = await firstValueFrom(this.api.getOrCreateWelcomePage(communityId, planId));
          return answer?.success === true && answer.welcomePage ? answer.welcomePage : null;
        } catch {
          return null;
        }
      },
    });
  }
}
