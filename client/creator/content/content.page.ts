import { ChangeDetectionStrategy, Component, computed, effect, inject, signal, untracked } from '@angular/core';
import { Router } from '@angular/router';
import { AdminPaginationComponent } from '../../core/components/admin-pagination.component';
import { inputValue } from '../../core/forms/input-value';
import { ShellDialogs } from '../../core/main/shell-dialogs.service';
import { ShellState } from '../../core/main/shell-state.service';
import { CheckoutApi } from '../../community/checkout/checkout.api';
import { CreatorPostListItem } from './creator-post-records';
import { readAccessPlans } from '../shared/access-plans';
import { AdminListLoader } from '../shared/admin-list-loader';
import { AdminRowRemoval } from '../shared/admin-row-removal';
import { ListPaging } from '../shared/list-paging';
import { ADMIN_LIST_PAGE_STYLES } from '../shared/admin-list-page-styles';
import { CopyIdButtonComponent } from '../shared/copy-id-button.component';
import { CreatorPostsApi } from './creator-posts.api';
import { accessBadge, listDate, listViews, postCountText, statusBadge } from './content-list-rules';
import { RecordPageLinks } from '../shared/record-page-links';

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
                <tr (click)="editor.open(post.id)">
                  <td class="title-cell">
                    <div class="title-row">
                      <a class="title" [attr.href]="editor.address(post.id)" (click)="$event.preventDefault()">{{ post.title }}</a>
                      <app-copy-id-button [id]="post.id" [label]="'Copy the id of ' + post.title" />
                    </div>
                    @if (post.excerpt) {
                      <p class="subline">{{ post.excerpt }}</p>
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
          (pageChange)="paging.goTo($event)"
          (pageSizeChange)="paging.resize($event)"
        />
      }
    </div>
  `,
  styles: [
    ADMIN_LIST_PAGE_STYLES,
    `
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
    @media (max-width: 700px) {
      .content-page {
        padding: 16px;
      }
    }
  `,
  ],
  changeDetection: ChangeDetectionStrategy.OnPush,
})
export class ContentPage {
  private readonly api = inject(CreatorPostsApi);
  private readonly plansApi = inject(CheckoutApi);
  private readonly shell = inject(ShellState);
  private readonly dialogs = inject(ShellDialogs);
  private readonly router = inject(Router);
  protected readonly editor = new RecordPageLinks(this.router, '/app/admin/content/edit');

  protected readonly statusChoices = STATUS_CHOICES;
  protected readonly searchText = signal('');
  protected readonly status = signal('');
  protected readonly paging = new ListPaging(() => this.reload());
  protected readonly page = this.paging.page;
  protected readonly pageSize = this.paging.pageSize;
  private readonly list = new AdminListLoader<CreatorPostListItem>();
  private readonly removal = new AdminRowRemoval(this.dialogs, this.list, this.paging, () => this.communityId);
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



  protected newPost(): void {
    void this.router.navigateByUrl('/app/admin/content/new');
  }

  protected async remove(post: CreatorPostListItem, event: Event): Promise<void> {
    event.stopPropagation();
    const question = { title: 'Delete Post', message: 'Are you sure you want to delete this post?' };
    await this.removal.remove(post, question, (communityId) => this.api.deletePost(communityId, post.id), 'Content');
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
    const plans = await readAccessPlans(this.plansApi, communityId);
    if (!plans || communityId !== this.communityId) return;
    this.planNames.set(new Map(plans.map((plan) => [plan.id, plan.name])));
  }
}
