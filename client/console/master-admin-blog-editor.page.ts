import { ChangeDetectionStrategy, Component, inject, OnInit, signal } from '@angular/core';
import { ActivatedRoute, Router } from '@angular/router';
import { firstValueFrom } from 'rxjs';
import { settle } from '../core/api/request-state';
import { IMAGE_FILE_ACCEPT, IMAGE_FILE_TYPES } from '../core/profile/image-file-check';
import { inputValue } from '../core/forms/input-value';
import { RichEditorComponent } from '../creator/shared/rich-editor.component';
import { EditorImageUploadFn } from '../creator/shared/editor-image-upload';
import { BLOG_CATEGORIES, BLOG_STATUSES } from './console-labels';
import { CONSOLE_PAGE_STYLES } from './console-page-styles';
import { blogFormOf, blogPostBody, BlogPostForm, emptyBlogForm, HERO_IMAGE_MAX_BYTES, publishDateValue } from './blog-post-form';
import { MasterAdminApi } from './master-admin.api';
import { BlogStatus } from './master-admin-records';

/** Writing and editing a post of the public blog. */
@Component({
  selector: 'app-master-admin-blog-editor',
  imports: [RichEditorComponent],
  template: `
    <div class="head"><h1>{{ postId ? 'Edit Post' : 'New Post' }}</h1></div>
    @if (loading()) {
      <p class="state" role="status">Loading post...</p>
    } @else if (missing()) {
      <p class="state error" role="alert">Blog post not found.</p>
    } @else {
      <form class="form nw-card" novalidate (submit)="$event.preventDefault(); save()">
        <label class="field">
          <span>Title</span>
          <input class="nw-input" name="title" maxlength="200" placeholder="Post title..." [value]="form().title" (input)="set('title', value($event))" />
        </label>
        <label class="field">
          <span>Excerpt</span>
          <textarea class="nw-input" name="excerpt" rows="2" maxlength="500" placeholder="Short excerpt for previews..." [value]="form().excerpt" (input)="set('excerpt', value($event))"></textarea>
        </label>
        <div class="field">
          <span>Hero Image</span>
          @if (form().heroImageUrl) {
            <div class="hero">
              <img [src]="form().heroImageUrl" alt="Hero image" />
              <div class="hero-actions">
                <label class="nw-button small">
                  Replace
                  <input class="visually-hidden" type="file" [accept]="accept" (change)="heroChosen($event)" />
                </label>
                <button type="button" class="nw-button small remove" (click)="set('heroImageUrl', '')">Remove</button>
              </div>
            </div>
          } @else {
            <label class="nw-drop-zone">
              <input type="file" [accept]="accept" aria-label="Hero image" (change)="heroChosen($event)" />
              @if (heroUploading()) {
                <span>Uploading...</span>
              } @else {
                <span>Click to upload hero image</span>
                <small>Recommended: 1200 × 630px · PNG, JPG, WebP — max 10MB</small>
              }
            </label>
          }
          @if (heroError()) {
            <p class="problem" role="alert">{{ heroError() }}</p>
          }
        </div>
        <div class="row">
          <label class="field">
            <span>Category</span>
            <select class="nw-input" name="category" (change)="set('category', value($event))">
              <option value="" [selected]="!form().category">Select category...</option>
              @for (category of categories; track category) {
                <option [value]="category" [selected]="form().category === category">{{ category }}</option>
              }
            </select>
          </label>
          <label class="field">
            <span>Status</span>
            <select class="nw-input" name="status" (change)="setStatus(value($event))">
              @for (status of statuses; track status) {
                <option [value]="status" [selected]="form().status === status">{{ status }}</option>
              }
            </select>
          </label>
        </div>
        @if (form().status === 'Published') {
          <label class="field">
            <span>Publish Date</span>
            <input class="nw-input" type="datetime-local" name="publishDate" [min]="earliest" [value]="form().publishDate" (input)="set('publishDate', value($event))" />
            <small class="muted">Leave empty to publish immediately. Set a future date to schedule.</small>
          </label>
        }
        <div class="field">
          <span>Content</span>
          <app-rich-editor
            [content]="initialContent()"
            placeholder="Write your blog post content..."
            [imageUploadFn]="uploadImage"
            (contentChange)="set('content', $event)"
          />
        </div>
        @if (error()) {
          <p class="problem" role="alert">{{ error() }}</p>
        }
        <div class="actions">
          <button type="button" class="nw-button" (click)="cancel()">Cancel</button>
          <button type="submit" class="nw-button primary" [disabled]="saving() || heroUploading()">{{ saving() ? 'Saving...' : postId ? 'Update Post' : 'Create Post' }}</button>
        </div>
      </form>
    }
  `,
  styles: [
    CONSOLE_PAGE_STYLES,
    `
      .remove {
        color: var(--error-text);
      }
      .form {
        display: flex;
        flex-direction: column;
        gap: 16px;
        padding: 22px;
        max-width: 900px;
      }
      .field {
        display: flex;
        flex-direction: column;
        gap: 6px;
        flex: 1;
      }
      .field > span {
        font-weight: 600;
      }
      .row {
        display: flex;
        gap: 16px;
        flex-wrap: wrap;
      }
      .hero img {
        max-width: 100%;
        max-height: 260px;
        border-radius: 10px;
        object-fit: cover;
      }
      .hero-actions {
        display: flex;
        gap: 8px;
        margin-top: 8px;
      }
      .problem {
        margin: 0;
        color: var(--error-text);
      }
      .actions {
        display: flex;
        justify-content: flex-end;
        gap: 10px;
      }
    `,
  ],
  changeDetection: ChangeDetectionStrategy.OnPush,
})
export class MasterAdminBlogEditorPage implements OnInit {
  private readonly api = inject(MasterAdminApi);
  private readonly router = inject(Router);
  protected readonly postId = inject(ActivatedRoute).snapshot.paramMap.get('postId');
  protected readonly categories = BLOG_CATEGORIES;
  protected readonly statuses = BLOG_STATUSES;
  protected readonly accept = IMAGE_FILE_ACCEPT;
  protected readonly earliest = publishDateValue(new Date());
  protected readonly form = signal<BlogPostForm>(emptyBlogForm());
  /** What the editor starts from; its own changes come back through contentChange. */
  protected readonly initialContent = signal('');
  private storedPublishDate = '';
  protected readonly loading = signal(false);
  protected readonly missing = signal(false);
  protected readonly saving = signal(false);
  protected readonly error = signal('');
  protected readonly heroUploading = signal(false);
  protected readonly heroError = signal('');
  protected readonly value = inputValue;

  protected readonly uploadImage: EditorImageUploadFn = async (file) => {
    try {
      const answer = await firstValueFrom(this.api.uploadBlogImage(file));
      return { success: answer?.success === true, url: answer?.url ?? null };
    } catch {
      return { success: false };
    }
  };

  async ngOnInit(): Promise<void> {
    if (!this.postId) return;
    this.loading.set(true);
    const outcome = await settle(this.api.getAdminBlogPost(this.postId), (answer) => answer.post, { fallback: 'Blog post not found.' });
    this.loading.set(false);
    if (!outcome.ok || !outcome.value) {
      this.missing.set(true);
      return;
    }
    const form = blogFormOf(outcome.value);
    this.storedPublishDate = form.publishDate;
    this.form.set(form);
    this.initialContent.set(form.content);
  }

  protected set<K extends keyof BlogPostForm>(field: K, value: BlogPostForm[K]): void {
    this.form.update((form) => ({ ...form, [field]: value }));
    this.error.set('');
  }

  protected setStatus(status: string): void {
    this.set('status', status as BlogStatus);
  }

  protected async heroChosen(event: Event): Promise<void> {
    const input = event.target as HTMLInputElement;
    const file = input.files?.[0];
    input.value = '';
    if (!file || this.heroUploading()) return;
    this.heroError.set('');
    if (file.size > HERO_IMAGE_MAX_BYTES) {
      this.heroError.set('Hero image must be under 10MB.');
      return;
    }
    if (!IMAGE_FILE_TYPES.includes(file.type)) {
      this.heroError.set('Hero image must be a PNG, JPG, GIF or WebP image.');
      return;
    }
    this.heroUploading.set(true);
    const outcome = await settle(this.api.uploadBlogImage(file), (answer) => answer.url ?? '', {
      fallback: 'Failed to upload hero image.',
      errorFallback: 'Failed to upload hero image.',
      accept: (answer) => !!answer.url,
    });
    this.heroUploading.set(false);
    if (outcome.ok) this.set('heroImageUrl', outcome.value);
    else this.heroError.set(outcome.kind === 'refused' ? outcome.message : 'Failed to upload hero image.');
  }

  protected async save(): Promise<void> {
    if (this.saving()) return;
    const built = blogPostBody(this.form(), this.storedPublishDate);
    if (!built.ok) {
      this.error.set(built.problem);
      return;
    }
    this.error.set('');
    this.saving.set(true);
    const call = this.postId ? this.api.updateBlogPost(this.postId, built.body) : this.api.createBlogPost(built.body);
    const outcome = await settle(call, () => true, { fallback: 'Failed to save post.', errorFallback: 'An error occurred while saving.' });
    this.saving.set(false);
    if (outcome.ok) {
      void this.router.navigate(['/master-admin/blog']);
      return;
    }
    this.error.set(outcome.kind === 'refused' ? outcome.message : 'An error occurred while saving.');
  }

  protected cancel(): void {
    void this.router.navigate(['/master-admin/blog']);
  }
}
