import { provideHttpClient } from '@angular/common/http';
import { HttpTestingController, provideHttpClientTesting } from '@angular/common/http/testing';
import { Component } from '@angular/core';
import { TestBed } from '@angular/core/testing';
import { provideRouter, Router } from '@angular/router';
import { RouterTestingHarness } from '@angular/router/testing';
import { API_BASE_URL } from '../../core/api/api-base-url';
import { TEST_API } from '../../test-support/session-fixtures';
import { EventView } from './event-records';
import { EventViewPage } from './event-view.page';

@Component({ template: '' })
class BlankPage {}

const COMMUNITY = 'c0000000-0000-4000-8000-000000000001';
const EVENT = 'e0000000-0000-4000-8000-000000000001';
const HOUR = 60 * 60 * 1000;
const settled = () => new Promise((resolve) => setTimeout(resolve));

describe('event page', () => {
  let backend: HttpTestingController;
  let harness: RouterTestingHarness;

  function event(fields: Partial<EventView> = {}): EventView {
    return {
      id: EVENT,
      title: 'Weekly Market Review',
      description: '<p onclick="alert(1)">Charts <a href="javascript:alert(1)">here</a></p>',
      eventDateUtc: new Date(Date.now() + 30 * HOUR).toISOString(),
      isFree: false,
      recurrenceType: 2,
      seriesCount: 12,
      createdByName: 'Caleb Brooks',
      ...fields,
    };
  }

  async function open(path: string): Promise<HTMLElement> {
    TestBed.configureTestingModule({
      providers: [
        provideRouter([{ path: 'app/community/:id/event/:eventId', component: EventViewPage }, { path: '**', component: BlankPage }]),
        provideHttpClient(),
        provideHttpClientTesting(),
        { provide: API_BASE_URL, useValue: TEST_API },
      ],
    });
    backend = TestBed.inject(HttpTestingController);
    harness = await RouterTestingHarness.create();
    await harness.navigateByUrl(path, EventViewPage);
    return harness.routeNativeElement as HTMLElement;
  }

  async function answer(path: string, body: object, init?: { status: number; statusText: string }): Promise<void> {
    backend.expectOne(`${TEST_API}${path}`).flush(body, init);
    await settled();
    harness.detectChanges();
  }

  afterEach(() => backend.verify());

  it('shows the event in full: badge, access, countdown, details and the cleaned description', async () => {
    const page = await open(`/app/community/${COMMUNITY}/event/${EVENT}`);
    expect(page.textContent).toContain('Loading event...');
    await answer(`/community/${COMMUNITY}/events/${EVENT}`, { success: true, event: event() });
    expect(page.querySelector('.badge')?.textContent).toBe('Tomorrow');
    expect(page.querySelector('.tags')?.textContent).toContain('Members Only');
    expect(page.querySelector('.countdown')?.textContent).toBe('in 1 day');
    expect(page.querySelector('h1')?.textContent).toBe('Weekly Market Review');
    expect(page.querySelector('.breadcrumb')?.textContent).toContain('Weekly Market Review');
    const details = Array.from(page.querySelectorAll('.detail')).map((card) => Array.from(card.children).map((line) => line.textContent?.trim()));
    expect(details.slice(1)).toEqual([
      ['Access', 'Members Only', 'Requires a paid membership'],
      ['Recurrence', 'Repeats weekly', '12 events in series'],
      ['Hosted By', 'Caleb Brooks'],
    ]);
    const body = page.querySelector('.rich-content')!;
    expect(page.querySelector('#about-heading')?.textContent?.trim()).toBe('About This Event');
    expect(body.textContent).toContain('Charts here');
    expect(body.querySelector('[onclick]')).toBeNull();
    expect(body.querySelector('a')?.getAttribute('href')).toBeNull();
  });

  it('shows a started event as past with no countdown, and leaves out what the record lacks', async () => {
    const page = await open(`/app/community/${COMMUNITY}/event/${EVENT}`);
    const started = event({ eventDateUtc: new Date(Date.now() - 60 * 1000).toISOString(), isFree: true, recurrenceType: 0, createdByName: null, description: null });
    await answer(`/community/${COMMUNITY}/events/${EVENT}`, { success: true, event: started });
    expect(page.querySelector('.badge')?.textContent).toBe('Past Event');
    expect(page.querySelector('.countdown')).toBeNull();
    expect(page.querySelectorAll('.detail').length).toBe(2);
    expect(page.textContent).toContain('Free Event');
    expect(page.querySelector('.rich-content')).toBeNull();
  });

  it('loads a slug-addressed event by slugs', async () => {
    const page = await open('/app/community/market-minds/event/weekly-market-review');
    await answer('/community/by-slug/market-minds/events/weekly-market-review', { success: true, event: event() });
    expect(page.querySelector('h1')?.textContent).toBe('Weekly Market Review');
  });

  it.each([
    ['no access', 403, { success: false, message: 'Upgrade' }, 'You do not have access to this event. A membership upgrade may be required.'],
    ['an unknown event', 404, { success: false }, 'Event not found.'],
    ['a server failure', 500, { success: false, message: 'db down' }, 'Failed to load event. Please try again.'],
    ['a refusal with its words', 200, { success: false, message: 'Event was cancelled' }, 'Event was cancelled'],
    ['a refusal without words', 200, { success: false }, 'Event not found.'],
    ['an answer without the event', 200, { success: true }, 'Event not found.'],
  ])('%s shows its text with Go Back', async (_label, status, body, text) => {
    const page = await open(`/app/community/${COMMUNITY}/event/${EVENT}`);
    await answer(`/community/${COMMUNITY}/events/${EVENT}`, body, { status, statusText: 'x' });
    expect(page.querySelector('[role="alert"] p')?.textContent).toBe(text);
    expect(page.querySelector('[role="alert"] button')?.textContent).toBe('Go Back');
  });

  it.each([
    ['the month view with its month as it came', '?eventsView=month&calYear=2026&calMonth=0', `/app/community/${COMMUNITY}?tab=events&eventsView=month&calYear=2026&calMonth=0`],
    ['the list view by default', '', `/app/community/${COMMUNITY}?tab=events&eventsView=list`],
    ['an unknown view as the list', '?eventsView=grid&calMonth=12', `/app/community/${COMMUNITY}?tab=events&eventsView=list&calMonth=12`],
  ])('returns to %s', async (_label, query, target) => {
    const page = await open(`/app/community/${COMMUNITY}/event/${EVENT}${query}`);
    await answer(`/community/${COMMUNITY}/events/${EVENT}`, { success: true, event: event() });
    page.querySelector<HTMLButtonElement>('.crumb')!.click();
    await settled();
    expect(TestBed.inject(Router).url).toBe(target);
  });

  it('goes back from the error state and by the arrow too', async () => {
    const page = await open(`/app/community/${COMMUNITY}/event/${EVENT}?eventsView=month&calYear=2025&calMonth=11`);
    await answer(`/community/${COMMUNITY}/events/${EVENT}`, {}, { status: 404, statusText: 'x' });
    page.querySelector<HTMLButtonElement>('[role="alert"] button')!.click();
    await settled();
    expect(TestBed.inject(Router).url).toBe(`/app/community/${COMMUNITY}?tab=events&eventsView=month&calYear=2025&calMonth=11`);
  });

  it('drops the answer for an event left before it arrived, and keeps the view read on arrival', async () => {
    const page = await open(`/app/community/${COMMUNITY}/event/${EVENT}?eventsView=month&calYear=2026&calMonth=3`);
    const first = backend.expectOne(`${TEST_API}/community/${COMMUNITY}/events/${EVENT}`);
    await harness.navigateByUrl(`/app/community/${COMMUNITY}/event/second`);
    first.flush({ success: true, event: event({ title: 'Old one' }) });
    await settled();
    harness.detectChanges();
    expect(page.textContent).toContain('Loading event...');
    await answer(`/community/${COMMUNITY}/events/second`, { success: true, event: event({ title: 'Second one' }) });
    expect(page.querySelector('h1')?.textContent).toBe('Second one');
    page.querySelector<HTMLButtonElement>('.back')!.click();
    await settled();
    expect(TestBed.inject(Router).url).toBe(`/app/community/${COMMUNITY}?tab=events&eventsView=month&calYear=2026&calMonth=3`);
  });
});
