import { ChangeDetectionStrategy, Component, computed, DestroyRef, effect, ElementRef, inject, signal, untracked, viewChild } from '@angular/core';
import { ActivatedRoute, Router } from '@angular/router';
import { Observable } from 'rxjs';
import { settle } from '../../core/api/request-state';
import { inputValue } from '../../core/forms/input-value';
import { ShellState } from '../../core/main/shell-state.service';
import { ResultEnvelope } from '../../core/records/result-envelope';
import { CheckoutApi } from '../../community/checkout/checkout.api';
import { AccessPlan, AccessSelectorComponent } from '../shared/access-selector.component';
import { EmailBroadcastQuota } from '../shared/email-broadcast-quota';
import { EmailMembersChoiceComponent } from '../shared/email-members-choice.component';
import { OneTimePriceComponent } from '../shared/one-time-price.component';
import { RichEditorComponent } from '../shared/rich-editor.component';
import { VideoUploadComponent } from '../shared/video-upload.component';
import { POST_VIDEO_TEXTS, VideoState, VideoUploadFlow } from '../shared/video-upload-flow';
import { POST_VIDEO_POLLING } from '../shared/video-status-poller';
import { isScheduled } from './content-list-rules';
import { CreatorPost, CreatorPostBody, PostStatus } from './creator-post-records';
import { CreatorPostsApi } from './creator-posts.api';
import { PostEditorStyles } from './post-editor.styles';
import { localDateValue, localTimeValue } from '../../core/display/local-date-time';
import {
  postSaveProblem,
  postWordCount,
  readTimeText,
  savedAtText,
  scheduledBadgeText,
  scheduledMoment,
  willPublishText,
} from './post-editor-rules';

type CoverMode = 'none' | 'image' | 'video';
type SaveAction = 'draft' | 'publish' | 'schedule' | 'unschedule';

const IMAGE_MAX_BYTES = 10 * 1024 * 1024;

@Component({
  selector: 'app-post-editor',
  imports: [AccessSelectorComponent, EmailMembersChoiceComponent, OneTimePriceComponent, RichEditorComponent, VideoUploadComponent],
  template: `
    <div class="editor-page">
      <header class="top-bar">
        <button type="button" class="nw-button back" title="Back to posts" (click)="backToList()">← Posts</button>
        <span class="save-state" role="status">
          @if (saving()) {
            Saving...
          } @else if (changed()) {
            Unsaved changes
          } @else if (savedAt()) {
            Saved {{ savedAtLabel() }}
          }
        </span>
        <div class="actions">
          @if (scheduled()) {
            <span class="scheduled-badge">🕒 {{ scheduledLabel() }}</span>
            <button type="button" class="nw-button" [disabled]="busy()" (click)="save('unschedule')"> Unschedule </button>
            <button type="button" class="nw-button primary" [disabled]="busy()" (click)="save('publish')"> Publish Now </button>
          } @else {
            <button type="button" class="nw-button" [disabled]="busy()" (click)="save('draft')"> Save Draft </button>
            <button type="button" class="nw-button" [disabled]="busy()" [attr.aria-expanded]="schedulerOpen()" (click)="schedulerOpen.set(!schedulerOpen())"> Schedule </button>
            <button type="button" class="nw-button primary" [disabled]="busy()" (click)="save('publish')">{{ publishLabel() }}</button>
          }
        </div>
      </header>

      @if (schedulerOpen()) {
        <section class="scheduler" aria-labelledby="scheduler-title">
          <div class="scheduler-head">
            <h2 id="scheduler-title"> Schedule Publish </h2>
            <button type="button" class="close" aria-label="Close" (click)="schedulerOpen.set(false)">×</button>
          </div>
          <p>Choose when this post should go live. It will remain hidden from your community until the scheduled date and time.</p>
          <div class="scheduler-fields">
            <label>
              <span>Date</span>
              <input class="nw-input" type="date" name="scheduleDate" [min]="today" [value]="scheduleDate()" (input)="scheduleDate.set(value($event))" />
            </label>
            <label>
              <span>Time</span>
              <input class="nw-input" type="time" name="scheduleTime" [value]="scheduleTime()" (input)="scheduleTime.set(value($event))" />
            </label>
          </div>
          @if (scheduledChoice(); as moment) {
            <p class="will-publish">{{ willPublish(moment) }}</p>
          }
          <div class="scheduler-actions">
            <button type="button" class="nw-button" (click)="schedulerOpen.set(false)">Cancel</button>
            <button type="button" class="nw-button primary" [disabled]="saving() || !scheduleDate() || !scheduleTime()" (click)="save('schedule')"> Schedule </button>
          </div>
        </section>
      }

      @if (error()) {
        <div class="error-bar" role="alert">
          <span>{{ error() }}</span>
          <button type="button" class="close" aria-label="Dismiss" (click)="error.set('')">×</button>
        </div>
      }

      <div class="body">
        @if (loading()) {
          <div class="loading-overlay" role="status"><span class="spinner" aria-hidden="true"></span> Loading post...</div>
        }

        <section class="cover">
          <h2>Cover Media</h2>
          <div class="modes" role="radiogroup" aria-label="Cover Media">
            <button type="button" role="radio" [attr.aria-checked]="coverMode() === 'none'" [class.chosen]="coverMode() === 'none'" (click)="chooseCover('none')">None</button>
            <button type="button" role="radio" [attr.aria-checked]="coverMode() === 'image'" [class.chosen]="coverMode() === 'image'" (click)="chooseCover('image')"> Image </button>
            <button type="button" role="radio" [attr.aria-checked]="coverMode() === 'video'" [class.chosen]="coverMode() === 'video'" (click)="chooseCover('video')"> Video </button>
          </div>
          @if (coverMode() === 'image') {
            @if (heroImageUrl(); as image) {
              <div class="cover-image">
                <img [src]="image" alt="Cover image" />
                <button type="button" class="nw-button" (click)="removeCoverImage()"> Remove Image </button>
              </div>
            } @else {
              <label class="nw-drop-zone" (dragover)="$event.preventDefault()" (drop)="dropCover($event)">
                <input type="file" name="coverFile" accept="image/jpeg,image/png,image/gif,image/webp" aria-label="Choose a cover image" (change)="chooseCoverFile($event)" />
                @if (coverUploading()) {
                  <strong>Uploading...</strong>
                } @else {
                  <strong>Drop an image here or click to upload</strong>
                  <small>JPG, PNG, GIF, WEBP — max 10MB</small>
                }
              </label>
            }
          } @else if (coverMode() === 'video') {
            <app-video-upload [flow]="video" [recordHasId]="!!postId()" (fileChosen)="chooseVideo($event)" />
          }
        </section>

        <input
          #titleInput
          class="title-input"
          name="title"
          aria-label="Title"
          placeholder="Post title"
          [value]="title()"
          (input)="edit(title, $event)"
        />
        <textarea class="excerpt-input" name="excerpt" aria-label="Excerpt" rows="2" placeholder="Write a short excerpt or summary..." [value]="excerpt()" (input)="edit(excerpt, $event)"></textarea>
        <app-rich-editor
          [content]="content()"
          placeholder="Write your post content..."
          [enableImages]="true"
          [communityId]="communityId()"
          (contentChange)="contentChanged($event)"
        />

        <footer class="footer">
          <section>
            <h3>Access</h3>
            <app-access-selector
              [plans]="plans()"
              [isFree]="isFree()"
              (isFreeChange)="isFree.set($event); markChanged()"
              [selectedPlanIds]="planIds()"
              (selectedPlanIdsChange)="planIds.set($event); markChanged()"
              [showValidation]="showAccessValidation()"
            />
          </section>
          <section>
            <h3>One-Time Purchase</h3>
            <app-one-time-price [price]="price()" (priceChange)="price.set($event); markChanged()" />
          </section>
          <section>
            <h3>Status</h3>
            <p class="status-text">{{ statusLabel() }}</p>
          </section>
          <section>
            <h3>Notifications</h3>
            <app-email-members-choice [quota]="email" subject="post" />
          </section>
          <section>
            <h3>Stats</h3>
            <p class="muted">{{ words() }} words</p>
            <p class="muted">{{ readTime() }}</p>
          </section>
        </footer>
      </div>
    </div>
  `,
  styles: PostEditorStyles,
  changeDetection: ChangeDetectionStrategy.OnPush,
})
export class PostEditorPage {
  private readonly api = inject(CreatorPostsApi);
  private readonly plansApi = inject(CheckoutApi);
  private readonly shell = inject(ShellState);
  private readonly route = inject(ActivatedRoute);
  private readonly router = inject(Router);
  private readonly titleInput = viewChild<ElementRef<HTMLInputElement>>('titleInput');

  protected readonly today = localDateValue(new Date());
  protected readonly value = inputValue;
  protected readonly willPublish = willPublishText;

  protected readonly communityId = signal<string | null>(null);
  protected readonly postId = signal<string | null>(null);
  protected readonly title = signal('');
  protected readonly excerpt = signal('');
  protected readonly content = signal('');
  protected readonly heroImageUrl = signal('');
  private readonly heroVideoUrl = signal('');
  protected readonly isFree = signal<boolean | null>(null);
  protected readonly planIds = signal<string[]>([]);
  protected readonly price = signal<number | null>(null);
  private readonly status = signal<number>(PostStatus.Draft);
  private readonly publishedAt = signal<string | null>(null);
  protected readonly coverMode = signal<CoverMode>('none');
  protected readonly coverUploading = signal(false);

  protected readonly schedulerOpen = signal(false);
  protected readonly scheduleDate = signal('');
  protected readonly scheduleTime = signal('');

  protected readonly plans = signal<AccessPlan[]>([]);
  protected readonly email = new EmailBroadcastQuota();

  protected readonly loading = signal(false);
  protected readonly saving = signal(false);
  protected readonly changed = signal(false);
  protected readonly savedAt = signal<Date | null>(null);
  protected readonly error = signal('');
  protected readonly showAccessValidation = signal(false);

  protected readonly video = new VideoUploadFlow(POST_VIDEO_POLLING, POST_VIDEO_TEXTS);

  protected readonly busy = computed(() => this.saving() || this.loading());
  protected readonly scheduled = computed(() => isScheduled({ status: this.status(), publishedAt: this.publishedAt() }));
  protected readonly scheduledLabel = computed(() => scheduledBadgeText(this.publishedAt() ?? ''));
  protected readonly publishLabel = computed(() => (this.postId() && this.status() === PostStatus.Published ? ' Update ' : ' Publish '));
  protected readonly savedAtLabel = computed(() => {
    const at = this.savedAt();
    return at ? savedAtText(at) : '';
  });
  protected readonly statusLabel = computed(() => {
    if (this.scheduled()) return 'Scheduled';
    if (this.status() === PostStatus.Published) return 'Published';
    if (this.status() === PostStatus.Archived) return 'Archived';
    return 'Draft';
  });
  protected readonly words = computed(() => postWordCount(this.content()));
  protected readonly readTime = computed(() => readTimeText(this.words()));
  protected readonly scheduledChoice = computed(() => scheduledMoment(this.scheduleDate(), this.scheduleTime()));

  private opened = false;

  constructor() {
    effect(() => {
      const community = this.shell.selectedAdminCommunity();
      if (!community || this.opened) return;
      untracked(() => this.open(community.id));
    });
    // A video message reaches the error bar like every other failure of the page.
    effect(() => {
      const message = this.video.error();
      if (message) untracked(() => this.error.set(message));
    });
    inject(DestroyRef).onDestroy(() => this.video.destroy());
  }

  private open(communityId: string): void {
    this.opened = true;
    this.communityId.set(communityId);
    const postId = this.route.snapshot.paramMap.get('postId');
    void this.loadPlans(communityId);
    void this.email.load(this.api.getEmailBroadcastStatus(communityId), 'Post editor');
    this.postId.set(postId);
    this.bindVideo();
    if (postId) void this.loadPost(communityId, postId);
    else queueMicrotask(() => this.titleInput()?.nativeElement.focus());
  }

  private async loadPost(communityId: string, postId: string): Promise<void> {
    this.loading.set(true);
    const outcome = await settle(this.api.getPost(communityId, postId), (answer) => answer.post ?? null, { fallback: 'Failed to load post' });
    this.loading.set(false);
    if (!outcome.ok || !outcome.value) {
      this.error.set('Failed to load post');
      return;
    }
    this.fill(outcome.value);
    queueMicrotask(() => this.titleInput()?.nativeElement.focus());
  }

  private fill(post: CreatorPost): void {
    this.title.set(post.title ?? '');
    this.excerpt.set(post.excerpt ?? '');
    this.content.set(post.content ?? '');
    this.heroImageUrl.set(post.heroImageUrl ?? '');
    this.heroVideoUrl.set(post.heroVideoUrl ?? '');
    this.isFree.set(typeof post.isFree === 'boolean' ? post.isFree : null);
    this.planIds.set(Array.isArray(post.planIds) ? [...post.planIds] : []);
    this.price.set(typeof post.oneTimePurchasePrice === 'number' ? post.oneTimePurchasePrice : null);
    this.status.set(typeof post.status === 'number' ? post.status : PostStatus.Draft);
    this.publishedAt.set(post.publishedAt ?? null);
    if (this.scheduled() && post.publishedAt) {
      const moment = new Date(post.publishedAt);
      this.scheduleDate.set(localDateValue(moment));
      this.scheduleTime.set(localTimeValue(moment));
    }
    const videoStatus = post.videoStatus ?? VideoState.None;
    this.coverMode.set(post.heroImageUrl ? 'image' : videoStatus > 0 || post.heroVideoUrl ? 'video' : 'none');
    this.video.load(post);
    this.changed.set(false);
  }

  private async loadPlans(communityId: string): Promise<void> {
    const outcome = await settle(this.plansApi.getBillingPlans(communityId), (answer) => answer.plans ?? [], { fallback: '' });
    if (!outcome.ok) return;
    this.plans.set(outcome.value.map((plan) => ({ id: plan.id, name: plan.name, priceMonthly: plan.priceMonthly, isFree: plan.isFree })));
  }

  protected edit(field: ReturnType<typeof signal<string>>, event: Event): void {
    field.set(inputValue(event));
    this.markChanged();
  }

  protected contentChanged(html: string): void {
    if (html === this.content()) return;
    this.content.set(html);
    this.markChanged();
  }

  protected markChanged(): void {
    this.changed.set(true);
  }

  protected backToList(): void {
    void this.router.navigateByUrl('/app/admin/content');
  }

  protected chooseCover(mode: CoverMode): void {
    if (mode === 'none') {
      this.heroImageUrl.set('');
      this.heroVideoUrl.set('');
      if (this.video.status() !== VideoState.None || this.video.uploading()) this.video.reset(!!this.postId());
      this.markChanged();
    }
    this.coverMode.set(mode);
  }

  protected removeCoverImage(): void {
    this.heroImageUrl.set('');
    this.coverMode.set('none');
    this.markChanged();
  }

  protected chooseCoverFile(event: Event): void {
    const input = event.target as HTMLInputElement;
    const file = input.files?.[0];
    input.value = '';
    if (file) void this.uploadCover(file);
  }

  protected dropCover(event: DragEvent): void {
    event.preventDefault();
    const file = event.dataTransfer?.files?.[0];
    if (file && file.type.startsWith('image/')) void this.uploadCover(file);
  }

  private async uploadCover(file: File): Promise<void> {
    const communityId = this.communityId();
    if (!communityId || this.coverUploading()) return;
    if (file.size > IMAGE_MAX_BYTES) {
      this.error.set('Image must be less than 10MB');
      return;
    }
    this.coverUploading.set(true);
    const outcome = await settle(this.api.uploadContentImage(communityId, file), (answer) => answer.url ?? '', {
      fallback: 'Upload failed',
      errorFallback: 'Failed to upload image',
    });
    this.coverUploading.set(false);
    if (!outcome.ok || !outcome.value) {
      this.error.set(outcome.ok ? 'Upload failed' : outcome.message);
      return;
    }
    this.heroImageUrl.set(outcome.value);
    this.markChanged();
  }

  protected async chooseVideo(file: File): Promise<void> {
    const verdict = this.video.accept(file);
    if (verdict === 'ignored' || this.video.uploading()) return;
    if (verdict) {
      this.error.set(verdict);
      return;
    }
    if (!this.postId() && !(await this.saveBeforeVideo())) return;
    await this.video.start(file);
  }

  /** A video belongs to a post, so a new one is stored first as a free, untitled draft. */
  private async saveBeforeVideo(): Promise<boolean> {
    const communityId = this.communityId();
    if (!communityId || this.saving()) return false;
    if (!this.title().trim()) this.title.set('Untitled Post');
    if (this.isFree() === null) this.isFree.set(true);
    const body = this.body(PostStatus.Draft, null, false);
    this.saving.set(true);
    const outcome = await settle(this.api.createPost(communityId, body), (answer) => answer.post ?? null, {
      fallback: 'Failed to save post before video upload',
    });
    this.saving.set(false);
    if (!outcome.ok || !outcome.value?.id) {
      this.error.set(outcome.ok ? 'Failed to save post before video upload' : outcome.message);
      return false;
    }
    this.becomeEdit(outcome.value.id);
    this.status.set(outcome.value.status ?? PostStatus.Draft);
    this.publishedAt.set(outcome.value.publishedAt ?? null);
    this.savedAt.set(new Date());
    this.changed.set(false);
    return true;
  }

  protected async save(action: SaveAction): Promise<void> {
    const communityId = this.communityId();
    if (this.saving() || this.loading() || !communityId) return;

    const problem = postSaveProblem(this.title(), this.isFree(), this.price());
    if (problem) {
      if (problem === 'Please select an access level') this.showAccessValidation.set(true);
      this.error.set(problem);
      return;
    }

    let status = this.status();
    switch (action) {
      case 'draft':
        status = PostStatus.Draft;
        break;
      case 'publish':
        this.clearSchedule();
        this.publishedAt.set(null);
        status = PostStatus.Published;
        break;
      case 'schedule': {
        const moment = scheduledMoment(this.scheduleDate(), this.scheduleTime());
        if (!moment) {
          this.error.set('Please select a date and time');
          return;
        }
        if (moment.getTime() <= Date.now()) {
          this.error.set('Scheduled time must be in the future');
          return;
        }
        status = PostStatus.Published;
        this.schedulerOpen.set(false);
        break;
      }
      case 'unschedule':
        this.clearSchedule();
        this.publishedAt.set(null);
        status = PostStatus.Draft;
        break;
    }
    // An archived post stays archived through a draft save.
    if (action === 'draft' && this.status() === PostStatus.Archived) status = PostStatus.Archived;

    const scheduledAt = scheduledMoment(this.scheduleDate(), this.scheduleTime());
    const body = this.body(status, scheduledAt ? scheduledAt.toISOString() : null);
    const postId = this.postId();
    const call: Observable<ResultEnvelope & { post?: CreatorPost | null }> = postId
      ? this.api.updatePost(communityId, postId, body)
      : this.api.createPost(communityId, body);

    this.saving.set(true);
    this.error.set('');
    const outcome = await settle(call, (answer) => answer.post ?? null, { fallback: 'Failed to save post' });
    this.saving.set(false);
    if (!outcome.ok) {
      this.error.set(outcome.message);
      return;
    }
    const saved = outcome.value;
    this.savedAt.set(new Date());
    this.changed.set(false);
    this.showAccessValidation.set(false);
    if (saved) {
      this.status.set(typeof saved.status === 'number' ? saved.status : status);
      this.publishedAt.set(saved.publishedAt ?? null);
    }
    if (!this.scheduled()) this.clearSchedule();
    if (!postId && saved?.id) this.becomeEdit(saved.id);
    if (this.status() === PostStatus.Published && !this.scheduled()) void this.router.navigateByUrl('/app/admin/content');
  }

  /** `withEmail` false leaves the e-mail choice out altogether (the silent save before a video). */
  private body(status: number, scheduledPublishAt: string | null, withEmail = true): CreatorPostBody {
    const body: CreatorPostBody = {
      title: this.title().trim(),
      excerpt: this.excerpt().trim(),
      content: this.content(),
      isFree: this.isFree() === true,
      planIds: this.isFree() === true ? [] : [...this.planIds()],
      oneTimePurchasePrice: this.price(),
      status,
      scheduledPublishAt,
    };
    if (withEmail) body.sendEmailNotification = this.email.sends();
    if (this.heroImageUrl()) body.heroImageUrl = this.heroImageUrl();
    if (this.heroVideoUrl()) body.heroVideoUrl = this.heroVideoUrl();
    return body;
  }

  private clearSchedule(): void {
    this.scheduleDate.set('');
    this.scheduleTime.set('');
    this.schedulerOpen.set(false);
  }

  /** A new post got its id: the address names it without a new history entry, and the page stays. */
  private becomeEdit(postId: string): void {
    this.postId.set(postId);
    this.bindVideo();
    void this.router.navigate(['/app/admin/content/edit', postId], { replaceUrl: true });
  }

  private bindVideo(): void {
    const communityId = this.communityId();
    const postId = this.postId();
    this.video.bind({
      uploadUrl: async () => {
        if (!communityId || !postId) return { ok: false, message: 'Failed to get upload URL' };
        const outcome = await settle(this.api.getPostUploadUrl(communityId, postId), (answer) => answer.uploadUrl ?? '', {
          fallback: 'Failed to get upload URL',
        });
        return outcome.ok && outcome.value ? { ok: true, url: outcome.value } : { ok: false, message: outcome.ok ? 'Failed to get upload URL' : outcome.message };
      },
      markComplete: () => {
        if (communityId && postId) this.api.markPostUploadComplete(communityId, postId).subscribe({ error: () => undefined });
      },
      resetStatus: () => {
        if (communityId && postId) this.api.resetPostVideoStatus(communityId, postId).subscribe({ error: () => undefined });
      },
      readStatus: async () => {
        if (!communityId || !postId) return null;
        const outcome = await settle(this.api.getPost(communityId, postId), (answer) => answer.post ?? null, { fallback: '' });
        return outcome.ok ? outcome.value : null;
      },
    });
  }
}
