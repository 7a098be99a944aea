import { ComponentFixture, TestBed } from '@angular/core/testing';
import { provideRouter, Router } from '@angular/router';
import { of } from 'rxjs';
import { EventsApi } from '../events/events.api';
import { CommunityEventsState } from './community-events-state';
import { CommunityEventsTabComponent } from './community-events-tab.component';
import { CommunityEventCard } from './community-home-records';

const settled = () => new Promise((resolve) => setTimeout(resolve));

/** An event at a local time of August 2026 (month 7) unless another month is given. */
function event(id: string, day: number, hour: number, fields: Partial<CommunityEventCard> = {}, month = 7): CommunityEventCard {
  return { id, title: `Run ${id}`, eventDateUtc: new Date(2026, month, day, hour).toISOString(), isFree: true, ...fields };
}

describe('community events tab', () => {
  let fixture: ComponentFixture<CommunityEventsTabComponent>;
  let element: HTMLElement;
  let state: CommunityEventsState;
  let navigate: ReturnType<typeof vi.spyOn>;
  let locked: ReturnType<typeof vi.fn<() => void>>;
  let monthAnswer: CommunityEventCard[];

  beforeEach(async () => {
    // Only the clock is faked: "today" is 10 August 2026, noon, local time.
    vi.useFakeTimers({ toFake: ['Date'] });
    vi.setSystemTime(new Date(2026, 7, 10, 12, 0));
    monthAnswer = [
      event('early', 3, 9),
      ...['a', 'b', 'c', 'd'].map((id, index) => event(id, 14, 8 + index)),
      event('paid', 14, 20, { isFree: false, isLocked: true }),
      // The neighbouring month's 14th, as a month answer's margin can carry it.
      event('july', 14, 10, {}, 6),
    ];
    TestBed.configureTestingModule({
      providers: [
        provideRouter([]),
        CommunityEventsState,
        {
          provide: EventsApi,
          useValue: {
            getCommunityEventsForMonth: () => of({ success: true, events: monthAnswer }),
            getCommunityEventsFeed: () => of({ success: true, events: [], hasMore: false }),
          },
        },
      ],
    });
    navigate = vi.spyOn(TestBed.inject(Router), 'navigate').mockResolvedValue(true);
    state = TestBed.inject(CommunityEventsState);
    state.reset('c1', [event('paid', 14, 20, { isFree: false, isLocked: true }), event('a', 14, 8, { recurrenceType: 2 })], 2);
    fixture = TestBed.createComponent(CommunityEventsTabComponent);
    locked = vi.fn<() => void>();
    fixture.componentInstance.locked.subscribe(locked);
    element = fixture.nativeElement as HTMLElement;
    fixture.detectChanges();
  });

  afterEach(() => {
    vi.useRealTimers();
  });

  async function showMonth(): Promise<void> {
    state.requestView('month', 2026, 7);
    await settled();
    fixture.detectChanges();
  }

  const cell = (day: number) => element.querySelectorAll<HTMLButtonElement>('.cell')[day - 1]!;
  const dialog = () => element.querySelector<HTMLElement>('app-event-day-dialog [role="dialog"]');

  it('lists cards and opens an event with the list view; a locked one is reported instead', () => {
    const cards = element.querySelectorAll<HTMLElement>('app-event-card');
    expect(cards.length).toBe(2);
    expect(cards[0]!.textContent).toContain(' Upgrade Required ');
    expect(cards[1]!.textContent).toContain('Weekly');
    cards[0]!.querySelector('button')!.click();
    expect(locked).toHaveBeenCalledTimes(1);
    expect(navigate).not.toHaveBeenCalled();
    cards[1]!.querySelector('button')!.click();
    expect(navigate).toHaveBeenCalledWith(['/app/community', 'c1', 'event', 'a'], { queryParams: { eventsView: 'list' } });
  });

  it('draws the month from its local days: blanks, today, two titles and the rest counted, nothing from July', async () => {
    await showMonth();
    expect(element.querySelector('#calendar-month')?.textContent).toBe('August 2026');
    expect(Array.from(element.querySelectorAll('.weekday')).map((cell) => cell.textContent)).toEqual(['Sun', 'Mon', 'Tue', 'Wed', 'Thu', 'Fri', 'Sat']);
    // 1 August 2026 is a Saturday.
    expect(element.querySelectorAll('.blank').length).toBe(6);
    expect(element.querySelectorAll('.cell').length).toBe(31);
    expect(element.querySelectorAll('.today').length).toBe(1);
    expect(cell(10).getAttribute('aria-current')).toBe('date');

    const busy = cell(14);
    expect(busy.classList).toContain('has-events');
    expect(Array.from(busy.querySelectorAll('.cell-title')).map((title) => title.textContent?.trim())).toEqual(['Run a', 'Run b']);
    expect(busy.querySelector('.more')?.textContent).toBe('+3 more');
    expect(busy.querySelector('.visually-hidden')?.textContent).toBe('August 14, 2026');

    expect(cell(3).querySelector('.cell-title')?.classList).toContain('past');
    expect(cell(13).classList).not.toContain('has-events');
    expect(element.querySelectorAll('.has-events').length).toBe(2);
  });

  it('marks a locked title', async () => {
    monthAnswer = [event('paid', 20, 9, { isFree: false, isLocked: true })];
    await showMonth();
    expect(cell(20).querySelector('.cell-title')?.classList).toContain('locked');
  });

  it('opens the day in a dialog with a focus trap; Escape, the close button and the backdrop put the day down', async () => {
    await showMonth();
    cell(14).click();
    fixture.detectChanges();
    await settled();
    expect(dialog()?.querySelector('h2')?.textContent).toBe('August 14, 2026');
    expect(dialog()!.querySelectorAll('app-event-card').length).toBe(5);
    // Focus is held by the trap's anchors on either side (jsdom lays nothing out, so nothing is focused here).
    expect(dialog()!.previousElementSibling?.classList).toContain('cdk-focus-trap-anchor');
    expect(dialog()!.nextElementSibling?.classList).toContain('cdk-focus-trap-anchor');

    document.dispatchEvent(new KeyboardEvent('keydown', { key: 'Escape' }));
    fixture.detectChanges();
    expect(dialog()).toBeNull();
    expect(state.selectedDay()).toBeNull();

    cell(20).click();
    fixture.detectChanges();
    expect(dialog()?.querySelector('h2')?.textContent).toBe('August 20, 2026');
    expect(dialog()!.textContent).toContain('No events on this day.');
    dialog()!.click();
    fixture.detectChanges();
    expect(dialog()).not.toBeNull();
    element.querySelector<HTMLElement>('.nw-dialog-backdrop')!.click();
    fixture.detectChanges();
    expect(dialog()).toBeNull();

    cell(20).click();
    fixture.detectChanges();
    dialog()!.querySelector<HTMLButtonElement>('.close')!.click();
    fixture.detectChanges();
    expect(dialog()).toBeNull();

    cell(20).click();
    cell(20).click();
    fixture.detectChanges();
    expect(dialog()).toBeNull();
  });

  it('opens an event from the dialog with the month in the address; a locked one closes the dialog and is reported', async () => {
    await showMonth();
    cell(14).click();
    fixture.detectChanges();
    const cards = dialog()!.querySelectorAll<HTMLButtonElement>('app-event-card button');
    cards[0]!.click();
    expect(navigate).toHaveBeenCalledWith(['/app/community', 'c1', 'event', 'a'], { queryParams: { eventsView: 'month', calYear: 2026, calMonth: 7 } });
    cards[4]!.click();
    fixture.detectChanges();
    expect(locked).toHaveBeenCalledTimes(1);
    expect(dialog()).toBeNull();
  });

  it('moves across the year end from the header', async () => {
    state.requestView('month', 2026, 11);
    await settled();
    fixture.detectChanges();
    element.querySelector<HTMLButtonElement>('[aria-label="Next month"]')!.click();
    fixture.detectChanges();
    expect(element.querySelector('#calendar-month')?.textContent).toBe('January 2027');
    element.querySelector<HTMLButtonElement>('[aria-label="Previous month"]')!.click();
    fixture.detectChanges();
    expect(element.querySelector('#calendar-month')?.textContent).toBe('December 2026');
  });
});
