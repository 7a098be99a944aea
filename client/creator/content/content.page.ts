import { ChangeDetectionStrategy, Component, computed, effect, inject, signal, untracked } from '@angular/core';
import { Router } from '@angular/router';
import { firstValueFrom } from 'rxjs';
import { settle } from '../../core/api/request-state';
import { AdminPaginationComponent } from '../../core/components/admin-pagination.component';
import { readAdminPageSize } from '../../core/components/admin-page-size';
import { inputValue } from '../../core/forms/input-value';
import { ShellDialogs } from '../../core/main/shell-dialogs.service';
import { ShellState } from '../../core/main/shell-state.service';
import { CheckoutApi } from '../../community/checkout/checkout.api';
import { CreatorPostListItem } from './creator-post-records';
import { AdminListLoader } from '../shared/admin-list-loader';
import { CopyIdButtonComponent } from '../shared/copy-id-button.component';
import { CreatorPostsApi } from './creator-posts.api';
import { accessBadge, listDate, listViews, postCountText, statusBadge } from './content-list-rules';

const STATUS_CHOICES: readonly { label: string; value: string }[] = [
  { label: 'All Status', value: '' },
  { label: 'Draft', value: '0' },
  { label: 'Published', value: '1' },
  { label: 'Archived', value: '2' },
];

@Component({
  selector: 'app-content',
  imports: [AdminPaginationComponent, CopyIdButtonComponent],
  template: `
    <div class="content-page">
      <div class="filters">
        <input
          class="nw-input search"
          type="search"
          name="search"
          aria-label="Search posts"
          placeholder="Search posts..."
          [value]="searchText()"
          (input)="searchText.set(value($event))"
          (keydown.enter)="search()"
        />
        <select class="nw-input status" name="status" aria-label="Status" (change)="chooseStatus($event)">
          @for (choice of statusChoices; track choice.value) {
            <option [value]="choice.value" [selected]="status() === choice.value">{{ choice.label }}</option>
          }
        </select>
        <button type="button" class="nw-button primary" (click)="newPost()"> New Post </button>
      </div>

      @if (loading()) {
        <p class="state" role="status"><span class="spinner" aria-hidden="true"></span> Loading posts...</p>
      } @else if (error()) {
        <div class="state error" role="alert">
          <p>{{ error() }}</p>
          <button type="button" class="nw-button small" (click)="reload()">Try again</button>
        </div>
      } @else if (posts().length === 0) {
        <div class="empty">
          <h2>No posts yet</h2>
          <p>Create your first post to share with your community.</p>
          <button type="button" class="nw-button primary" (click)="newPost()">Create Your First Post</button>
        </div>
      } @else {
        <p class="count">{{ countText() }}</p>
        <div class="nw-admin-table">
          <table>
            <thead>
              <tr>
                <th scope="col">Title</th>
                <th scope="col">Status</th>
                <th scope="col">Access</th>
                <th scope="col">Date</th>
                <th scope="col">Views</th>
                <th scope="col"><span class="visually-hidden">Delete</span></th>
              </tr>
            </thead>
            <tbody>
              @for (post of posts(); track post.id) {
                <tr (click)="open(post)">
                  <td class="title-cell">
                    <div class="title-row">
                      <a class="title" [attr.href]="editAddress(post)" (click)="$event.preventDefault()">{{ post.title }}</a>
                      <app-copy-id-button [id]="post.id" [label]="'Copy the id of ' + post.title" />
                    </div>
                    @if (post.excerpt) {
                      <p class="excerpt">{{ post.excerpt }}</p>
                    }
                  </td>
                  <td><span [class]="'nw-tone-badge ' + status$(post).tone">{{ status$(post).label }}</span></td>
                  <td>
                    @let access = access$(post);
                    <span [class]="'nw-tone-badge ' + access.tone" [attr.title]="access.tooltip || null">{{ access.label }}</span>
                  </td>
                  <td class="date">{{ date(post) }}</td>
                  <td class="views">{{ views(post) }}</td>
                  <td class="actions">
                    <button type="button" class="delete" [attr.aria-label]="'Delete ' + post.title" (click)="remove(post, $event)">🗑</button>
                  </td>
                </tr>
              }
            </tbody>
          </table>
        </div>
        <app-admin-pagination
          [currentPage]="page()"
          [pageSize]="pageSize()"
          [totalCount]="totalCount()"
          (pageChange)="goToPage($event)"
          (pageSizeChange)="changePageSize($event)"
        />
      }
    </div>
  `,
  styles: `
    :host {
      display: block;
    }
    .content-page {
      padding: 24px;
      max-width: 1200px;
      margin: 0 auto;
    }
    .filters {
      display: flex;
      gap: 10px;
      flex-wrap: wrap;
      margin-bottom: 16px;
    }
    .search {
      flex: 1 1 240px;
    }
    .status {
      flex: 0 0 160px;
    }
    .state {
      display: flex;
      align-items: center;
      justify-content: center;
      gap: 10px;
      padding: 40px 0;
      color: var(--text-secondary);
    }
    .state.error {
      flex-direction: column;
      color: var(--error-text);
    }
    .state.error p {
      margin: 0;
    }
    .empty {
      text-align: center;
      padding: 48px 16px;
      border: 1px dashed var(--border-color);
      border-radius: 12px;
    }
    .empty h2 {
      margin: 0 0 6px;
    }
    .empty p {
      margin: 0 0 16px;
      color: var(--text-secondary);
    }
    .count {
      margin: 0 0 8px;
      color: var(--text-secondary);
      font-size: 14px;
    }
    td {
      vertical-align: top;
    }
    tbody tr {
      cursor: pointer;
    }
    tbody tr:hover {
      background: var(--bg-hover);
    }
    .title-cell {
      min-width: 200px;
    }
    .title-row {
      display: flex;
      align-items: center;
      gap: 8px;
    }
    .title {
      color: var(--text-primary);
      font-weight: 600;
      text-decoration: none;
      overflow-wrap: anywhere;
    }
    .excerpt {
      margin: 4px 0 0;
      color: var(--text-muted);
      font-size: 13px;
      display: -webkit-box;
      -webkit-line-clamp: 2;
      -webkit-box-orient: vertical;
      overflow: hidden;
    }
    .date {
      min-width: 110px;
      color: var(--text-secondary);
    }
    .views {
      white-space: nowrap;
      color: var(--text-secondary);
    }
    .delete {
      border: none;
      background: none;
      cursor: pointer;
      font-size: 16px;
      padding: 2px 6px;
      border-radius: 6px;
    }
    .delete:hover {
      background: rgba(237, 66, 69, 0.15);
    }
    @media (max-width: 700px) {
      .content-page {
        padding: 16px;
      }
    }
  `,
  changeDetection: ChangeDetectionStrategy.OnPush,
})
export class ContentPage {
  private readonly api = inject(CreatorPostsApi);
  private readonly plansApi = inject(CheckoutApi);
  private readonly shell = inject(ShellState);
  private readonly dialogs = inject(ShellDialogs);
  private readonly router = inject(Router);

  protected readonly statusChoices = STATUS_CHOICES;
  protected readonly searchText = signal('');
  protected readonly status = signal('');
  protected readonly page = signal(1);
  protected readonly pageSize = signal(readAdminPageSize());
  private readonly list = new AdminListLoader<CreatorPostListItem>();
  protected readonly posts = this.list.items;
  protected readonly totalCount = this.list.totalCount;
  protected readonly loading = this.list.loading;
  protected readonly error = this.list.error;
  private readonly planNames = signal<ReadonlyMap<string, string>>(new Map());
  protected readonly countText = computed(() => postCountText(this.totalCount()));

  protected readonly value = inputValue;
  protected readonly status$ = (post: CreatorPostListItem) => statusBadge(post);
  protected readonly access$ = (post: CreatorPostListItem) => accessBadge(post, this.planNames());
  protected readonly date = (post: CreatorPostListItem) => listDate(post);
  protected readonly views = (post: CreatorPostListItem) => listViews(post);

  /** The search that the shown list was asked with; typing alone does not change it. */
  private appliedSearch = '';
  private communityId: string | undefined;

  constructor() {
    effect(() => {
      const id = this.shell.selectedAdminCommunity()?.id;
      untracked(() => {
        if (id === this.communityId) return;
        this.communityId = id;
        this.page.set(1);
        this.reload();
        void this.loadPlans(id);
      });
    });
  }

  protected search(): void {
    this.appliedSearch = this.searchText().trim();
    this.page.set(1);
    this.reload();
  }

  protected chooseStatus(event: Event): void {
    this.status.set(inputValue(event));
    this.page.set(1);
    this.reload();
  }

  protected goToPage(page: number): void {
    this.page.set(page);
    this.reload();
  }

  protected changePageSize(size: number): void {
    this.pageSize.set(size);
    this.page.set(1);
    this.reload();
  }

  protected newPost(): void {
    void this.router.navigateByUrl('/app/admin/content/new');
  }

  protected editAddress(post: CreatorPostListItem): string {
    return this.router.serializeUrl(this.router.createUrlTree(['/app/admin/content/edit', post.id]));
  }

  protected open(post: CreatorPostListItem): void {
    void this.router.navigate(['/app/admin/content/edit', post.id]);
  }

  protected async remove(post: CreatorPostListItem, event: Event): Promise<void> {
    event.stopPropagation();
    const communityId = this.communityId;
    if (!communityId) return;
    const choice = await this.dialogs.openConfirm('Delete Post', 'Are you sure you want to delete this post?');
    if (choice !== 'delete') return;
    try {
      const answer = await firstValueFrom(this.api.deletePost(communityId, post.id));
      if (answer?.success !== true) {
        console.error('[Content] delete refused:', answer?.message);
        return;
      }
    } catch (error) {
      console.error('[Content] delete failed:', error);
      return;
    }
    if (communityId !== this.communityId) return;
    this.list.drop((entry) => entry.id === post.id);
    if (this.posts().length === 0 && this.page() > 1) {
      this.page.update((page) => page - 1);
      this.reload();
    }
  }

  protected reload(): void {
    void this.load();
  }

  private async load(): Promise<void> {
    const communityId = this.communityId;
    const status = this.status();
    const call = communityId
      ? this.api.getPosts(communityId, {
          search: this.appliedSearch || undefined,
          status: status === '' ? undefined : Number(status),
          page: this.page(),
          pageSize: this.pageSize(),
        })
      : null;
    await this.list.load(call, (answer) => ({ items: Array.isArray(answer.posts) ? answer.posts : [], totalCount: Number(answer.totalCount) || 0 }), {
      fallback: 'Failed to load posts',
    });
  }

  private async loadPlans(communityId: string | undefined): Promise<void> {
    if (!communityId) return;
    const outcome = await settle(this.plansApi.getBillingPlans(communityId), (answer) => answer.plans ?? [], { fallback: '' });
    if (!outcome.ok || communityId !== this.communityId) return;
    this.planNames.set(new Map(outcome.value.map((plan) => [plan.id, plan.name])));
  }
}
