import { Component, input, output, signal } from '@angular/core';
import { TestBed } from '@angular/core/testing';
import { HttpErrorResponse } from '@angular/common/http';
import { ActivatedRoute, convertToParamMap, provideRouter, Router } from '@angular/router';
import { Observable, of, Subject, throwError } from 'rxjs';
import { CheckoutApi } from '../../community/checkout/checkout.api';
import { EventView } from '../../community/events/event-records';
import { EventsApi } from '../../community/events/events.api';
import { ShellState } from '../../core/main/shell-state.service';
import { CommunitySummary } from '../../core/records/community-summary';
import { ResultEnvelope } from '../../core/records/result-envelope';
import { CreatorPostsApi } from '../content/creator-posts.api';
import { RichEditorComponent } from '../shared/rich-editor.component';
import { CreateEventAnswer, CreateEventBody, UpdateEventBody } from './creator-event-records';
import { CreatorEventsApi } from './creator-events.api';
import { EventEditorPage } from './event-editor.page';

@Component({ selector: 'app-rich-editor', template: '' })
class EditorStub {
  readonly content = input<string | null | undefined>('');
  readonly placeholder = input('');
  readonly enableImages = input(true);
  readonly communityId = input<string | null | undefined>(null);
  readonly contentChange = output<string>();
}

const COMMUNITY: CommunitySummary = { id: 'c1', name: 'Market Minds', slug: 'market-minds', memberCount: 3, userRole: 3 };
const WEEKLY: EventView = {
  id: 'e1',
  title: 'Weekly review',
  description: '<p>Charts</p>',
  eventDateUtc: '2027-03-01T14:30:00Z',
  isFree: true,
  planIds: [],
  oneTimePurchasePrice: null,
  recurrenceType: 2,
  recurrenceEndDateUtc: '2027-04-01T03:59:00Z',
  seriesCount: 5,
};

describe('EventEditorPage', () => {
  beforeAll(() => vi.stubEnv('TZ', 'America/New_York'));
  afterAll(() => vi.unstubAllEnvs());

  let events: {
    createEvent: ReturnType<typeof vi.fn<(communityId: string, body: CreateEventBody) => Observable<CreateEventAnswer>>>;
    updateEvent: ReturnType<typeof vi.fn<(communityId: string, eventId: string, body: UpdateEventBody) => Observable<ResultEnvelope>>>;
  };
  let getEvent: ReturnType<typeof vi.fn>;
  let selected: ReturnType<typeof signal<CommunitySummary | null>>;

  function render(options: { eventId?: string; event?: EventView; community?: CommunitySummary | null } = {}) {
    selected = signal(options.community === undefined ? COMMUNITY : options.community);
    events = {
      createEvent: vi.fn(() => of({ success: true, event: { id: 'e-new' } })),
      updateEvent: vi.fn(() => of({ success: true })),
    };
    getEvent = vi.fn(() => of(options.event ? { success: true, event: options.event } : { success: false, message: 'Event not found' }));
    TestBed.configureTestingModule({
      imports: [EventEditorPage],
      providers: [
        provideRouter([]),
        { provide: ActivatedRoute, useValue: { snapshot: { paramMap: convertToParamMap(options.eventId ? { eventId: options.eventId } : {}) } } },
        { provide: ShellState, useValue: { selectedAdminCommunity: selected } },
        { provide: CreatorEventsApi, useValue: events },
        { provide: EventsApi, useValue: { getEvent } },
        { provide: CreatorPostsApi, useValue: { getEmailBroadcastStatus: () => of({ success: true, used: 2, limit: 6, remaining: 4 }) } },
        { provide: CheckoutApi, useValue: { getBillingPlans: () => of({ success: true, plans: [] }) } },
      ],
    });
    TestBed.overrideComponent(EventEditorPage, { remove: { imports: [RichEditorComponent] }, add: { imports: [EditorStub] } });
    const navigate = vi.spyOn(TestBed.inject(Router), 'navigate').mockResolvedValue(true);
    const fixture = TestBed.createComponent(EventEditorPage);
    fixture.detectChanges();
    const element = fixture.nativeElement as HTMLElement;
    const text = () => {
      fixture.detectChanges();
      return element.textContent?.replace(/\s+/g, ' ') ?? '';
    };
    const button = (label: string) => {
      fixture.detectChanges();
      return [...element.querySelectorAll<HTMLButtonElement>('button')].find((candidate) => candidate.textContent?.trim() === label)!;
    };
    const field = (name: string) => {
      fixture.detectChanges();
      return element.querySelector<HTMLInputElement & HTMLSelectElement>(`[name="${name}"]`)!;
    };
    const type = (name: string, value: string) => {
      fixture.detectChanges();
      field(name).value = value;
      field(name).dispatchEvent(new Event(field(name).tagName === 'SELECT' ? 'change' : 'input'));
      fixture.detectChanges();
    };
    const chooseFree = () => {
      [...element.querySelectorAll<HTMLButtonElement>('app-access-selector [role="radio"]')].find((radio) => radio.textContent?.includes('Free'))!.click();
      fixture.detectChanges();
    };
    const fillNew = (date = '2027-03-01', time = '09:30') => {
      type('title', ' Market open ');
      type('eventDate', date);
      type('eventTime', time);
      chooseFree();
    };
    return { fixture, element, text, button, field, type, chooseFree, fillNew, navigate };
  }

  const settle = () => new Promise((resolve) => setTimeout(resolve));

  it('creates once for a double click, then names the event in the address and switches to updating', async () => {
    const { button, fillNew, navigate, fixture, text } = render();
    const answer = new Subject<CreateEventAnswer>();
    events.createEvent.mockReturnValue(answer);
    fillNew();
    button('Save Event').click();
    button('Save Event').click();
    expect(events.createEvent).toHaveBeenCalledTimes(1);
    expect(events.createEvent.mock.calls[0]![1]).toMatchObject({ title: 'Market open', eventDateUtc: '2027-03-01T14:30:00.000Z', recurrenceType: 0, sendEmailNotification: true });
    expect(events.createEvent.mock.calls[0]![1]).not.toHaveProperty('recurrenceEndDateUtc');
    expect(button('Save Event').disabled).toBe(true);
    answer.next({ success: true, event: { id: 'e-new' } });
    answer.complete();
    await settle();
    fixture.detectChanges();
    expect(navigate).toHaveBeenCalledWith(['/app/admin/events/edit', 'e-new'], { replaceUrl: true });
    expect(text()).toContain('Saved');
    expect(button('Update Event').disabled).toBe(false);
  });

  it.each([
    ['without an Until date', '', 'End date is required for recurring events'],
    ['with an Until date before the first date', '2027-02-28', 'Recurrence end date must be after the event date'],
  ])('refuses a new weekly event %s and leaves the save button usable', async (_label, until, problem) => {
    const { button, fillNew, type, text } = render();
    fillNew();
    type('repeats', '2');
    if (until) type('until', until);
    button('Save Event').click();
    await settle();
    expect(text()).toContain(problem);
    expect(events.createEvent).not.toHaveBeenCalled();
    expect(button('Save Event').disabled).toBe(false);
  });

  it('a new weekly event ending on its first day is sent with the end of that day', async () => {
    const { button, fillNew, type } = render();
    fillNew();
    type('repeats', '2');
    type('until', '2027-03-01');
    button('Save Event').click();
    await settle();
    expect(events.createEvent.mock.calls[0]![1]).toMatchObject({ recurrenceType: 2, recurrenceEndDateUtc: '2027-03-02T04:59:00.000Z' });
  });

  it('refuses a time the clocks skip', async () => {
    const { button, fillNew, text } = render();
    fillNew('2027-03-14', '02:30');
    button('Save Event').click();
    await settle();
    expect(text()).toContain('That time does not exist on this day in your time zone');
    expect(events.createEvent).not.toHaveBeenCalled();
  });

  it('shows the server\'s reason for a refused save and keeps the fields', async () => {
    const { button, fillNew, text, field } = render();
    events.createEvent.mockReturnValue(throwError(() => new HttpErrorResponse({ status: 400, error: { success: false, message: 'A series has at most 500 events' } })));
    fillNew();
    button('Save Event').click();
    await settle();
    expect(text()).toContain('A series has at most 500 events');
    expect(field('title').value).toBe(' Market open ');
  });

  it.each([
    ['This Event Only', 'single'],
    ['Entire Series', 'series'],
  ])('updating an occurrence of a series asks first; " %s " sends %s', async (choice, scope) => {
    const { button, text, field, element } = render({ eventId: 'e1', event: WEEKLY });
    await settle();
    expect(field('eventDate').value).toBe('2027-03-01');
    expect(field('eventTime').value).toBe('09:30');
    expect(text()).toContain('Repeats weekly (5 events in series)');
    expect(element.querySelector('[name="repeats"]')).toBeNull();
    button('Update Event').click();
    button('Update Event').click();
    expect(text()).toContain('This event is part of a recurring series. Would you like to update just this event or all events in the series?');
    button(choice).click();
    await settle();
    expect(events.updateEvent).toHaveBeenCalledTimes(1);
    const [communityId, eventId, body] = events.updateEvent.mock.calls[0]!;
    expect([communityId, eventId, body.updateScope, body.eventDateUtc]).toEqual(['c1', 'e1', scope, '2027-03-01T14:30:00.000Z']);
    expect(body).not.toHaveProperty('recurrenceType');
  });

  it('cancelling the series question saves nothing', async () => {
    const { button } = render({ eventId: 'e1', event: WEEKLY });
    await settle();
    button('Update Event').click();
    expect(button('Entire Series')).toBeDefined();
    button('Cancel').click();
    await settle();
    expect(events.updateEvent).not.toHaveBeenCalled();
    expect(button('Update Event').disabled).toBe(false);
  });

  it('on a cold start opens with the first community the shell selects', async () => {
    const { text, field } = render({ eventId: 'e1', event: WEEKLY, community: null });
    await settle();
    expect(getEvent).not.toHaveBeenCalled();
    selected.set(COMMUNITY);
    text();
    await settle();
    expect(getEvent).toHaveBeenCalledWith('c1', 'e1');
    expect(field('title').value).toBe('Weekly review');
    expect(text()).toContain('4 of 6 remaining today');
    selected.set({ ...COMMUNITY, id: 'c2' });
    text();
    expect(getEvent).toHaveBeenCalledTimes(1);
  });

  it('says when the event cannot be loaded', async () => {
    const { text } = render({ eventId: 'gone' });
    await settle();
    expect(text()).toContain('Event not found');
  });
});
