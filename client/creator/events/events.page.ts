import { ChangeDetectionStrategy, Component, computed, effect, inject, signal, untracked } from '@angular/core';
import { Router } from '@angular/router';
import { firstValueFrom } from 'rxjs';
import { settle } from '../../core/api/request-state';
import { AdminPaginationComponent } from '../../core/components/admin-pagination.component';
import { ConfirmDialogComponent } from '../../core/components/confirm-dialog.component';
import { inputValue } from '../../core/forms/input-value';
import { ShellState } from '../../core/main/shell-state.service';
import { recurrenceLabel } from '../../community/shared/event-time';
import { CheckoutApi } from '../../community/checkout/checkout.api';
import { accessBadge } from '../content/content-list-rules';
import { ADMIN_LIST_PAGE_STYLES } from '../shared/admin-list-page-styles';
import { CopyIdButtonComponent } from '../shared/copy-id-button.component';
import { CreatorEventListItem, EventScope } from './creator-event-records';
import { CreatorEventsApi } from './creator-events.api';
import { EventListSection } from './event-list-section';
import { DeleteQuestion, deleteQuestion, emptySectionText, eventListDateTime } from './event-list-rules';
import { RecordPageLinks } from '../shared/record-page-links';

@Component({
  selector: 'app-events',
  imports: [AdminPaginationComponent, ConfirmDialogComponent, CopyIdButtonComponent],
  template: `
    <div class="events-page">
      <div class="filters">
        <input
          class="nw-input search"
          type="search"
          name="search"
          aria-label="Search events"
          placeholder="Search events..."
          [value]="searchText()"
          (input)="searchText.set(value($event))"
          (keydown.enter)="search()"
        />
        <button type="button" class="nw-button primary" (click)="newEvent()"> New Event </button>
      </div>

      @if (error()) {
        <div class="state error" role="alert">
          <p>{{ error() }}</p>
          <button type="button" class="nw-button small" (click)="reload()">Try again</button>
        </div>
      }

      @if (showInvitation()) {
        <div class="empty">
          <h2>No events yet</h2>
          <p>Create your first event to engage your community.</p>
          <button type="button" class="nw-button primary" (click)="newEvent()">Create Your First Event</button>
        </div>
      } @else {
        @for (section of sections; track section.filter) {
          <section class="section" [attr.aria-labelledby]="section.filter + '-heading'">
            <h2 [id]="section.filter + '-heading'">
              {{ section.heading }}<span class="total">{{ section.list.totalCount() }}</span>
            </h2>
            @if (section.list.loading()) {
              <p class="state" role="status"><span class="spinner" aria-hidden="true"></span>Loading...</p>
            } @else if (section.list.items().length === 0) {
              <p class="none">{{ emptyText(section) }}</p>
            } @else {
              <div class="nw-admin-table">
                <table>
                  <thead>
                    <tr>
                      <th scope="col">Title</th>
                      <th scope="col">Date &amp; Time</th>
                      <th scope="col">Access</th>
                      <th scope="col">Created By</th>
                      <th scope="col"><span class="visually-hidden">Delete</span></th>
                    </tr>
                  </thead>
                  <tbody>
                    @for (event of section.list.items(); track event.id) {
                      <tr (click)="editor.open(event.id)">
                        <td class="title-cell">
                          <div class="title-row">
                            <a class="title" [attr.href]="editor.address(event.id)" (click)="$event.preventDefault()">{{ event.title }}</a>
                            @if (repeats(event); as label) {
                              <span class="nw-tone-badge blue recurring" title="Recurring event">{{ label }}</span>
                            }
                            <app-copy-id-button [id]="event.id" [label]="'Copy the id of ' + event.title" />
                          </div>
                        </td>
                        <td class="date">{{ dateTime(event) }}</td>
                        <td>
                          @let access = access$(event);
                          <span [class]="'nw-tone-badge ' + access.tone" [attr.title]="access.tooltip || null">{{ access.label }}</span>
                        </td>
                        <td class="creator">{{ event.createdByName }}</td>
                        <td class="actions">
                          <button type="button" class="delete" title="Delete event" [attr.aria-label]="'Delete ' + event.title" (click)="askDelete(event, $event)">🗑</button>
                        </td>
                      </tr>
                    }
                  </tbody>
                </table>
              </div>
            }
            <app-admin-pagination
              [currentPage]="section.paging.page()"
              [pageSize]="section.paging.pageSize()"
              [totalCount]="section.list.totalCount()"
              (pageChange)="section.paging.goTo($event)"
              (pageSizeChange)="section.paging.resize($event)"
            />
          </section>
        }
      }
    </div>

    @if (deleting(); as pending) {
      <app-confirm-dialog
        [title]="pending.question.title"
        [message]="pending.question.message"
        [icon]="pending.question.icon"
        [actions]="pending.question.actions"
        (action)="confirmDelete(pending.event, $event)"
        (cancel)="deleting.set(null)"
      />
    }
  `,
  styles: [
    ADMIN_LIST_PAGE_STYLES,
    `
    :host {
      display: block;
    }
    .events-page {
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
    .section + .section {
      margin-top: 28px;
    }
    .section h2 {
      display: flex;
      align-items: center;
      gap: 8px;
      margin: 0 0 10px;
      font-size: 18px;
    }
    .total {
      padding: 1px 8px;
      border-radius: 999px;
      background: var(--bg-input);
      color: var(--text-secondary);
      font-size: 13px;
      font-weight: 600;
    }
    .section .state {
      padding: 20px 0;
    }
    .none {
      margin: 0;
      padding: 16px;
      color: var(--text-secondary);
      border: 1px dashed var(--border-color);
      border-radius: 12px;
    }
    .recurring {
      white-space: nowrap;
    }
    .creator {
      color: var(--text-secondary);
    }
    @media (max-width: 700px) {
      .events-page {
        padding: 16px;
      }
    }
  `,
  ],
  changeDetection: ChangeDetectionStrategy.OnPush,
})
export class EventsPage {
  private readonly api = inject(CreatorEventsApi);
  private readonly plansApi = inject(CheckoutApi);
  private readonly shell = inject(ShellState);
  private readonly router = inject(Router);
  protected readonly editor = new RecordPageLinks(this.router, '/app/admin/events/edit');

  protected readonly upcoming = new EventListSection('upcoming', ' Upcoming Events ', (section) => void this.load(section));
  protected readonly past = new EventListSection('past', ' Past Events ', (section) => void this.load(section));
  protected readonly sections = [this.upcoming, this.past] as const;

  protected readonly searchText = signal('');
  /** The search the shown lists were asked with; typing alone does not change it. */
  private readonly appliedSearch = signal('');
  private readonly planNames = signal<ReadonlyMap<string, string>>(new Map());
  protected readonly deleting = signal<{ event: CreatorEventListItem; question: DeleteQuestion } | null>(null);

  /** Only the coming events' failures are worth a message; the past list simply stays empty. */
  protected readonly error = this.upcoming.list.error;
  protected readonly showInvitation = computed(
    () =>
      this.appliedSearch() === '' &&
      !this.error() &&
      this.sections.every((section) => section.loaded() && !section.list.loading() && section.list.items().length === 0),
  );

  protected readonly value = inputValue;
  protected readonly dateTime = (event: CreatorEventListItem) => eventListDateTime(event.eventDateUtc);
  protected readonly repeats = (event: CreatorEventListItem) => (event.recurrenceType > 0 ? recurrenceLabel(event.recurrenceType) : null);
  protected readonly access$ = (event: CreatorEventListItem) => accessBadge(event, this.planNames());
  protected readonly emptyText = (section: EventListSection) => emptySectionText(section.filter, this.appliedSearch() !== '');

  private communityId: string | undefined;

  constructor() {
    effect(() => {
      const id = this.shell.selectedAdminCommunity()?.id;
      untracked(() => {
        if (id === this.communityId) return;
        this.communityId = id;
        for (const section of this.sections) section.paging.page.set(1);
        this.reload();
        void this.loadPlans(id);
      });
    });
  }

  protected search(): void {
    this.appliedSearch.set(this.searchText().trim());
    for (const section of this.sections) section.paging.page.set(1);
    this.reload();
  }

  protected newEvent(): void {
    void this.router.navigateByUrl('/app/admin/events/new');
  }

  protected askDelete(event: CreatorEventListItem, click: Event): void {
    click.stopPropagation();
    this.deleting.set({ event, question: deleteQuestion(event) });
  }

  protected async confirmDelete(event: CreatorEventListItem, choice: string): Promise<void> {
    this.deleting.set(null);
    const communityId = this.communityId;
    if (!communityId) return;
    const scope: EventScope = choice === 'series' ? 'series' : 'single';
    try {
      const answer = await firstValueFrom(this.api.deleteEvent(communityId, event.id, scope));
      if (answer?.success !== true) {
        console.error('[Events] delete refused:', answer?.message);
        return;
      }
    } catch (error) {
      console.error('[Events] delete failed:', error);
      return;
    }
    if (communityId === this.communityId) this.reload();
  }

  protected reload(): void {
    for (const section of this.sections) void this.load(section);
  }

  private async load(section: EventListSection): Promise<void> {
    const communityId = this.communityId;
    const call = communityId
      ? this.api.getEvents(communityId, { search: this.appliedSearch(), filter: section.filter, page: section.paging.page(), pageSize: section.paging.pageSize() })
      : null;
    section.loaded.set(false);
    const answer = await section.list.load(call, (page) => ({ items: Array.isArray(page.events) ? page.events : [], totalCount: Number(page.totalCount) || 0 }), {
      fallback: 'Failed to load events',
      failedText: 'Failed to load events',
    });
    // A later request for this list still runs; only its own answer counts as loaded.
    if (answer || !section.list.loading()) section.loaded.set(true);
  }

  private async loadPlans(communityId: string | undefined): Promise<void> {
    if (!communityId) return;
    const outcome = await settle(this.plansApi.getBillingPlans(communityId), (answer) => answer.plans ?? [], { fallback: '' });
    if (!outcome.ok || communityId !== this.communityId) return;
    this.planNames.set(new Map(outcome.value.map((plan) => [plan.id, plan.name])));
  }
}
