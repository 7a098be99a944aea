import { HttpErrorResponse } from '@angular/common/http';
import { Component } from '@angular/core';
import { TestBed } from '@angular/core/testing';
import { provideRouter } from '@angular/router';
import { RouterTestingHarness } from '@angular/router/testing';
import { Observable, Subject } from 'rxjs';
import { ResultEnvelope } from '../../core/records/result-envelope';
import { CommunityPreferencesPage } from './community-preferences.page';
import { EmailPreferences, EmailPreferencesAnswer } from './member-tools-records';
import { MemberToolsApi } from './member-tools.api';

@Component({ template: '' })
class BlankPage {}

const settled = () => new Promise((resolve) => setTimeout(resolve));

describe('notification settings page', () => {
  let harness: RouterTestingHarness;
  let loads: Subject<EmailPreferencesAnswer>[];
  let updates: { body: EmailPreferences; answer: Subject<ResultEnvelope> }[];
  let getEmailPreferences: ReturnType<typeof vi.fn>;

  beforeEach(async () => {
    loads = [];
    updates = [];
    getEmailPreferences = vi.fn((): Observable<EmailPreferencesAnswer> => {
      const answer = new Subject<EmailPreferencesAnswer>();
      loads.push(answer);
      return answer;
    });
    const updateEmailPreferences = vi.fn((_id: string, body: EmailPreferences): Observable<ResultEnvelope> => {
      const answer = new Subject<ResultEnvelope>();
      updates.push({ body, answer });
      return answer;
    });
    TestBed.configureTestingModule({
      providers: [
        provideRouter([{ path: 'app/community/:id/preferences', component: CommunityPreferencesPage }, { path: '**', component: BlankPage }]),
        { provide: MemberToolsApi, useValue: { getEmailPreferences, updateEmailPreferences } },
      ],
    });
    harness = await RouterTestingHarness.create();
    await harness.navigateByUrl('/app/community/c1/preferences');
  });

  const page = () => harness.routeNativeElement as HTMLElement;
  const switches = () => [...page().querySelectorAll<HTMLButtonElement>('[role="switch"]')];
  const checked = () => switches().map((element) => element.getAttribute('aria-checked'));

  function answer<T>(subject: Subject<T>, value: T): void {
    subject.next(value);
    subject.complete();
  }

  async function loaded(preferences: EmailPreferences): Promise<void> {
    answer(loads.at(-1)!, preferences);
    await settled();
    harness.detectChanges();
  }

  function click(index: number): void {
    switches()[index]!.click();
    harness.detectChanges();
  }

  it('shows "Loading preferences..." and then the stored choice', async () => {
    expect(page().textContent).toContain('Loading preferences...');
    expect(switches()).toHaveLength(0);
    await loaded({ postEmailsEnabled: false, eventEmailsEnabled: true });
    expect(page().textContent).toContain('Notification Settings');
    expect(checked()).toEqual(['false', 'true']);
  });

  it('after a failed load offers no switches (no defaults sent over the stored choice), and a retry brings them', async () => {
    loads[0]!.error(new HttpErrorResponse({ status: 500 }));
    await settled();
    harness.detectChanges();
    expect(switches()).toHaveLength(0);
    expect(page().textContent).toContain("Couldn't load your notification settings.");
    expect(updates).toHaveLength(0);
    (page().querySelector('.nw-banner button') as HTMLButtonElement).click();
    harness.detectChanges();
    expect(getEmailPreferences).toHaveBeenCalledTimes(2);
    await loaded({ postEmailsEnabled: false, eventEmailsEnabled: false });
    expect(checked()).toEqual(['false', 'false']);
  });

  it('a toggle flips at once and sends both values; while it travels the switches wait', async () => {
    await loaded({ postEmailsEnabled: true, eventEmailsEnabled: false });
    click(0);
    expect(checked()).toEqual(['false', 'false']);
    expect(updates.map((update) => update.body)).toEqual([{ postEmailsEnabled: false, eventEmailsEnabled: false }]);
    click(1);
    click(0);
    expect(updates).toHaveLength(1);
    answer(updates[0]!.answer, { success: true });
    await settled();
    harness.detectChanges();
    click(1);
    expect(updates[1]!.body).toEqual({ postEmailsEnabled: false, eventEmailsEnabled: true });
  });

  it.each([
    ['a server error', (subject: Subject<ResultEnvelope>) => subject.error(new HttpErrorResponse({ status: 500 }))],
    ['a refusal', (subject: Subject<ResultEnvelope>) => answer(subject, { success: false, message: 'Nope' })],
  ])('after %s the switch goes back to the last confirmed values, without a message', async (_label, fail) => {
    await loaded({ postEmailsEnabled: true, eventEmailsEnabled: true });
    click(1);
    answer(updates[0]!.answer, { success: true });
    await settled();
    harness.detectChanges();
    click(0);
    expect(checked()).toEqual(['false', 'false']);
    fail(updates[1]!.answer);
    await settled();
    harness.detectChanges();
    expect(checked()).toEqual(['true', 'false']);
    expect(page().querySelector('[role="alert"]')).toBeNull();
  });

  it('an answer for a community left behind changes nothing', async () => {
    await harness.navigateByUrl('/app/community/c2/preferences');
    expect(getEmailPreferences).toHaveBeenLastCalledWith('c2');
    answer(loads[0]!, { postEmailsEnabled: false, eventEmailsEnabled: false });
    await settled();
    harness.detectChanges();
    expect(page().textContent).toContain('Loading preferences...');
    await loaded({ postEmailsEnabled: true, eventEmailsEnabled: false });
    expect(checked()).toEqual(['true', 'false']);
  });
});
