import { ChangeDetectionStrategy, Component, computed, inject, signal } from '@angular/core';
import { takeUntilDestroyed } from '@angular/core/rxjs-interop';
import { ActivatedRoute, Params, Router } from '@angular/router';
import { settle } from '../../core/api/request-state';
import { SafeHtmlPipe } from '../../core/html/safe-html.pipe';
import { isGuid } from '../../core/records/guid';
import {
  eventCountdown,
  eventDetailDate,
  eventFullDateTime,
  eventInstant,
  eventMonthShort,
  eventPageBadge,
  eventTime,
  recurrenceLabel,
} from '../shared/event-time';
import { EventsView, EventView } from './event-records';
import { EventsApi } from './events.api';

const NOT_FOUND = 'Event not found.';
const FORBIDDEN = 'You do not have access to this event. A membership upgrade may be required.';
const LOAD_FAILED = 'Failed to load event. Please try again.';

/** Where the community's events tab was when the event was opened; its month values go back as they came. */
interface ReturnView {
  eventsView: EventsView;
  calYear: string | null;
  calMonth: string | null;
}

function readReturnView(query: Params): ReturnView {
  const text = (name: string): string | null => (typeof query[name] === 'string' ? (query[name] as string) : null);
  const view = text('eventsView');
  return { eventsView: view === 'month' ? 'month' : 'list', calYear: text('calYear'), calMonth: text('calMonth') };
}

/** One community event in local time: badge, countdown, access, recurrence, host and description. */
@Component({
  selector: 'app-event-view',
  imports: [SafeHtmlPipe],
  template: `
    <section class="event-page">
      <header class="page-head">
        <button type="button" class="back" aria-label="Back to events" (click)="goBack()">←</button>
        <nav class="breadcrumb" aria-label="Breadcrumb">
          <button type="button" class="crumb" (click)="goBack()">Events</button>
          @if (event(); as event) {
            <span class="separator" aria-hidden="true">/</span>
            <span class="current" aria-current="page">{{ event.title }}</span>
          }
        </nav>
      </header>

      @if (loading()) {
        <p class="state"><span class="spinner" aria-hidden="true"></span> Loading event...</p>
      } @else if (error()) {
        <div class="state error" role="alert">
          <p>{{ error() }}</p>
          <button type="button" class="nw-button" (click)="goBack()">Go Back</button>
        </div>
      } @else if (event(); as event) {
        <article class="hero">
          @if (start(); as start) {
            <div class="date-block" aria-hidden="true">
              <span class="month">{{ monthShort(start) }}</span>
              <span class="day">{{ start.getDate() }}</span>
              <span class="year">{{ start.getFullYear() }}</span>
            </div>
          }
          <div class="hero-text">
            <div class="tags">
              @if (badge(); as badge) {
                <span class="badge" [attr.data-badge]="badge">{{ badge }}</span>
              }
              <span class="tag" [class.free]="event.isFree">{{ event.isFree ? 'Free' : 'Members Only' }}</span>
            </div>
            <h1>{{ event.title }}</h1>
            @if (start(); as start) {
              <p class="when">{{ fullDateTime(start) }}</p>
            }
            @if (countdown(); as countdown) {
              <p class="countdown">{{ countdown }}</p>
            }
          </div>
        </article>

        <div class="details">
          @if (start(); as start) {
            <div class="detail">
              <h2>Date & Time</h2>
              <p>{{ detailDate(start) }}</p>
              <p class="muted">{{ time(start) }}</p>
            </div>
          }
          <div class="detail">
            <h2>Access</h2>
            <p>{{ event.isFree ? 'Free Event' : 'Members Only' }}</p>
            <p class="muted">{{ event.isFree ? 'Open to all members' : 'Requires a paid membership' }}</p>
          </div>
          @if (recurrence(); as recurrence) {
            <div class="detail">
              <h2>Recurrence</h2>
              <p>Repeats {{ recurrence }}</p>
              @if (event.seriesCount) {
                <p class="muted">{{ event.seriesCount }} events in series</p>
              }
            </div>
          }
          @if (event.createdByName) {
            <div class="detail">
              <h2>Hosted By</h2>
              <p>{{ event.createdByName }}</p>
            </div>
          }
        </div>

        @if (event.description) {
          <section class="about" aria-labelledby="about-heading">
            <h2 id="about-heading"> About This Event </h2>
            <div class="rich-content body" [innerHTML]="event.description | safeHtml"></div>
          </section>
        }
      }
    </section>
  `,
  styles: `
    .event-page {
      max-width: 860px;
      margin: 0 auto;
      padding: 20px 16px 40px;
      display: flex;
      flex-direction: column;
      gap: 16px;
    }
    .page-head,
    .breadcrumb {
      display: flex;
      align-items: center;
      gap: 10px;
      min-width: 0;
    }
    .back {
      flex: 0 0 auto;
      border: none;
      background: var(--bg-input);
      color: var(--text-primary);
      border-radius: 50%;
      width: 36px;
      height: 36px;
      font-size: 18px;
      cursor: pointer;
    }
    .crumb {
      border: none;
      background: transparent;
      padding: 0;
      color: var(--link-blue);
      font-weight: 600;
      cursor: pointer;
      text-decoration: underline;
    }
    .separator,
    .muted,
    .state {
      color: var(--text-secondary);
    }
    .current {
      font-weight: 600;
      white-space: nowrap;
      overflow: hidden;
      text-overflow: ellipsis;
    }
    .state {
      padding: 24px 0;
    }
    .hero,
    .detail,
    .about {
      background: var(--bg-elevated);
      border: 1px solid var(--border-color);
      border-radius: 12px;
      padding: 20px;
    }
    .hero {
      display: flex;
      gap: 20px;
      align-items: flex-start;
    }
    .date-block {
      flex: 0 0 84px;
      display: flex;
      flex-direction: column;
      align-items: center;
      padding: 10px 0;
      border-radius: 12px;
      background: var(--accent-blue);
      color: #fff;
    }
    .month,
    .year {
      font-size: 13px;
      font-weight: 700;
      letter-spacing: 0.05em;
    }
    .day {
      font-size: 32px;
      font-weight: 800;
      line-height: 1.1;
    }
    .hero-text {
      min-width: 0;
    }
    .tags {
      display: flex;
      gap: 8px;
      flex-wrap: wrap;
    }
    .badge,
    .tag {
      padding: 2px 10px;
      border-radius: 999px;
      font-size: 12px;
      font-weight: 600;
      border: 1px solid var(--border-color);
      background: var(--bg-input);
    }
    .badge {
      --tone: var(--accent-blue);
      border-color: var(--tone);
      background: color-mix(in srgb, var(--tone) 18%, transparent);
    }
    .badge[data-badge='Starting Soon'] {
      --tone: var(--error-red);
    }
    .badge[data-badge='Today'] {
      --tone: var(--success-green);
    }
    .badge[data-badge='Past Event'] {
      --tone: var(--text-muted);
    }
    .tag.free {
      border-color: var(--success-green);
    }
    h1 {
      margin: 10px 0 6px;
      font-size: 26px;
      overflow-wrap: anywhere;
    }
    .when,
    .countdown {
      margin: 4px 0 0;
    }
    .countdown {
      font-weight: 600;
      color: var(--text-secondary);
    }
    .details {
      display: grid;
      grid-template-columns: repeat(auto-fit, minmax(180px, 1fr));
      gap: 12px;
    }
    .detail h2,
    .about h2 {
      margin: 0 0 8px;
      font-size: 13px;
      text-transform: uppercase;
      letter-spacing: 0.04em;
      color: var(--text-secondary);
    }
    .about h2 {
      font-size: 16px;
      text-transform: none;
      letter-spacing: 0;
      color: var(--text-primary);
    }
    .detail p {
      margin: 2px 0;
      overflow-wrap: anywhere;
    }
  `,
  changeDetection: ChangeDetectionStrategy.OnPush,
})
export class EventViewPage {
  private readonly events = inject(EventsApi);
  private readonly router = inject(Router);
  private readonly route = inject(ActivatedRoute);

  protected readonly event = signal<EventView | null>(null);
  protected readonly loading = signal(true);
  protected readonly error = signal('');
  /** The badge and countdown are measured when the event arrives; they do not tick. */
  private readonly shownAt = signal(new Date());
  private communityKey = '';
  /** Read once on arrival, whatever later navigation inside the page does to the address. */
  private readonly returnView = readReturnView(this.route.snapshot.queryParams);
  /** Bumped per load: an answer for an event no longer shown is dropped. */
  private loadGeneration = 0;

  protected readonly start = computed(() => eventInstant(this.event()?.eventDateUtc));
  protected readonly badge = computed(() => eventPageBadge(this.event()?.eventDateUtc, this.shownAt()));
  protected readonly countdown = computed(() => eventCountdown(this.event()?.eventDateUtc, this.shownAt()));
  protected readonly recurrence = computed(() => recurrenceLabel(this.event()?.recurrenceType)?.toLowerCase() ?? null);

  protected readonly monthShort = eventMonthShort;
  protected readonly fullDateTime = eventFullDateTime;
  protected readonly detailDate = eventDetailDate;
  protected readonly time = eventTime;

  constructor() {
    this.route.paramMap.pipe(takeUntilDestroyed()).subscribe((params) => {
      const communityKey = params.get('id');
      const eventKey = params.get('eventId');
      if (communityKey && eventKey) void this.load(communityKey, eventKey);
    });
  }

  private async load(communityKey: string, eventKey: string): Promise<void> {
    const generation = ++this.loadGeneration;
    this.communityKey = communityKey;
    this.loading.set(true);
    this.error.set('');
    this.event.set(null);
    const call = isGuid(communityKey) ? this.events.getEvent(communityKey, eventKey) : this.events.getEventBySlug(communityKey, eventKey);
    const outcome = await settle(call, (answer) => answer.event ?? null, { fallback: NOT_FOUND, forbidden: FORBIDDEN, notFound: NOT_FOUND });
    if (generation !== this.loadGeneration) return;
    this.loading.set(false);
    if (!outcome.ok) this.error.set(outcome.kind === 'failed' ? LOAD_FAILED : outcome.message);
    else if (!outcome.value) this.error.set(NOT_FOUND);
    else {
      this.shownAt.set(new Date());
      this.event.set(outcome.value);
    }
  }

  /** Back to the community's events tab, in the view and month it was left in. */
  protected goBack(): void {
    const { eventsView, calYear, calMonth } = this.returnView;
    const queryParams: Params = { tab: 'events', eventsView };
    if (calYear !== null) queryParams['calYear'] = calYear;
    if (calMonth !== null) queryParams['calMonth'] = calMonth;
    void this.router.navigate(['/app/community', this.communityKey], { queryParams });
  }
}
