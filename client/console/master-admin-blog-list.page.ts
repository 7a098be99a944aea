import { ChangeDetectionStrategy, Component, inject, OnInit, signal } from '@angular/core';
import { Router, RouterLink } from '@angular/router';
import { settle } from '../core/api/request-state';
import { memberDate } from '../creator/members/member-display';
import { ConsoleListState } from './console-list-state';
import { blogStatusShown } from './console-labels';
import { ConsoleConfirm } from './console-confirm.service';
import { ConsolePagerComponent } from './console-pager.component';
import { CONSOLE_PAGE_STYLES } from './console-page-styles';
import { MasterAdminApi } from './master-admin.api';
import { BlogPost, BlogPostsAnswer } from './master-admin-records';

const PAGE_SIZE = 20;

/** The public blog's posts, newest first, with editing and deletion. */
@Component({
  selector: 'app-master-admin-blog-list',
  imports: [ConsolePagerComponent, RouterLink],
  template: `
    <div class="head">
      <h1>Blog Posts</h1>
      <a class="nw-button primary" routerLink="/master-admin/blog/new"> New Post </a>
    </div>
    @if (notice()) {
      <p class="state error" role="alert">{{ notice() }}</p>
    }
    @if (list.loader.loading()) {
      <p class="state" role="status">Loading posts...</p>
    } @else if (list.loader.items().length === 0) {
      <p class="state">{{ list.loader.error() || 'No blog posts yet. Create your first post!' }}</p>
    } @else {
      <div class="nw-admin-table">
        <table>
          <thead>
            <tr>
              <th scope="col">Title</th>
              <th scope="col">Category</th>
              <th scope="col">Status</th>
              <th scope="col">Views</th>
              <th scope="col">Published</th>
              <th scope="col">Actions</th>
            </tr>
          </thead>
          <tbody>
            @for (post of list.loader.items(); track post.id) {
              <tr>
                <td>
                  <strong>{{ post.title }}</strong>
                  <div class="muted small">{{ '/blog/' + post.slug }}</div>
                </td>
                <td>{{ post.category }}</td>
                <td><span [class]="'nw-tone-badge ' + shown(post).tone">{{ shown(post).label }}</span></td>
                <td>{{ post.viewCount }}</td>
                <td class="nowrap">{{ post.publishedAt ? date(post.publishedAt) : '—' }}</td>
                <td class="nowrap">
                  <button type="button" class="nw-button small" [attr.aria-label]="'Edit ' + post.title" (click)="edit(post)">Edit</button>
                  <button type="button" class="nw-button small remove" [attr.aria-label]="'Delete ' + post.title" [disabled]="deleting() === post.id" (click)="remove(post)">Delete</button>
                </td>
              </tr>
            }
          </tbody>
        </table>
      </div>
      <app-console-pager [page]="list.paging.page()" [totalCount]="list.loader.totalCount()" [pageSize]="pageSize" (pageChange)="list.paging.goTo($event)" />
    }
  `,
  styles: [
    CONSOLE_PAGE_STYLES,
    `
      .remove {
        color: var(--error-text);
      }
      td .nw-button + .nw-button {
        margin-left: 6px;
      }
      a.nw-button {
        text-decoration: none;
      }
    `,
  ],
  changeDetection: ChangeDetectionStrategy.OnPush,
})
export class MasterAdminBlogListPage implements OnInit {
  private readonly api = inject(MasterAdminApi);
  private readonly router = inject(Router);
  private readonly confirm = inject(ConsoleConfirm);
  protected readonly pageSize = PAGE_SIZE;
  protected readonly list = new ConsoleListState<BlogPost, BlogPostsAnswer>(
    (query) => this.api.getAdminBlogPosts({ page: query.page, pageSize: query.pageSize }),
    (answer) => answer.posts,
    'Failed to load posts.',
    { pageSize: PAGE_SIZE },
  );
  protected readonly deleting = signal<string | null>(null);
  protected readonly notice = signal('');
  protected readonly date = memberDate;
  protected readonly shown = (post: BlogPost) => blogStatusShown(post);

  ngOnInit(): void {
    void this.list.reload();
  }

  protected edit(post: BlogPost): void {
    void this.router.navigate(['/master-admin/blog/edit', post.id]);
  }

  protected async remove(post: BlogPost): Promise<void> {
    if (this.deleting()) return;
    if (!(await this.confirm.ask('Delete Post', 'Are you sure you want to delete this post?', 'Delete'))) return;
    this.deleting.set(post.id);
    const outcome = await settle(this.api.deleteBlogPost(post.id), () => true, { fallback: 'Failed to delete post.' });
    this.deleting.set(null);
    this.notice.set(outcome.ok ? '' : outcome.message);
    // A page emptied by the delete falls back to the one before it.
    if (outcome.ok && this.list.loader.items().length === 1 && this.list.paging.page() > 1) this.list.paging.page.update((page) => page - 1);
    void this.list.reload();
  }
}
