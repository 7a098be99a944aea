import { ChangeDetectionStrategy, Component, effect, inject, signal, untracked } from '@angular/core';
import { Router } from '@angular/router';
import { AdminPaginationComponent } from '../../core/components/admin-pagination.component';
import { ShellDialogs } from '../../core/main/shell-dialogs.service';
import { ShellState } from '../../core/main/shell-state.service';
import { CheckoutApi } from '../../community/checkout/checkout.api';
import { accessBadge, listDate, statusBadge } from '../content/content-list-rules';
import { readAccessPlans } from '../shared/access-plans';
import { AdminListLoader } from '../shared/admin-list-loader';
import { AdminRowRemoval } from '../shared/admin-row-removal';
import { ADMIN_LIST_PAGE_STYLES } from '../shared/admin-list-page-styles';
import { CopyIdButtonComponent } from '../shared/copy-id-button.component';
import { ListPaging } from '../shared/list-paging';
import { CreatorCourseListItem, CreatorCoursesApi } from './creator-courses.api';
import { RecordPageLinks } from '../shared/record-page-links';

@Component({
  selector: 'app-courses',
  imports: [AdminPaginationComponent, CopyIdButtonComponent],
  template: `
    <div class="courses-page">
      <div class="top">
        <button type="button" class="nw-button primary" (click)="newCourse()"> New Course </button>
      </div>

      @if (loading()) {
        <p class="state" role="status"><span class="spinner" aria-hidden="true"></span> Loading courses...</p>
      } @else if (error()) {
        <div class="state error" role="alert">
          <p>{{ error() }}</p>
          <button type="button" class="nw-button small" (click)="reload()">Try again</button>
        </div>
      } @else if (courses().length === 0) {
        <div class="empty">
          <h2>No courses yet</h2>
          <p>Create your first learning course for your community members.</p>
          <button type="button" class="nw-button primary" (click)="newCourse()">Create Your First Course</button>
        </div>
      } @else {
        <div class="nw-admin-table">
          <table>
            <thead>
              <tr>
                <th scope="col">Title</th>
                <th scope="col">Lessons</th>
                <th scope="col">Access</th>
                <th scope="col">Status</th>
                <th scope="col">Created</th>
                <th scope="col"><span class="visually-hidden">Delete</span></th>
              </tr>
            </thead>
            <tbody>
              @for (course of courses(); track course.id) {
                <tr (click)="editor.open(course.id)">
                  <td class="title-cell">
                    <div class="title-row">
                      <a class="title" [attr.href]="editor.address(course.id)" (click)="$event.preventDefault()">{{ course.title }}</a>
                      <app-copy-id-button [id]="course.id" [label]="'Copy the id of ' + course.title" />
                    </div>
                    @if (course.description) {
                      <p class="subline">{{ course.description }}</p>
                    }
                  </td>
                  <td class="lessons">{{ course.publishedLessonCount }}/{{ course.lessonCount }}</td>
                  <td>
                    @let access = access$(course);
                    <span [class]="'nw-tone-badge ' + access.tone" [attr.title]="access.tooltip || null">{{ access.label }}</span>
                  </td>
                  <td><span [class]="'nw-tone-badge ' + status$(course).tone">{{ status$(course).label }}</span></td>
                  <td class="date">{{ date(course) }}</td>
                  <td class="actions">
                    <button type="button" class="delete" [attr.aria-label]="'Delete ' + course.title" (click)="remove(course, $event)">🗑</button>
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
      .courses-page {
        padding: 24px;
        max-width: 1200px;
        margin: 0 auto;
      }
      .top {
        display: flex;
        justify-content: flex-end;
        margin-bottom: 16px;
      }
      .lessons {
        white-space: nowrap;
        color: var(--text-secondary);
      }
      @media (max-width: 700px) {
        .courses-page {
          padding: 16px;
        }
      }
    `,
  ],
  changeDetection: ChangeDetectionStrategy.OnPush,
})
export class CoursesPage {
  private readonly api = inject(CreatorCoursesApi);
  private readonly plansApi = inject(CheckoutApi);
  private readonly shell = inject(ShellState);
  private readonly dialogs = inject(ShellDialogs);
  private readonly router = inject(Router);
  protected readonly editor = new RecordPageLinks(this.router, '/app/admin/courses/edit');

  protected readonly paging = new ListPaging(() => this.reload());
  protected readonly page = this.paging.page;
  protected readonly pageSize = this.paging.pageSize;
  private readonly list = new AdminListLoader<CreatorCourseListItem>();
  private readonly removal = new AdminRowRemoval(this.dialogs, this.list, this.paging, () => this.communityId);
  protected readonly courses = this.list.items;
  protected readonly totalCount = this.list.totalCount;
  protected readonly loading = this.list.loading;
  protected readonly error = this.list.error;
  private readonly planNames = signal<ReadonlyMap<string, string>>(new Map());

  protected readonly status$ = (course: CreatorCourseListItem) => statusBadge({ status: course.status, publishedAt: null });
  protected readonly access$ = (course: CreatorCourseListItem) => accessBadge(course, this.planNames());
  protected readonly date = (course: CreatorCourseListItem) => listDate({ status: course.status, publishedAt: null, createdAt: course.createdAt });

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

  protected newCourse(): void {
    void this.router.navigateByUrl('/app/admin/courses/new');
  }

  protected async remove(course: CreatorCourseListItem, event: Event): Promise<void> {
    event.stopPropagation();
    const question = { title: 'Delete Course', message: 'Are you sure you want to delete this course?' };
    await this.removal.remove(course, question, (communityId) => this.api.deleteCourse(communityId, course.id), 'Courses');
  }

  protected reload(): void {
    const communityId = this.communityId;
    const call = communityId ? this.api.getCourses(communityId, { page: this.page(), pageSize: this.pageSize() }) : null;
    void this.list.load(call, (answer) => ({ items: Array.isArray(answer.courses) ? answer.courses : [], totalCount: Number(answer.totalCount) || 0 }), {
      fallback: 'Failed to load courses',
    });
  }

  private async loadPlans(communityId: string | undefined): Promise<void> {
    if (!communityId) return;
    const plans = await readAccessPlans(this.plansApi, communityId);
    if (!plans || communityId !== this.communityId) return;
    this.planNames.set(new Map(plans.map((plan) => [plan.id, plan.name])));
  }
}
