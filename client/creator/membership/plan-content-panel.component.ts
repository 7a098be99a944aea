import { SidePanelComponent } from '../shared/side-panel.component';
import { ChangeDetectionStrategy, Component, computed, inject, input, OnInit, output, signal } from '@angular/core';
import { settle } from '../../core/api/request-state';
import { ChatRoomAdminApi } from '../chat-rooms/chat-room-admin.api';
import { CreatorPostsApi } from '../content/creator-posts.api';
import { CreatorCoursesApi } from '../courses/creator-courses.api';
import { CreatorEventsApi } from '../events/creator-events.api';
import { CreatorMediaApi } from '../media/creator-media.api';
import { AdminBillingPlan } from './membership-records';
import { MembershipApi } from './membership.api';
import {
  ContentChoice,
  ContentSection,
  ContentSectionKey,
  ContentSelection,
  contentChoices,
  isTicked,
  planContentIds,
  selectedCount,
  selectionOf,
  toggleChoice,
} from './membership-rules';

const EMPTY_SELECTION: ContentSelection = { posts: [], courses: [], fileFolders: [], chatRooms: [], events: [] };

/** Which posts, courses, file folders, chat rooms and events one plan opens. */
@Component({
  selector: 'app-plan-content-panel',
  imports: [SidePanelComponent],
  template: `
    <app-side-panel [heading]="'Content for ' + plan().name" titleId="content-title" (closed)="closed.emit()">
      <div class="panel-body">
        @if (loading()) {
          <p class="state" role="status"><span class="spinner" aria-hidden="true"></span> Loading content...</p>
        } @else if (loadError()) {
          <p class="form-error" role="alert">{{ loadError() }}</p>
        } @else {
          @if (empty()) {
            <p class="intro"> No content has been created yet. Create posts, courses, file folders, chat rooms, or events first. </p>
          } @else {
            <p class="intro"> Select which content items members on this plan can access. Free items are available to everyone and don't need to be assigned. </p>
          }
          @for (section of shownSections(); track section.key) {
            <fieldset class="section">
              <legend>{{ section.label }}</legend>
              @for (item of section.items; track item.id) {
                <label class="choice" [class.free]="item.isFree">
                  <input type="checkbox" [checked]="ticked(section.key, item)" [disabled]="item.isFree" (change)="toggle(section.key, item, $event)" />
                  <span class="choice-name">{{ item.name }}</span>
                  @if (item.isFree) {
                    <span class="free-tag">(Free)</span>
                  }
                </label>
              }
            </fieldset>
          }
        }
        @if (saveError()) {
          <p class="form-error" role="alert">{{ saveError() }}</p>
        }
      </div>
      <div class="panel-footer" panel-footer>
        <span class="count">{{ count() }} items selected</span>
        <div class="actions">
          <button type="button" class="nw-button" (click)="closed.emit()">Cancel</button>
          <button type="button" class="nw-button primary" [disabled]="loading() || saving() || !!loadError()" (click)="save()">
            {{ saving() ? ' Saving... ' : ' Save ' }}
          </button>
        </div>
      </div>
    </app-side-panel>
  `,
  styleUrl: './membership-panels.css',
  changeDetection: ChangeDetectionStrategy.OnPush,
})
export class PlanContentPanelComponent implements OnInit {
  private readonly membership = inject(MembershipApi);
  private readonly postsApi = inject(CreatorPostsApi);
  private readonly coursesApi = inject(CreatorCoursesApi);
  private readonly libraryApi = inject(CreatorMediaApi);
  private readonly roomsApi = inject(ChatRoomAdminApi);
  private readonly eventsApi = inject(CreatorEventsApi);

  readonly communityId = input.required<string>();
  readonly plan = input.required<AdminBillingPlan>();
  readonly closed = output<void>();
  readonly saved = output<void>();

  protected readonly loading = signal(true);
  protected readonly loadError = signal('');
  protected readonly saving = signal(false);
  protected readonly saveError = signal('');
  protected readonly sections = signal<ContentSection[]>([]);
  protected readonly selection = signal<ContentSelection>(EMPTY_SELECTION);

  protected readonly shownSections = computed(() => this.sections().filter((section) => section.items.length > 0));
  protected readonly empty = computed(() => this.shownSections().length === 0);
  protected readonly count = computed(() => selectedCount(this.selection()));

  ngOnInit(): void {
    void this.load();
  }

  private async load(): Promise<void> {
    const communityId = this.communityId();
    const options = { fallback: 'Failed to load content' };
    const [posts, courses, folders, rooms, events, assigned] = await Promise.all([
      settle(this.postsApi.getPosts(communityId, { page: 1, pageSize: 500 }), (answer) => contentChoices(answer.posts, 'title'), options),
      settle(this.coursesApi.getCourses(communityId, { page: 1, pageSize: 500 }), (answer) => contentChoices(answer.courses, 'title'), options),
      settle(this.libraryApi.getFileFolders(communityId), (answer) => contentChoices(answer.folders, 'name'), options),
      settle(this.roomsApi.getChatRooms(communityId), (answer) => contentChoices(answer.rooms, 'name'), options),
      settle(this.eventsApi.getEvents(communityId), (answer) => contentChoices(answer.events, 'title'), options),
      settle(this.membership.getPlanContent(communityId, this.plan().id), selectionOf, options),
    ]);
    this.loading.set(false);
    if (!posts.ok || !courses.ok || !folders.ok || !rooms.ok || !events.ok || !assigned.ok) {
      this.loadError.set('Failed to load content');
      return;
    }
    const items: Record<ContentSectionKey, ContentChoice[]> = {
      posts: posts.value,
      courses: courses.value,
      fileFolders: folders.value,
      chatRooms: rooms.value,
      events: events.value,
    };
    this.sections.set([
      { key: 'posts', label: 'Posts', items: items.posts },
      { key: 'courses', label: 'Courses', items: items.courses },
      { key: 'fileFolders', label: 'File Folders', items: items.fileFolders },
      { key: 'chatRooms', label: 'Chat Rooms', items: items.chatRooms },
      { key: 'events', label: 'Events', items: items.events },
    ]);
    this.selection.set(assigned.value);
  }

  protected ticked(key: ContentSectionKey, item: ContentChoice): boolean {
    return isTicked(this.selection(), key, item);
  }

  protected toggle(key: ContentSectionKey, item: ContentChoice, event: Event): void {
    this.selection.update((selection) => toggleChoice(selection, key, item));
    // A free item's box stays ticked whatever the click did.
    (event.target as HTMLInputElement).checked = this.ticked(key, item);
  }

  protected async save(): Promise<void> {
    if (this.loading() || this.saving()) return;
    this.saving.set(true);
    this.saveError.set('');
    const outcome = await settle(this.membership.setPlanContent(this.communityId(), this.plan().id, planContentIds(this.selection())), () => true, {
      fallback: 'Failed to save content assignments',
      errorFallback: 'Failed to save content assignments',
    });
    this.saving.set(false);
    if (outcome.ok) {
      this.saved.emit();
      this.closed.emit();
    } else {
      this.saveError.set(outcome.kind === 'refused' ? outcome.message : 'Failed to save content assignments');
    }
  }

}
