import { signal, Type } from '@angular/core';
import { TestBed } from '@angular/core/testing';
import { ActivatedRoute, convertToParamMap, provideRouter } from '@angular/router';
import { Observable, of, Subject } from 'rxjs';
import { ShellState } from '../../core/main/shell-state.service';
import { caseAge } from '../../core/notifications/notification-age';
import { CommunitySummary } from '../../core/records/community-summary';
import { AuthService } from '../../core/session/auth.service';
import { FeatureRequestsPage } from './feature-requests.page';
import { ReportedContentPage } from './reported-content.page';
import { RequestDetailPage } from './request-detail.page';
import { SupportTicketsAnswer } from './support-records';
import { SupportTicketsPage } from './support-tickets.page';
import { SupportApi } from './support.api';
import { TicketDetailPage } from './ticket-detail.page';

const community = (id: string): CommunitySummary => ({ id, name: `Community ${id}`, slug: id, memberCount: 1, userRole: 3 });
const settle = () => new Promise((resolve) => setTimeout(resolve));

function render<T>(page: Type<T>, api: Partial<Record<keyof SupportApi, unknown>>, options: { admin?: CommunitySummary[]; params?: Record<string, string> } = {}) {
  const admin = options.admin ?? [community('c1')];
  TestBed.configureTestingModule({
    imports: [page],
    providers: [
      provideRouter([]),
      { provide: SupportApi, useValue: api },
      { provide: ShellState, useValue: { selectedAdminCommunity: signal(admin[0]), adminCommunities: signal(admin) } },
      { provide: AuthService, useValue: { user: () => ({ id: 'me' }) } },
      { provide: ActivatedRoute, useValue: { snapshot: { paramMap: convertToParamMap(options.params ?? {}) } } },
    ],
  });
  const fixture = TestBed.createComponent(page);
  fixture.detectChanges();
  const element = fixture.nativeElement as HTMLElement;
  const text = () => {
    fixture.detectChanges();
    return (element.textContent ?? '').replace(/\s+/g, ' ');
  };
  const button = (label: string) => [...element.querySelectorAll('button')].find((b) => b.textContent?.trim() === label)!;
  const type = (selector: string, value: string) => {
    const field = element.querySelector<HTMLInputElement | HTMLTextAreaElement>(selector)!;
    field.value = value;
    field.dispatchEvent(new Event('input'));
    fixture.detectChanges();
  };
  // A submit button's click does not submit its form here; the form's own event does.
  const submit = (selector = 'form') => {
    element.querySelector(selector)!.dispatchEvent(new Event('submit'));
    fixture.detectChanges();
  };
  return { fixture, element, text, button, type, submit };
}

const ticketsAnswer = (fields: Partial<SupportTicketsAnswer> = {}): Observable<SupportTicketsAnswer> => of({ success: true, tickets: [], totalCount: 0, ...fields });

describe('support ticket list', () => {
  it('opens on open tickets; "All Status" sends no status and goes back to page 1', async () => {
    const getSupportTickets = vi.fn(() => ticketsAnswer());
    const { element, fixture } = render(SupportTicketsPage, { getSupportTickets });
    await settle();
    expect(getSupportTickets.mock.calls[0]).toEqual([expect.objectContaining({ status: 0, page: 1 })]);
    const select = element.querySelector<HTMLSelectElement>('select[name="status"]')!;
    select.value = '';
    select.dispatchEvent(new Event('change'));
    fixture.detectChanges();
    expect(getSupportTickets.mock.calls.at(-1)).toEqual([expect.objectContaining({ status: null, page: 1 })]);
  });

  it('with one admin community there is no community field and the ticket carries the selected community', async () => {
    const createSupportTicket = vi.fn(() => of({ success: true, ticket: { id: 't', subject: 's', description: 'd', status: 0, createdAt: '' } }));
    const getSupportTickets = vi.fn(() => ticketsAnswer());
    const { element, button, type, text, submit } = render(SupportTicketsPage, { getSupportTickets, createSupportTicket });
    await settle();
    button('New Ticket').click();
    text();
    await settle();
    expect(element.querySelector('select[name="communityId"]')).toBeNull();
    expect(button('Create Ticket').disabled).toBe(true);
    type('input[name="subject"]', 'Payouts');
    type('textarea[name="description"]', 'Late again');
    expect(button('Create Ticket').disabled).toBe(false);
    submit('#ticket-form');
    await settle();
    expect(createSupportTicket).toHaveBeenCalledWith({ subject: 'Payouts', description: 'Late again', communityId: 'c1' });
    text();
    expect(element.querySelector('app-side-panel')).toBeNull();
    expect(getSupportTickets).toHaveBeenCalledTimes(2);
  });

  it('a creator of two communities chooses one; a refused ticket keeps the form and its text', async () => {
    const createSupportTicket = vi.fn(() => of({ success: false, message: 'Only the owner or an admin of this community can do this' }));
    const { element, button, type, text, fixture, submit } = render(SupportTicketsPage, { getSupportTickets: () => ticketsAnswer(), createSupportTicket }, { admin: [community('c1'), community('c2')] });
    await settle();
    button('New Ticket').click();
    text();
    await settle();
    const select = element.querySelector<HTMLSelectElement>('select[name="communityId"]')!;
    expect([...select.options].map((o) => o.textContent?.trim())).toEqual(['Select community...', 'Community c1', 'Community c2']);
    select.value = 'c2';
    select.dispatchEvent(new Event('change'));
    fixture.detectChanges();
    type('input[name="subject"]', 'Domain');
    type('textarea[name="description"]', 'Help');
    submit('#ticket-form');
    await settle();
    expect(createSupportTicket).toHaveBeenCalledWith(expect.objectContaining({ communityId: 'c2' }));
    expect(text()).toContain('Only the owner or an admin of this community can do this');
    expect(element.querySelector<HTMLInputElement>('input[name="subject"]')!.value).toBe('Domain');
  });
});

describe('feature request list', () => {
  it('filters by type and status, both starting where the page does', async () => {
    const getFeatureRequests = vi.fn(() => of({ success: true, featureRequests: [], totalCount: 0 }));
    const { element, fixture, text } = render(FeatureRequestsPage, { getFeatureRequests });
    await settle();
    expect(getFeatureRequests.mock.calls[0]).toEqual([expect.objectContaining({ type: null, status: 0 })]);
    const select = element.querySelector<HTMLSelectElement>('select[name="type"]')!;
    select.value = '1';
    select.dispatchEvent(new Event('change'));
    fixture.detectChanges();
    expect(getFeatureRequests.mock.calls.at(-1)).toEqual([expect.objectContaining({ type: 1, status: 0 })]);
    await settle();
    expect(text()).toContain('No feature requests');
  });
});

describe('case detail', () => {
  it('an implemented request says so and offers no reply', async () => {
    const getFeatureRequest = vi.fn(() =>
      of({ success: true, featureRequest: { id: 'r', type: 0, title: 'Calendar export', description: 'Please', status: 2, createdAt: new Date().toISOString(), messages: [] } }),
    );
    const { text, element } = render(RequestDetailPage, { getFeatureRequest }, { params: { requestId: 'r' } });
    await settle();
    expect(getFeatureRequest).toHaveBeenCalledWith('r');
    text();
    expect(element.querySelector('.closed')!.textContent).toBe(' This request has been implemented. ');
    expect(element.querySelector('textarea')).toBeNull();
    expect(text()).toContain('Feature Request');
  });

  it('a reply is appended from its answer; a failed one keeps the text; team messages carry "Admin"', async () => {
    const ticket = {
      id: 't',
      subject: 'Payout delayed',
      description: 'Where is it?',
      status: 0,
      createdAt: new Date().toISOString(),
      userName: 'Caleb Brooks',
      messages: [{ senderId: 'ops', senderName: 'Olive Grant', isMasterAdmin: true, content: 'Looking', createdAt: new Date().toISOString() }],
    };
    const answers = new Subject<unknown>();
    const replySupportTicket = vi.fn(() => answers);
    const { text, element, type, submit } = render(TicketDetailPage, { getSupportTicket: () => of({ success: true, ticket }), replySupportTicket }, { params: { ticketId: 't' } });
    await settle();
    text();
    const team = element.querySelector('.message.team')!;
    expect([team.querySelector('strong')!.textContent, team.querySelector('.nw-tone-badge')!.textContent]).toEqual(['Olive Grant', 'Admin']);
    await settle();
    type('textarea', '  Any news?  ');
    submit('form.reply');
    expect(replySupportTicket).toHaveBeenCalledWith('t', 'Any news?');
    answers.error(new Error('offline'));
    await settle();
    expect(element.querySelector('textarea')!.value).toBe('  Any news?  ');
    expect(text()).toContain('Failed to send reply');
    replySupportTicket.mockReturnValue(of({ success: true, ticketMessage: { senderId: 'me', senderName: 'Caleb Brooks', content: 'Any news?', createdAt: new Date().toISOString() } }) as never);
    submit('form.reply');
    await settle();
    text();
    expect(element.querySelectorAll('.message.own')).toHaveLength(2);
    await settle();
    expect(element.querySelector('textarea')!.value).toBe('');
  });
});

describe('reported content', () => {
  it('starts on Pending; resolving reloads, and the empty list names the status', async () => {
    const report = { id: 'r1', reporterName: 'Leo Park', reporterEmail: 'leo@x', contentType: 'post', reason: 'spam', createdAt: '2027-01-02T10:00:00Z', status: 'Pending' };
    const getReportedContent = vi.fn().mockReturnValueOnce(of({ success: true, reports: [report], totalCount: 1 })).mockReturnValue(of({ success: true, reports: [], totalCount: 0 }));
    const updateReportStatus = vi.fn(() => of({ success: true }));
    const { text, button } = render(ReportedContentPage, { getReportedContent, updateReportStatus });
    await settle();
    expect(getReportedContent).toHaveBeenCalledWith('c1', { status: 'Pending', page: 1, pageSize: expect.any(Number) });
    expect(text()).toContain('Leo Park');
    expect(text()).toContain('—');
    button('Resolve').click();
    await settle();
    expect(updateReportStatus).toHaveBeenCalledWith('r1', 'Resolved');
    expect(getReportedContent).toHaveBeenCalledTimes(2);
    expect(text()).toContain('No reported content with status "Pending".');
    button('All').click();
    await settle();
    expect(getReportedContent.mock.calls.at(-1)).toEqual(['c1', expect.objectContaining({ status: null, page: 1 })]);
  });
});

describe('case ages', () => {
  const now = new Date('2027-01-02T12:00:00Z');
  const ago = (ms: number) => new Date(now.getTime() - ms).toISOString();
  const day = 86_400_000;
  it.each([
    [30_000, 'just now'],
    [5 * 60_000, '5m ago'],
    [3 * 3_600_000, '3h ago'],
    [29 * day, '29d ago'],
    [30 * day, '1mo ago'],
    [359 * day, '11mo ago'],
    [365 * day, '1y ago'],
    [800 * day, '2y ago'],
  ])('%i ms ago is "%s"', (ms, expected) => {
    expect(caseAge(ago(ms), now)).toBe(expected);
  });
});
