import { signal } from '@angular/core';
import { TestBed } from '@angular/core/testing';
import { provideRouter } from '@angular/router';
import { Observable, of, Subject, throwError } from 'rxjs';
import { CheckoutApi } from '../../community/checkout/checkout.api';
import { ShellState } from '../../core/main/shell-state.service';
import { CommunitySummary } from '../../core/records/community-summary';
import { CreatorEventListItem, CreatorEventsAnswer, CreatorEventsQuery } from './creator-event-records';
import { CreatorEventsApi } from './creator-events.api';
import { EventsPage } from './events.page';

const community = (id: string): CommunitySummary => ({ id, name: id, slug: id, memberCount: 1, userRole: 3 });
const event = (id: string, fields: Partial<CreatorEventListItem> = {}): CreatorEventListItem => ({
  id,
  title: `Event ${id}`,
  eventDateUtc: '2027-06-01T15:00:00Z',
  isFree: true,
  planIds: [],
  recurrenceType: 0,
  createdByName: 'Nora Vale',
  ...fields,
});

describe('EventsPage', () => {
  let calls: { communityId: string; query: CreatorEventsQuery; answer: Subject<CreatorEventsAnswer> }[];
  let deleteEvent: ReturnType<typeof vi.fn>;
  let selected: ReturnType<typeof signal<CommunitySummary | null>>;

  function render() {
    localStorage.clear();
    calls = [];
    selected = signal<CommunitySummary | null>(community('c1'));
    deleteEvent = vi.fn(() => of({ success: true }));
    TestBed.configureTestingModule({
      imports: [EventsPage],
      providers: [
        provideRouter([]),
        { provide: ShellState, useValue: { selectedAdminCommunity: selected } },
        { provide: CheckoutApi, useValue: { getBillingPlans: () => of({ success: true, plans: [{ id: 'p1', name: 'Pro Investor' }] }) } },
        {
          provide: CreatorEventsApi,
          useValue: {
            getEvents: (communityId: string, query: CreatorEventsQuery): Observable<CreatorEventsAnswer> => {
              const answer = new Subject<CreatorEventsAnswer>();
              calls.push({ communityId, query, answer });
              return answer;
            },
            deleteEvent,
          },
        },
      ],
    });
    const fixture = TestBed.createComponent(EventsPage);
    fixture.detectChanges();
    const element = fixture.nativeElement as HTMLElement;
    const text = () => {
      fixture.detectChanges();
      return element.textContent?.replace(/\s+/g, ' ') ?? '';
    };
    const section = (index: number) => {
      fixture.detectChanges();
      return element.querySelectorAll<HTMLElement>('section.section')[index]!;
    };
    const button = (root: HTMLElement, label: string) =>
      [...root.querySelectorAll<HTMLButtonElement>('button')].find((candidate) => candidate.textContent?.trim() === label)!;
    const search = (value: string) => {
      const input = element.querySelector<HTMLInputElement>('input[name="search"]')!;
      input.value = value;
      input.dispatchEvent(new Event('input'));
      input.dispatchEvent(new KeyboardEvent('keydown', { key: 'Enter' }));
      fixture.detectChanges();
    };
    return { fixture, element, text, section, button, search };
  }

  const settle = () => new Promise((resolve) => setTimeout(resolve));
  /** The newest call for a filter. */
  const last = (filter: string) => calls.filter((call) => call.query.filter === filter).at(-1)!;
  function answer(call: (typeof calls)[number], events: CreatorEventListItem[], totalCount = events.length): void {
    call.answer.next({ success: true, events, totalCount });
    call.answer.complete();
  }

  it('loads both lists, each with its own page, and shows their rows, badges and counts', async () => {
    const { text, section, button } = render();
    expect(calls.map((call) => call.query)).toEqual([
      { search: '', filter: 'upcoming', page: 1, pageSize: 10 },
      { search: '', filter: 'past', page: 1, pageSize: 10 },
    ]);
    answer(last('upcoming'), [event('u1', { recurrenceType: 2, recurrenceGroupId: 'g', isFree: false, planIds: ['p1'] })], 25);
    answer(last('past'), [event('p1')], 12);
    await settle();
    expect(text()).toContain('Upcoming Events 25');
    expect(text()).toContain('Past Events 12');
    const badge = section(0).querySelector<HTMLElement>('.recurring')!;
    expect([badge.textContent?.trim(), badge.title]).toEqual(['Weekly', 'Recurring event']);
    expect(section(0).querySelector('[title="Pro Investor"]')?.textContent).toBe('Premium');

    button(section(1), 'Next').click();
    expect(last('past').query.page).toBe(2);
    expect(calls.filter((call) => call.query.filter === 'upcoming')).toHaveLength(1);
    button(section(0), 'Next').click();
    expect(last('upcoming').query.page).toBe(2);
  });

  it('a search sets both pages back to 1, drops older answers and says when nothing matches', async () => {
    const { text, section, button, search } = render();
    answer(last('upcoming'), [event('u1')], 25);
    answer(last('past'), [event('p1')], 25);
    await settle();
    button(section(0), 'Next').click();
    button(section(1), 'Next').click();
    const paged = [last('upcoming'), last('past')];
    search('  zzz ');
    expect([last('upcoming').query, last('past').query]).toEqual([
      { search: 'zzz', filter: 'upcoming', page: 1, pageSize: 10 },
      { search: 'zzz', filter: 'past', page: 1, pageSize: 10 },
    ]);
    answer(last('upcoming'), []);
    answer(last('past'), []);
    await settle();
    answer(paged[0]!, [event('late', { title: 'Too late' })], 25);
    await settle();
    expect(text()).not.toContain('Too late');
    expect(text()).toContain('No upcoming events matching your search.');
    expect(text()).toContain('No past events matching your search.');
    expect(text()).not.toContain('No events yet');
  });

  it('invites the first event only when both lists are empty without a search', async () => {
    const { text } = render();
    answer(last('upcoming'), []);
    expect(text()).not.toContain('No events yet');
    answer(last('past'), []);
    await settle();
    expect(text()).toContain('No events yet');
    expect(text()).toContain('Create Your First Event');
  });

  it.each([
    ['a refusal shows its message', { success: false, message: 'Not your community' }, 'Not your community'],
    ['a failed request shows the page text', null, 'Failed to load events'],
  ])('upcoming: %s; a failed past list stays silent', async (_label, refusal, shown) => {
    const { text } = render();
    const upcoming = last('upcoming');
    if (refusal) upcoming.answer.next(refusal as CreatorEventsAnswer);
    else upcoming.answer.error(new Error('offline'));
    last('past').answer.error(new Error('offline'));
    await settle();
    expect(text()).toContain(shown);
    expect(text().match(/Failed to load events/g)?.length ?? 0).toBe(shown === 'Failed to load events' ? 1 : 0);
  });

  it.each([
    [
      'a single event',
      event('one'),
      'Delete Event',
      'Are you sure you want to delete "Event one"? This action cannot be undone.',
      ['Cancel', 'Delete'],
      'Delete',
      'single',
    ],
    [
      'an occurrence of a series',
      event('rep', { recurrenceType: 1, recurrenceGroupId: 'g1' }),
      'Delete Recurring Event',
      '"Event rep" is part of a recurring daily series. Would you like to delete just this event or the entire series?',
      ['Cancel', 'This Event Only', 'Entire Series'],
      'Entire Series',
      'series',
    ],
  ])('deleting %s asks in the page dialog and sends the chosen scope', async (_label, row, title, message, actions, chosen, scope) => {
    const { element, text, button } = render();
    answer(last('upcoming'), [row]);
    answer(last('past'), []);
    await settle();
    text();
    const before = calls.length;
    element.querySelector<HTMLButtonElement>(`button[aria-label="Delete ${row.title}"]`)!.click();
    text();
    const dialog = element.querySelector<HTMLElement>('app-confirm-dialog')!;
    expect(dialog.querySelector('h2')?.textContent).toBe(title);
    expect(dialog.querySelector('p')?.textContent).toBe(message);
    expect([...dialog.querySelectorAll('button')].map((entry) => entry.textContent?.trim())).toEqual(actions);
    button(dialog, chosen).click();
    await settle();
    expect(deleteEvent).toHaveBeenCalledWith('c1', row.id, scope);
    expect(calls.length).toBe(before + 2);
    expect(element.querySelector('app-confirm-dialog')).toBeNull();
  });

  it('a refused delete is logged and leaves the lists alone; another community reloads both', async () => {
    const { element, text } = render();
    answer(last('upcoming'), [event('a')]);
    answer(last('past'), []);
    await settle();
    text();
    deleteEvent.mockReturnValue(throwError(() => new Error('offline')));
    const logged = vi.spyOn(console, 'error').mockImplementation(() => undefined);
    element.querySelector<HTMLButtonElement>('button[aria-label="Delete Event a"]')!.click();
    text();
    [...element.querySelectorAll<HTMLButtonElement>('app-confirm-dialog button')].find((entry) => entry.textContent?.trim() === 'Delete')!.click();
    await settle();
    expect(logged).toHaveBeenCalled();
    expect(calls).toHaveLength(2);
    expect(text()).toContain('Event a');
    selected.set(community('c2'));
    text();
    expect(calls.slice(2).map((call) => [call.communityId, call.query.filter])).toEqual([
      ['c2', 'upcoming'],
      ['c2', 'past'],
    ]);
  });
});
