import { ChangeDetectionStrategy, Component, computed, inject, OnInit, signal } from '@angular/core';
import { ActivatedRoute, RouterLink } from '@angular/router';
import { CdkTrapFocus } from '@angular/cdk/a11y';
import { Observable } from 'rxjs';
import { settle } from '../core/api/request-state';
import { inputValue } from '../core/forms/input-value';
import { SafeHtmlPipe } from '../core/html/safe-html.pipe';
import { ResultEnvelope } from '../core/records/result-envelope';
import { formatDuration } from '../community/shared/media-duration';
import { memberDate } from '../creator/members/member-display';
import { ConsoleListState } from './console-list-state';
import { accessLabel, contentStatusLabel, recurrenceLabel } from './console-labels';
import { ConsolePagerComponent } from './console-pager.component';
import { CONSOLE_PAGE_STYLES } from './console-page-styles';
import { ConsoleSearchComponent } from './console-search.component';
import { MasterAdminApi } from './master-admin.api';
import { CommunityEventsAnswer, CommunityPostsAnswer, ConsoleCourse, ConsoleEvent, ConsoleLesson, ConsolePost } from './master-admin-records';

const PAGE_SIZE = 20;
type ContentTab = 'posts' | 'events' | 'courses';

/** What a dialog shows: one of the three details, or a course's lesson list. */
type Detail =
  | { kind: 'post'; post: ConsolePost }
  | { kind: 'event'; event: ConsoleEvent }
  | { kind: 'course'; course: ConsoleCourse }
  | { kind: 'lesson'; lesson: ConsoleLesson };

/** A community's posts, events and courses, read only; each tab loads when first opened. */
@Component({
  selector: 'app-master-admin-community-content',
  imports: [ConsolePagerComponent, RouterLink, SafeHtmlPipe, CdkTrapFocus, ConsoleSearchComponent],
  template: `
    <a class="back-link" routerLink="/master-admin/communities">← Communities </a>
    <div class="head"><h1>{{ communityName() || 'Content' }}</h1></div>
    <div class="tabs" role="tablist" aria-label="Content">
      @for (entry of tabs; track entry.tab) {
        <button type="button" role="tab" class="tab" [class.active]="tab() === entry.tab" [attr.aria-selected]="tab() === entry.tab" (click)="open(entry.tab)">{{ entry.label }}</button>
      }
    </div>

    @switch (tab()) {
      @case ('posts') {
        <app-console-search [list]="posts" label="Search posts" placeholder="Search posts..." />
        @if (posts.loader.loading()) {
          <p class="state" role="status">Loading posts...</p>
        } @else if (posts.loader.items().length === 0) {
          <p class="state">{{ posts.loader.error() || 'No posts found.' }}</p>
        } @else {
          <div class="nw-admin-table">
            <table>
              <thead>
                <tr>
                  <th scope="col">Title</th>
                  <th scope="col">Author</th>
                  <th scope="col">Status</th>
                  <th scope="col">Access</th>
                  <th scope="col">Views</th>
                  <th scope="col">Likes</th>
                  <th scope="col">Comments</th>
                  <th scope="col">Published</th>
                </tr>
              </thead>
              <tbody>
                @for (post of posts.loader.items(); track post.id) {
                  <tr class="clickable" (click)="openPost(post)">
                    <td><button type="button" class="link" (click)="openPost(post, $event)">{{ post.title }}</button></td>
                    <td>{{ post.authorName || '—' }}</td>
                    <td>{{ status(post.status) }}</td>
                    <td>{{ access(post.isFree) }}</td>
                    <td>{{ post.viewCount }}</td>
                    <td>{{ post.likeCount }}</td>
                    <td>{{ post.commentCount }}</td>
                    <td class="nowrap">{{ date(post.publishedAt) }}</td>
                  </tr>
                }
              </tbody>
            </table>
          </div>
          <app-console-pager [page]="posts.paging.page()" [totalCount]="posts.loader.totalCount()" [pageSize]="pageSize" (pageChange)="posts.paging.goTo($event)" />
        }
      }
      @case ('events') {
        <app-console-search [list]="events" label="Search events" placeholder="Search events..." />
        @if (events.loader.loading()) {
          <p class="state" role="status">Loading events...</p>
        } @else if (events.loader.items().length === 0) {
          <p class="state">{{ events.loader.error() || 'No events found.' }}</p>
        } @else {
          <div class="nw-admin-table">
            <table>
              <thead>
                <tr>
                  <th scope="col">Title</th>
                  <th scope="col">Created By</th>
                  <th scope="col">Event Date</th>
                  <th scope="col">Status</th>
                  <th scope="col">Created</th>
                </tr>
              </thead>
              <tbody>
                @for (event of events.loader.items(); track event.id) {
                  <tr class="clickable" (click)="openEvent(event)">
                    <td><button type="button" class="link" (click)="openEvent(event, $event)">{{ event.title }}</button></td>
                    <td>{{ event.createdByName || '—' }}</td>
                    <td class="nowrap">{{ dateTime(event.eventDateUtc) }}</td>
                    <td>
                      <span [class]="'nw-tone-badge ' + (event.isCancelled ? 'red' : 'green')">{{ event.isCancelled ? 'Cancelled' : 'Active' }}</span>
                    </td>
                    <td class="nowrap">{{ date(event.createdAt) }}</td>
                  </tr>
                }
              </tbody>
            </table>
          </div>
          <app-console-pager [page]="events.paging.page()" [totalCount]="events.loader.totalCount()" [pageSize]="pageSize" (pageChange)="events.paging.goTo($event)" />
        }
      }
      @case ('courses') {
        @if (coursesLoading()) {
          <p class="state" role="status">Loading courses...</p>
        } @else if (courses().length === 0) {
          <p class="state">No courses found.</p>
        } @else {
          <ul class="courses">
            @for (course of courses(); track course.id) {
              <li class="nw-card">
                <button type="button" class="course" (click)="openCourse(course)">
                  <strong>{{ course.title }}</strong>
                  <span class="muted small">{{ status(course.status) }} · {{ access(course.isFree) }} · {{ course.lessonCount }} {{ course.lessonCount === 1 ? 'lesson' : 'lessons' }}</span>
                </button>
              </li>
            }
          </ul>
        }
      }
    }

    @if (dialogOpen()) {
      <div class="nw-dialog-backdrop" (click)="backdrop($event)" (keydown.escape)="closeDialog()">
        <div class="dialog nw-card" role="dialog" aria-modal="true" aria-labelledby="content-dialog-title" cdkTrapFocus [cdkTrapFocusAutoCapture]="true">
          @if (dialogLoading()) {
            <p class="state" role="status" id="content-dialog-title">Loading...</p>
          } @else {
            @switch (detail()?.kind) {
              @case ('post') {
                @if (postDetail(); as post) {
                  <header>
                    <div>
                      <h2 id="content-dialog-title">{{ post.title }}</h2>
                      <p class="muted">{{ post.authorName }} · {{ post.viewCount }}{{ ' views' }} · {{ post.likeCount }}{{ ' likes' }} · {{ post.commentCount }}{{ ' comments' }}</p>
                    </div>
                    <button type="button" class="close" aria-label="Close" (click)="closeDialog()">×</button>
                  </header>
                  @if (post.heroImageUrl) {
                    <img class="hero" [src]="post.heroImageUrl" alt="" />
                  }
                  <div class="rich-content body" [innerHTML]="post.content | safeHtml"></div>
                }
              }
              @case ('event') {
                @if (eventDetail(); as event) {
                  <header>
                    <div>
                      <h2 id="content-dialog-title">{{ event.title }}</h2>
                      <p class="muted">{{ event.createdByName }} · {{ dateTime(event.eventDateUtc) }} · {{ access(event.isFree) }} · {{ recurrence(event.recurrenceType) }}</p>
                    </div>
                    <button type="button" class="close" aria-label="Close" (click)="closeDialog()">×</button>
                  </header>
                  <div class="rich-content body" [innerHTML]="event.description | safeHtml"></div>
                }
              }
              @case ('course') {
                @if (courseDetail(); as course) {
                  <header>
                    <h2 id="content-dialog-title">{{ course.title }}</h2>
                    <button type="button" class="close" aria-label="Close" (click)="closeDialog()">×</button>
                  </header>
                  @if (!course.lessons?.length) {
                    <p class="muted">No lessons in this course.</p>
                  } @else {
                    <ol class="lessons">
                      @for (lesson of course.lessons; track lesson.id) {
                        <li>
                          <button type="button" class="link" (click)="openLesson(course, lesson.id)">{{ lesson.title }}</button>
                          @if (lesson.groupName) {
                            <span class="muted small">{{ lesson.groupName }}</span>
                          }
                        </li>
                      }
                    </ol>
                  }
                  <div class="actions"><button type="button" class="nw-button" (click)="closeDialog()">Close</button></div>
                }
              }
              @case ('lesson') {
                @if (lessonDetail(); as lesson) {
                  <header>
                    <div>
                      <h2 id="content-dialog-title">{{ lesson.title }}</h2>
                      @if (lesson.videoDuration) {
                        <p class="muted">{{ duration(lesson.videoDuration) }}</p>
                      }
                    </div>
                    <button type="button" class="close" aria-label="Close" (click)="closeDialog()">×</button>
                  </header>
                  @if (lesson.videoThumbnailUrl) {
                    <img class="hero" [src]="lesson.videoThumbnailUrl" alt="" />
                  }
                  <div class="rich-content body" [innerHTML]="lesson.content | safeHtml"></div>
                }
              }
              @default {
                <header>
                  <p class="state error" role="alert" id="content-dialog-title">{{ dialogError() || 'Not found.' }}</p>
                  <button type="button" class="close" aria-label="Close" (click)="closeDialog()">×</button>
                </header>
              }
            }
          }
        </div>
      </div>
    }
  `,
  styles: [
    CONSOLE_PAGE_STYLES,
    `
      .tabs {
        display: flex;
        gap: 4px;
        border-bottom: 1px solid var(--border-color);
        margin-bottom: 16px;
      }
      .tab {
        background: none;
        border: 0;
        border-bottom: 2px solid transparent;
        padding: 10px 14px;
        color: var(--text-secondary);
        font: inherit;
        font-weight: 600;
        cursor: pointer;
      }
      .tab.active {
        color: var(--text-primary);
        border-bottom-color: var(--accent-blue);
      }
      .courses {
        list-style: none;
        padding: 0;
        margin: 0;
        display: grid;
        gap: 10px;
      }
      .course {
        display: flex;
        flex-direction: column;
        align-items: flex-start;
        gap: 4px;
        width: 100%;
        padding: 14px 16px;
        background: none;
        border: 0;
        color: inherit;
        font: inherit;
        text-align: left;
        cursor: pointer;
      }
      .lessons li {
        display: flex;
        gap: 10px;
        align-items: baseline;
        padding: 6px 0;
      }
      .hero {
        max-width: 100%;
        border-radius: 8px;
        margin: 8px 0;
      }
      .body {
        margin-top: 12px;
      }
      .actions {
        display: flex;
        justify-content: flex-end;
        margin-top: 16px;
      }
    `,
  ],
  changeDetection: ChangeDetectionStrategy.OnPush,
})
export class MasterAdminCommunityContentPage implements OnInit {
  private readonly api = inject(MasterAdminApi);
  private readonly communityId = inject(ActivatedRoute).snapshot.paramMap.get('communityId') ?? '';
  protected readonly tabs: readonly { tab: ContentTab; label: string }[] = [
    { tab: 'posts', label: ' Posts ' },
    { tab: 'events', label: ' Events ' },
    { tab: 'courses', label: ' Courses ' },
  ];
  protected readonly tab = signal<ContentTab>('posts');
  private readonly opened = new Set<ContentTab>();
  private readonly coursesName = signal('');
  /** The community's name as whichever tab's answer gave it. */
  protected readonly communityName = computed(() => this.posts.answer()?.communityName || this.events.answer()?.communityName || this.coursesName());
  protected readonly pageSize = PAGE_SIZE;

  protected readonly posts = new ConsoleListState<ConsolePost, CommunityPostsAnswer>(
    (query) => this.api.getAdminCommunityPosts(this.communityId, query),
    (answer) => answer.posts,
    'Failed to load posts.',
    { pageSize: PAGE_SIZE, notFound: 'Community not found.' },
  );
  protected readonly events = new ConsoleListState<ConsoleEvent, CommunityEventsAnswer>(
    (query) => this.api.getAdminCommunityEvents(this.communityId, query),
    (answer) => answer.events,
    'Failed to load events.',
    { pageSize: PAGE_SIZE, notFound: 'Community not found.' },
  );
  protected readonly courses = signal<ConsoleCourse[]>([]);
  protected readonly coursesLoading = signal(false);

  protected readonly dialogOpen = signal(false);
  protected readonly dialogLoading = signal(false);
  protected readonly dialogError = signal('');
  protected readonly detail = signal<Detail | null>(null);
  private dialogRequest = 0;

  protected readonly value = inputValue;
  protected readonly date = memberDate;
  protected readonly status = contentStatusLabel;
  protected readonly access = accessLabel;
  protected readonly recurrence = recurrenceLabel;
  protected readonly duration = formatDuration;

  ngOnInit(): void {
    this.open('posts');
  }

  protected open(tab: ContentTab): void {
    this.tab.set(tab);
    if (this.opened.has(tab)) return;
    this.opened.add(tab);
    if (tab === 'posts') void this.posts.reload();
    else if (tab === 'events') void this.events.reload();
    else void this.loadCourses();
  }

  private async loadCourses(): Promise<void> {
    this.coursesLoading.set(true);
    const outcome = await settle(this.api.getAdminCommunityCourses(this.communityId), (answer) => answer, { fallback: 'Failed to load courses.' });
    this.coursesLoading.set(false);
    if (!outcome.ok) return;
    this.courses.set(outcome.value.courses ?? []);
    this.coursesName.set(outcome.value.communityName ?? '');
  }

  protected openPost(post: ConsolePost, event?: Event): void {
    event?.stopPropagation();
    void this.showDetail(this.api.getAdminCommunityPost(this.communityId, post.id), (answer) => ({ kind: 'post', post: answer.post }));
  }

  protected openEvent(row: ConsoleEvent, event?: Event): void {
    event?.stopPropagation();
    void this.showDetail(this.api.getAdminCommunityEvent(this.communityId, row.id), (answer) => ({ kind: 'event', event: answer.event }));
  }

  protected openCourse(course: ConsoleCourse): void {
    void this.showDetail(this.api.getAdminCommunityCourse(this.communityId, course.id), (answer) => ({ kind: 'course', course: answer.course }));
  }

  protected openLesson(course: ConsoleCourse, lessonId: string): void {
    void this.showDetail(this.api.getAdminCourseLesson(this.communityId, course.id, lessonId), (answer) => ({ kind: 'lesson', lesson: answer.lesson }));
  }

  /** Opens the dialog at once and fills it with the detail; only the newest request's answer shows. */
  private async showDetail<A extends ResultEnvelope>(call: Observable<A>, read: (answer: A) => Detail): Promise<void> {
    const request = ++this.dialogRequest;
    this.dialogOpen.set(true);
    this.dialogLoading.set(true);
    this.dialogError.set('');
    this.detail.set(null);
    const outcome = await settle(call, read, { fallback: 'Failed to load the details.', notFound: 'Not found.' });
    if (request !== this.dialogRequest) return;
    this.dialogLoading.set(false);
    if (outcome.ok) this.detail.set(outcome.value);
    else this.dialogError.set(outcome.message);
  }

  protected postDetail(): ConsolePost | null {
    const detail = this.detail();
    return detail?.kind === 'post' ? detail.post : null;
  }

  protected eventDetail(): ConsoleEvent | null {
    const detail = this.detail();
    return detail?.kind === 'event' ? detail.event : null;
  }

  protected courseDetail(): ConsoleCourse | null {
    const detail = this.detail();
    return detail?.kind === 'course' ? detail.course : null;
  }

  protected lessonDetail(): ConsoleLesson | null {
    const detail = this.detail();
    return detail?.kind === 'lesson' ? detail.lesson : null;
  }

  protected dateTime(value: string | null | undefined): string {
    const time = value ? Date.parse(value) : Number.NaN;
    return Number.isNaN(time)
      ? '—'
      : new Date(time).toLocaleString('en-US', { month: 'short', day: 'numeric', year: 'numeric', hour: 'numeric', minute: '2-digit' });
  }

  protected backdrop(event: MouseEvent): void {
    if (event.target === event.currentTarget) this.closeDialog();
  }

  protected closeDialog(): void {
    this.dialogRequest++;
    this.dialogOpen.set(false);
    this.detail.set(null);
  }
}
