import { HttpErrorResponse } from '@angular/common/http';
import { signal } from '@angular/core';
import { TestBed } from '@angular/core/testing';
import { provideRouter, Router } from '@angular/router';
import { Observable, Subject } from 'rxjs';
import { ShellState } from '../../core/main/shell-state.service';
import { CommunitySummary } from '../../core/records/community-summary';
import { dispute } from '../../test-support/dispute-fixtures';
import { DisputesAnswer, DisputesQuery } from './dispute-records';
import { DisputesApi } from './disputes.api';
import { DisputesPage } from './disputes.page';

const community = (id: string): CommunitySummary => ({ id, name: id, slug: id, memberCount: 1, userRole: 3 });
describe('DisputesPage', () => {
  let calls: { communityId: string; query: DisputesQuery; answer: Subject<DisputesAnswer> }[];
  let selected: ReturnType<typeof signal<CommunitySummary | null>>;

  function render(storedPageSize?: string) {
    localStorage.clear();
    if (storedPageSize) localStorage.setItem('admin_page_size', storedPageSize);
    calls = [];
    selected = signal<CommunitySummary | null>(community('c1'));
    const api = {
      listDisputes: vi.fn((communityId: string, query: DisputesQuery): Observable<DisputesAnswer> => {
        const answer = new Subject<DisputesAnswer>();
        calls.push({ communityId, query, answer });
        return answer;
      }),
    };
    TestBed.configureTestingModule({
      imports: [DisputesPage],
      providers: [provideRouter([]), { provide: ShellState, useValue: { selectedAdminCommunity: selected } }, { provide: DisputesApi, useValue: api }],
    });
    const fixture = TestBed.createComponent(DisputesPage);
    fixture.detectChanges();
    const element = fixture.nativeElement as HTMLElement;
    const text = () => {
      fixture.detectChanges();
      return (element.textContent ?? '').replace(/\s+/g, ' ');
    };
    const filter = () => element.querySelector<HTMLInputElement>('input[name="openOnly"]')!;
    return { fixture, element, text, filter };
  }

  const settle = () => new Promise((resolve) => setTimeout(resolve));
  function answer(index: number, fields: Partial<DisputesAnswer>): void {
    calls[index]!.answer.next({ success: true, disputes: [], openCount: 0, totalCount: 0, ...fields });
    calls[index]!.answer.complete();
  }
  function fail(index: number, error: unknown): void {
    calls[index]!.answer.error(error);
  }

  it('starts with the stored page size, and the filter reloads from page 1 counting open disputes only', async () => {
    const { text, filter, element } = render('25');
    expect(calls[0]!.query).toEqual({ openOnly: false, page: 1, pageSize: 25 });
    answer(0, { disputes: Array.from({ length: 25 }, (_, index) => dispute(`d${index}`)), openCount: 3, totalCount: 40 });
    await settle();
    expect(text()).toContain('Showing 1–25 of 40');
    element.querySelectorAll<HTMLButtonElement>('button').forEach((button) => button.textContent?.includes('Next') && button.click());
    expect(calls[1]!.query).toEqual({ openOnly: false, page: 2, pageSize: 25 });
    answer(1, { disputes: [dispute('d40')], openCount: 3, totalCount: 40 });
    await settle();
    text();

    filter().click();
    expect(calls[2]!.query).toEqual({ openOnly: true, page: 1, pageSize: 25 });
    answer(2, { disputes: [dispute('a'), dispute('b'), dispute('c')], openCount: 3, totalCount: 40 });
    await settle();
    const shown = text();
    expect(shown).toContain('Showing 1–3 of 3');
    expect(shown).toContain('3 open');
    expect(shown).toContain('40 total');
  });

  it.each([
    [false, ['No disputes yet.', "Chargebacks will appear here when a customer's bank disputes a charge."]],
    [true, ['No open disputes.', 'Disable the filter above to see resolved disputes.']],
  ])('with the filter %s and no rows it says why', async (openOnly, words) => {
    const { text, filter } = render();
    if (openOnly) filter().click();
    answer(calls.length - 1, {});
    await settle();
    const shown = text();
    for (const line of words) expect(shown).toContain(line);
    expect(shown).not.toContain('Showing');
  });

  it.each([
    ['a refusal with its message', () => answer(0, { success: false, message: 'Not your community' }), 'Not your community'],
    ['a refusal without one', () => answer(0, { success: false }), 'Failed to load disputes'],
    ['a server error with a message', () => fail(0, new HttpErrorResponse({ status: 500, error: { success: false, message: 'Database down' } })), 'Database down'],
    ['a network failure', () => fail(0, new HttpErrorResponse({ status: 0 })), 'Failed to load disputes'],
  ])('%s shows "%s"', async (_, outcome, message) => {
    const { text } = render();
    expect(text()).toContain('Loading…');
    outcome();
    await settle();
    expect(text()).toContain(message);
    expect(text()).not.toContain('Loading…');
  });

  it('drops an answer for a community no longer selected', async () => {
    const { text } = render();
    selected.set(community('c2'));
    text();
    expect(calls.map((call) => call.communityId)).toEqual(['c1', 'c2']);
    answer(1, { disputes: [dispute('new', { memberName: 'Current Member' })], openCount: 1, totalCount: 1 });
    await settle();
    answer(0, { disputes: [dispute('old', { memberName: 'Stale Member' })], openCount: 9, totalCount: 9 });
    await settle();
    const shown = text();
    expect(shown).toContain('Current Member');
    expect(shown).not.toContain('Stale Member');
    expect(shown).toContain('1 total');
  });

  it('shows a row with its cells and opens the detail from the row and by keyboard through its link', async () => {
    const { text, element } = render();
    answer(0, {
      disputes: [dispute('d/1', { memberName: null, currency: 'EUR', amount: 40, status: 'Won', isOpen: false, evidenceDueBy: null, resolvedAt: '2026-11-20T10:00:00Z' })],
      openCount: 0,
      totalCount: 1,
    });
    await settle();
    const row = text();
    for (const cell of ['Won', 'Unknown', 'd/1@x.test', 'product not received', '€40.00', 'Dec 20, 2026', 'resolved Nov 20']) expect(row).toContain(cell);
    const navigate = vi.spyOn(TestBed.inject(Router), 'navigate').mockResolvedValue(true);
    const link = element.querySelector<HTMLAnchorElement>('tbody a')!;
    expect(link.getAttribute('href')).toBe('/app/admin/disputes/d%2F1');
    link.click();
    element.querySelector<HTMLElement>('tbody td.date')!.click();
    expect(navigate.mock.calls).toEqual([[['/app/admin/disputes', 'd/1']], [['/app/admin/disputes', 'd/1']]]);
  });
});
