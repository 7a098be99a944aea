import { ChangeDetectionStrategy, Component, computed, ElementRef, inject, signal, viewChild } from '@angular/core';
import { ActivatedRoute, Router } from '@angular/router';
import { Observable } from 'rxjs';
import { settle } from '../../core/api/request-state';
import { ConfirmAction, ConfirmDialogComponent } from '../../core/components/confirm-dialog.component';
import { deviceTimeZone, localInputValues } from '../../core/display/local-date-time';
import { inputValue } from '../../core/forms/input-value';
import { ShellState } from '../../core/main/shell-state.service';
import { ResultEnvelope } from '../../core/records/result-envelope';
import { CheckoutApi } from '../../community/checkout/checkout.api';
import { EventView } from '../../community/events/event-records';
import { EventsApi } from '../../community/events/events.api';
import { recurrenceLabel } from '../../community/shared/event-time';
import { CreatorPostsApi } from '../content/creator-posts.api';
import { PostEditorStyles } from '../content/post-editor.styles';
import { savedAtText } from '../content/post-editor-rules';
import { readAccessPlans } from '../shared/access-plans';
import { AccessPlan, AccessSelectorComponent } from '../shared/access-selector.component';
import { EmailBroadcastQuota } from '../shared/email-broadcast-quota';
import { openWithFirstAdminCommunity } from '../shared/first-admin-community';
import { EmailMembersChoiceComponent } from '../shared/email-members-choice.component';
import { OneTimePriceComponent } from '../shared/one-time-price.component';
import { RichEditorComponent } from '../shared/rich-editor.component';
import { EventScope } from './creator-event-records';
import { CreatorEventsApi } from './creator-events.api';
import { createEventBody, EventForm, eventStart, seriesEnd, updateEventBody } from './event-save-rules';

const REPEAT_CHOICES: readonly { label: string; value: number }[] = [
  { label: 'Does not repeat', value: 0 },
  { label: 'Daily', value: 1 },
  { label: 'Weekly', value: 2 },
  { label: 'Monthly', value: 3 },
  { label: 'Yearly', value: 4 },
];
const SERIES_ACTIONS: readonly ConfirmAction[] = [
  { label: 'This Event Only', value: 'single', style: 'outlined' },
  { label: 'Entire Series', value: 'series', style: 'primary' },
];

@Component({
  selector: 'app-event-editor',
  imports: [AccessSelectorComponent, ConfirmDialogComponent, EmailMembersChoiceComponent, OneTimePriceComponent, RichEditorComponent],
  template: `
    <div class="editor-page">
      <header class="top-bar">
        <button type="button" class="nw-button back" title="Back to events" (click)="backToList()">← Events</button>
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
          <button type="button" class="nw-button primary" [disabled]="saving()" (click)="save()">{{ eventId() ? ' Update Event ' : ' Save Event ' }}</button>
        </div>
      </header>

      @if (error()) {
        <div class="error-bar" role="alert">
          <span>{{ error() }}</span>
          <button type="button" class="close" aria-label="Dismiss" (click)="error.set('')">×</button>
        </div>
      }

      <div class="body">
        @if (loading()) {
          <div class="loading-overlay" role="status"><span class="spinner" aria-hidden="true"></span> Loading event...</div>
        }

        <input #titleInput class="title-input" name="title" aria-label="Title" placeholder="Event title" [value]="title()" (input)="edit(title, $event)" />

        <section class="when">
          <div class="when-fields">
            <label>
              <span> Event Date </span>
              <input class="nw-input" type="date" name="eventDate" [value]="date()" (input)="edit(date, $event)" />
            </label>
            <label>
              <span> Event Time </span>
              <input class="nw-input" type="time" name="eventTime" [value]="time()" (input)="edit(time, $event)" />
            </label>
          </div>
          <p class="muted zone">{{ timeZone }}</p>

          @if (repeatsFixed()) {
            <p class="repeats-fixed">Repeats {{ repeatLabel() }}@if (seriesCount(); as count) { ({{ count }} events in series)}</p>
          } @else {
            <div class="when-fields">
              <label>
                <span> Repeats </span>
                <select class="nw-input" name="repeats" (change)="chooseRepeat($event)">
                  @for (choice of repeatChoices; track choice.value) {
                    <option [value]="choice.value" [selected]="recurrenceType() === choice.value">{{ choice.label }}</option>
                  }
                </select>
              </label>
              @if (recurrenceType() > 0) {
                <label>
                  <span>Until</span>
                  <input class="nw-input" type="date" name="until" [min]="date()" [value]="until()" (input)="edit(until, $event)" />
                </label>
              }
            </div>
          }
        </section>

        <section>
          <h2 class="field-heading">Description</h2>
          <app-rich-editor
            [content]="description()"
            placeholder="Describe your event..."
            [enableImages]="true"
            [communityId]="communityId()"
            (contentChange)="descriptionChanged($event)"
          />
        </section>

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
            <h3>Notifications</h3>
            <app-email-members-choice [quota]="email" subject="event" (changed)="markChanged()" />
          </section>
        </footer>
      </div>
    </div>

    @if (askingScope()) {
      <app-confirm-dialog
        title="Update Recurring Event"
        message="This event is part of a recurring series. Would you like to update just this event or all events in the series?"
        icon="info"
        [actions]="seriesActions"
        (action)="scopeChosen($event)"
        (cancel)="scopeChosen(null)"
      />
    }
  `,
  styles: [
    PostEditorStyles,
    `
    /* The shell's content area scrolls; a scrolling host of its own would keep the top bar from sticking. */
    :host {
      height: auto;
      overflow: visible;
    }
    .when {
      display: flex;
      flex-direction: column;
      gap: 8px;
    }
    .when-fields {
      display: flex;
      gap: 12px;
      flex-wrap: wrap;
    }
    .when-fields label {
      display: flex;
      flex-direction: column;
      gap: 4px;
      font-size: 12px;
      font-weight: 700;
      color: var(--text-secondary);
    }
    .when-fields .nw-input {
      min-width: 180px;
    }
    .zone {
      margin: 0 0 8px;
    }
    .repeats-fixed {
      margin: 4px 0 0;
      color: var(--text-secondary);
    }
    .field-heading {
      margin: 0 0 8px;
      font-size: 13px;
      font-weight: 700;
      letter-spacing: 0.02em;
      color: var(--text-secondary);
    }
  `,
  ],
  changeDetection: ChangeDetectionStrategy.OnPush,
})
export class EventEditorPage {
  private readonly api = inject(CreatorEventsApi);
  private readonly eventsApi = inject(EventsApi);
  private readonly postsApi = inject(CreatorPostsApi);
  private readonly plansApi = inject(CheckoutApi);
  private readonly shell = inject(ShellState);
  private readonly route = inject(ActivatedRoute);
  private readonly router = inject(Router);
  private readonly titleInput = viewChild<ElementRef<HTMLInputElement>>('titleInput');

  protected readonly repeatChoices = REPEAT_CHOICES;
  protected readonly seriesActions = SERIES_ACTIONS;
  protected readonly timeZone = deviceTimeZone();
  protected readonly value = inputValue;

  protected readonly communityId = signal<string | null>(null);
  protected readonly eventId = signal<string | null>(null);
  protected readonly title = signal('');
  protected readonly description = signal('');
  protected readonly date = signal('');
  protected readonly time = signal('');
  protected readonly recurrenceType = signal(0);
  protected readonly until = signal('');
  protected readonly seriesCount = signal<number | null>(null);
  protected readonly isFree = signal<boolean | null>(null);
  protected readonly planIds = signal<string[]>([]);
  protected readonly price = signal<number | null>(null);
  protected readonly plans = signal<AccessPlan[]>([]);
  protected readonly email = new EmailBroadcastQuota();

  protected readonly loading = signal(false);
  protected readonly saving = signal(false);
  protected readonly changed = signal(false);
  protected readonly savedAt = signal<Date | null>(null);
  protected readonly error = signal('');
  protected readonly showAccessValidation = signal(false);
  protected readonly askingScope = signal(false);

  /** The repetition of a stored series is fixed; a stored single event may show the choice, which is never sent. */
  protected readonly repeatsFixed = computed(() => !!this.eventId() && this.storedRecurrence() > 0);
  protected readonly repeatLabel = computed(() => (recurrenceLabel(this.storedRecurrence()) ?? '').toLowerCase());
  protected readonly savedAtLabel = computed(() => {
    const at = this.savedAt();
    return at ? savedAtText(at) : '';
  });

  private readonly storedRecurrence = signal(0);
  private answerScope: ((scope: EventScope | null) => void) | null = null;

  constructor() {
    openWithFirstAdminCommunity(this.shell, (communityId) => this.open(communityId));
  }

  private open(communityId: string): void {
    this.communityId.set(communityId);
    const eventId = this.route.snapshot.paramMap.get('eventId');
    this.eventId.set(eventId);
    void this.loadPlans(communityId);
    void this.email.load(this.postsApi.getEmailBroadcastStatus(communityId), 'Event editor');
    if (eventId) void this.loadEvent(communityId, eventId);
    else queueMicrotask(() => this.titleInput()?.nativeElement.focus());
  }

  private async loadEvent(communityId: string, eventId: string): Promise<void> {
    this.loading.set(true);
    const outcome = await settle(this.eventsApi.getEvent(communityId, eventId), (answer) => answer.event ?? null, { fallback: 'Failed to load event' });
    this.loading.set(false);
    if (!outcome.ok || !outcome.value) {
      this.error.set(outcome.ok ? 'Failed to load event' : outcome.message);
      return;
    }
    this.fill(outcome.value);
  }

  private fill(event: EventView): void {
    const start = localInputValues(event.eventDateUtc);
    this.title.set(event.title ?? '');
    this.description.set(event.description ?? '');
    this.date.set(start.date);
    this.time.set(start.time);
    const recurrence = Number(event.recurrenceType ?? 0) || 0;
    this.storedRecurrence.set(recurrence);
    this.recurrenceType.set(recurrence);
    this.until.set(localInputValues(event.recurrenceEndDateUtc).date);
    this.seriesCount.set(typeof event.seriesCount === 'number' ? event.seriesCount : null);
    this.isFree.set(typeof event.isFree === 'boolean' ? event.isFree : null);
    this.planIds.set(Array.isArray(event.planIds) ? [...event.planIds] : []);
    this.price.set(typeof event.oneTimePurchasePrice === 'number' ? event.oneTimePurchasePrice : null);
    this.changed.set(false);
  }

  private async loadPlans(communityId: string): Promise<void> {
    const plans = await readAccessPlans(this.plansApi, communityId);
    if (plans) this.plans.set(plans);
  }

  protected edit(field: ReturnType<typeof signal<string>>, event: Event): void {
    field.set(inputValue(event));
    this.markChanged();
  }

  protected descriptionChanged(html: string): void {
    if (html === this.description()) return;
    this.description.set(html);
    this.markChanged();
  }

  protected chooseRepeat(event: Event): void {
    this.recurrenceType.set(Number(inputValue(event)) || 0);
    this.markChanged();
  }

  protected markChanged(): void {
    this.changed.set(true);
  }

  protected backToList(): void {
    void this.router.navigateByUrl('/app/admin/events');
  }

  private form(): EventForm {
    return {
      title: this.title(),
      description: this.description(),
      date: this.date(),
      time: this.time(),
      recurrenceType: this.recurrenceType(),
      until: this.until(),
      isFree: this.isFree(),
      planIds: this.planIds(),
      price: this.price(),
      sendEmail: this.email.sends(),
    };
  }

  protected async save(): Promise<void> {
    const communityId = this.communityId();
    // A second click while a save or its series question is open is the same save.
    if (this.saving() || this.askingScope() || this.loading() || !communityId) return;

    const form = this.form();
    const checked = eventStart(form);
    if (!checked.ok) {
      if (checked.problem === 'Please select an access level') this.showAccessValidation.set(true);
      this.error.set(checked.problem);
      return;
    }

    const eventId = this.eventId();
    const scope: EventScope | null = this.repeatsFixed() ? await this.askScope() : 'single';
    if (!scope || this.saving()) return;

    this.saving.set(true);
    this.error.set('');
    let call: Observable<ResultEnvelope & { event?: { id: string } | null }>;
    if (eventId) {
      call = this.api.updateEvent(communityId, eventId, updateEventBody(form, checked.start, scope));
    } else {
      let end: Date | null = null;
      if (form.recurrenceType > 0) {
        const series = seriesEnd(form.until, checked.start);
        if (!series.ok) {
          this.saving.set(false);
          this.error.set(series.problem);
          return;
        }
        end = series.end;
      }
      call = this.api.createEvent(communityId, createEventBody(form, checked.start, end));
    }

    const outcome = await settle(call, (answer) => answer.event?.id ?? null, { fallback: 'Failed to save event', errorFallback: 'Failed to save event' });
    this.saving.set(false);
    if (!outcome.ok) {
      this.error.set(outcome.message);
      return;
    }
    this.savedAt.set(new Date());
    this.changed.set(false);
    this.showAccessValidation.set(false);
    if (!eventId && outcome.value) this.becomeEdit(outcome.value, form.recurrenceType);
  }

  private askScope(): Promise<EventScope | null> {
    this.askingScope.set(true);
    return new Promise((resolve) => (this.answerScope = resolve));
  }

  protected scopeChosen(choice: string | null): void {
    this.askingScope.set(false);
    const answer = this.answerScope;
    this.answerScope = null;
    answer?.(choice === 'series' ? 'series' : choice === 'single' ? 'single' : null);
  }

  /** A new event got its id: the address names it without a new history entry, and the page stays. */
  private becomeEdit(eventId: string, recurrenceType: number): void {
    this.eventId.set(eventId);
    this.storedRecurrence.set(recurrenceType);
    void this.router.navigate(['/app/admin/events/edit', eventId], { replaceUrl: true });
  }
}
