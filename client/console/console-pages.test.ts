import { HttpErrorResponse } from '@angular/common/http';
import { Type } from '@angular/core';
import { TestBed } from '@angular/core/testing';
import { ActivatedRoute, convertToParamMap, provideRouter } from '@angular/router';
import { of, Subject, throwError } from 'rxjs';
import { MasterAdminApi } from './master-admin.api';
import { MasterAdminCommunitiesPage } from './master-admin-communities.page';
import { MasterAdminCommunityMembersPage } from './master-admin-community-members.page';
import { MasterAdminDiagnosticsPage } from './master-admin-diagnostics.page';
import { MasterAdminFeatureRequestsPage } from './master-admin-feature-requests.page';
import { MasterAdminOnboardingCommunitiesPage } from './master-admin-onboarding-communities.page';
import { MasterAdminTicketDetailPage } from './master-admin-ticket-detail.page';
import { ConsoleCommunity, ConsoleMember, ConsoleTicket } from './master-admin-records';

const community: ConsoleCommunity = {
  id: 'c1',
  name: 'Market Minds',
  slug: 'market-minds',
  memberCount: 3,
  paidMemberCount: 1,
  freeMemberCount: 2,
  emailBroadcastsSentToday: 2,
  dailyEmailBroadcastLimit: 6,
  isPublished: true,
};
const mia: ConsoleMember = { id: 'm1', userId: 'u1', firstName: 'Mia', lastName: 'Fischer', email: 'mia@x.test', isBlocked: false, postEmailsEnabled: true, eventEmailsEnabled: true };

function render<T>(page: Type<T>, api: Partial<Record<keyof MasterAdminApi, unknown>>, params: Record<string, string> = {}) {
  TestBed.configureTestingModule({
    imports: [page],
    providers: [
      provideRouter([]),
      { provide: MasterAdminApi, useValue: api },
      { provide: ActivatedRoute, useValue: { snapshot: { paramMap: convertToParamMap(params) } } },
    ],
  });
  const fixture = TestBed.createComponent(page);
  fixture.detectChanges();
  return fixture;
}

async function settled(fixture: { whenStable(): Promise<unknown>; detectChanges(): void }): Promise<void> {
  for (let i = 0; i < 3; i++) {
    await fixture.whenStable();
    fixture.detectChanges();
  }
}

const key = (element: Element, name: string) => element.dispatchEvent(new KeyboardEvent('keydown', { key: name, bubbles: true }));
const type = (input: HTMLInputElement, text: string) => {
  input.value = text;
  input.dispatchEvent(new Event('input'));
};

describe('communities: the inline e-mail limit', () => {
  it('sends nothing for -1 and keeps the editor; Enter sends once, the row takes the answer and the editor closes', async () => {
    const answer = new Subject<{ success: boolean; dailyEmailBroadcastLimit: number }>();
    const update = vi.fn(() => answer);
    const fixture = render(MasterAdminCommunitiesPage, { getAdminCommunities: () => of({ success: true, communities: [community], totalCount: 1 }), updateCommunityEmailLimit: update });
    await settled(fixture);
    const root: HTMLElement = fixture.nativeElement;
    root.querySelector<HTMLButtonElement>('.limit-button')!.click();
    fixture.detectChanges();
    const input = root.querySelector<HTMLInputElement>('.limit-editor input')!;
    type(input, '-1');
    key(input, 'Enter');
    fixture.detectChanges();
    expect(update).not.toHaveBeenCalled();
    expect(root.querySelector('.limit-editor')).not.toBeNull();
    expect(root.textContent).toContain('Enter a whole number from 0 to 1000.');

    type(input, '2');
    key(input, 'Enter');
    key(input, 'Enter');
    expect(update).toHaveBeenCalledTimes(1);
    expect(update).toHaveBeenCalledWith('c1', 2);
    answer.next({ success: true, dailyEmailBroadcastLimit: 2 });
    answer.complete();
    await settled(fixture);
    expect(root.querySelector('.limit-editor')).toBeNull();
    expect(root.querySelector('.limit-button')!.textContent).toBe('2/2');
  });

  it('Escape closes the editor without sending', async () => {
    const update = vi.fn();
    const fixture = render(MasterAdminCommunitiesPage, { getAdminCommunities: () => of({ success: true, communities: [community], totalCount: 1 }), updateCommunityEmailLimit: update });
    await settled(fixture);
    const root: HTMLElement = fixture.nativeElement;
    root.querySelector<HTMLButtonElement>('.limit-button')!.click();
    fixture.detectChanges();
    key(root.querySelector('.limit-editor input')!, 'Escape');
    fixture.detectChanges();
    expect(root.querySelector('.limit-editor')).toBeNull();
    expect(update).not.toHaveBeenCalled();
  });
});

describe('members: e-mail switches', () => {
  it('sends both flags with one flipped and shows the stored value, also after a refusal', async () => {
    const update = vi
      .fn()
      .mockReturnValueOnce(of({ success: true, postEmailsEnabled: false, eventEmailsEnabled: true }))
      .mockReturnValueOnce(throwError(() => new HttpErrorResponse({ status: 500, error: { success: false, message: 'Store unavailable' } })));
    const fixture = render(MasterAdminCommunityMembersPage, { getAdminCommunityMembers: () => of({ success: true, communityName: 'Market Minds', members: [mia], totalCount: 1 }), updateMemberEmailPreferences: update }, { communityId: 'c1' });
    await settled(fixture);
    const root: HTMLElement = fixture.nativeElement;
    const [post, event] = Array.from(root.querySelectorAll<HTMLInputElement>('input[role="switch"]'));
    post!.click();
    await settled(fixture);
    expect(update).toHaveBeenLastCalledWith('c1', 'u1', false, true);
    expect(post!.checked).toBe(false);

    event!.click();
    await settled(fixture);
    expect(update).toHaveBeenLastCalledWith('c1', 'u1', false, false);
    expect(event!.checked).toBe(true);
    expect(root.textContent).toContain('Store unavailable');
  });

  it('names an unknown community', async () => {
    const fixture = render(
      MasterAdminCommunityMembersPage,
      { getAdminCommunityMembers: () => throwError(() => new HttpErrorResponse({ status: 404, error: { success: false, message: 'Community not found' } })) },
      { communityId: 'nope' },
    );
    await settled(fixture);
    expect(fixture.nativeElement.textContent).toContain('Community not found.');
  });
});

describe('onboarding communities: saving', () => {
  afterEach(() => vi.useRealTimers());

  it('shows "Saved" for 2 seconds and "Error saving" for 3', async () => {
    vi.useFakeTimers();
    const set = vi
      .fn()
      .mockReturnValueOnce(of({ success: true, communities: [{ id: 'o1', communityId: 'c1', name: 'Market Minds', slug: 'market-minds', memberCount: 3 }] }))
      .mockReturnValueOnce(throwError(() => new HttpErrorResponse({ status: 400, error: { success: false } })));
    const fixture = render(MasterAdminOnboardingCommunitiesPage, {
      getOnboardingCommunities: () => of({ success: true, communities: [] }),
      getAdminCommunities: () => of({ success: true, communities: [community], totalCount: 1 }),
      setOnboardingCommunities: set,
    });
    await vi.runAllTimersAsync();
    fixture.detectChanges();
    const root: HTMLElement = fixture.nativeElement;
    const status = () => root.querySelector('.save-state')!.textContent!.trim();
    type(root.querySelector<HTMLInputElement>('input[type="search"]')!, 'market');
    key(root.querySelector('input[type="search"]')!, 'Enter');
    await vi.advanceTimersByTimeAsync(0);
    fixture.detectChanges();
    root.querySelector<HTMLButtonElement>('button[aria-label="Add Market Minds"]')!.click();
    await vi.advanceTimersByTimeAsync(0);
    fixture.detectChanges();
    expect(set).toHaveBeenCalledWith(['c1']);
    expect(status()).toBe('Saved');
    expect(root.querySelector('button[aria-label="Add Market Minds"]')).toBeNull();
    await vi.advanceTimersByTimeAsync(2000);
    fixture.detectChanges();
    expect(status()).toBe('');

    root.querySelector<HTMLButtonElement>('button[aria-label="Remove Market Minds"]')!.click();
    await vi.advanceTimersByTimeAsync(0);
    fixture.detectChanges();
    expect(status()).toBe('Error saving');
    expect(root.textContent).toContain('Market Minds');
    await vi.advanceTimersByTimeAsync(2999);
    fixture.detectChanges();
    expect(status()).toBe('Error saving');
    await vi.advanceTimersByTimeAsync(1);
    fixture.detectChanges();
    expect(status()).toBe('');
  });
});

describe('ticket detail', () => {
  const ticket: ConsoleTicket = { id: 't1', subject: 'Payout delayed', description: 'Where is it?', status: 0, createdAt: '2027-01-01T10:00:00Z', userName: 'Caleb Brooks', userEmail: 'c@x.test', messages: [] };

  it('updates only a changed status and shows the record the answer carries', async () => {
    const update = vi.fn(() => of({ success: true, ticket: { ...ticket, status: 1, messages: [{ senderName: 'Olive', isMasterAdmin: true, content: 'Done', createdAt: '2027-01-02T10:00:00Z' }] } }));
    const fixture = render(MasterAdminTicketDetailPage, { getMasterAdminSupportTicket: () => of({ success: true, ticket }), masterAdminUpdateTicketStatus: update }, { ticketId: 't1' });
    await settled(fixture);
    const root: HTMLElement = fixture.nativeElement;
    const button = Array.from(root.querySelectorAll<HTMLButtonElement>('button')).find((b) => b.textContent?.includes('Update Status'))!;
    expect(button.disabled).toBe(true);
    const select = root.querySelector<HTMLSelectElement>('#case-status')!;
    select.value = '1';
    select.dispatchEvent(new Event('change'));
    fixture.detectChanges();
    expect(button.disabled).toBe(false);
    button.click();
    await settled(fixture);
    expect(update).toHaveBeenCalledWith('t1', 1);
    expect(root.querySelector('.badges')!.textContent).toContain('Closed');
    expect(root.textContent).toContain('Done');
    expect(button.disabled).toBe(true);
  });

  it('says so when the ticket does not exist', async () => {
    const fixture = render(MasterAdminTicketDetailPage, { getMasterAdminSupportTicket: () => throwError(() => new HttpErrorResponse({ status: 404, error: { success: false } })) }, { ticketId: 'x' });
    await settled(fixture);
    expect(fixture.nativeElement.textContent).toContain('Ticket not found.');
  });
});

describe('diagnostics', () => {
  it('records a failed probe whose body is JSON with its message, and one warmup at a time', async () => {
    const warmup = new Subject<{ success: boolean; message: string }>();
    const warmupAllFeeds = vi.fn(() => warmup);
    const fixture = render(MasterAdminDiagnosticsPage, {
      getRedisHealth: () => throwError(() => new HttpErrorResponse({ status: 503, error: { success: false, message: 'Simulated failure (503)' } })),
      warmupAllFeeds,
    });
    const root: HTMLElement = fixture.nativeElement;
    const button = (text: string) => Array.from(root.querySelectorAll<HTMLButtonElement>('button')).find((b) => b.textContent?.trim() === text)!;
    button('Probe Redis').click();
    await settled(fixture);
    expect(root.querySelector('.entry')!.textContent).toContain('Failed');
    expect(root.querySelector('.entry')!.textContent).toContain('Simulated failure (503)');

    button('Start Warmup').click();
    fixture.detectChanges();
    button('Starting...').click();
    expect(warmupAllFeeds).toHaveBeenCalledTimes(1);
    warmup.next({ success: true, message: 'Feed warmup queued for 3 users' });
    warmup.complete();
    await settled(fixture);
    expect(root.textContent).toContain('Feed warmup queued for 3 users');
  });
});

describe('feature requests: the type and status filters', () => {
  it('start at All types and Open, send the chosen numbers from page 1, and send no type for All', async () => {
    const read = vi.fn((_query: { type: number | null; status: number | null; page: number }) => of({ success: true, featureRequests: [], totalCount: 0 }));
    const fixture = render(MasterAdminFeatureRequestsPage, { getMasterAdminFeatureRequests: read });
    await settled(fixture);
    const root: HTMLElement = fixture.nativeElement;
    const typeFilter = root.querySelector<HTMLSelectElement>('select[aria-label="Type"]')!;
    const statusFilter = root.querySelector<HTMLSelectElement>('select[aria-label="Status"]')!;
    expect(typeFilter.selectedOptions[0]!.textContent!.trim()).toBe('All');
    expect(statusFilter.selectedOptions[0]!.textContent!.trim()).toBe('Open');
    expect(read).toHaveBeenLastCalledWith(expect.objectContaining({ type: null, status: 0, page: 1 }));

    const choose = (select: HTMLSelectElement, label: string) => {
      select.value = Array.from(select.options).find((option) => option.textContent!.trim() === label)!.value;
      select.dispatchEvent(new Event('change'));
    };
    choose(typeFilter, 'Bug Report');
    await settled(fixture);
    expect(read).toHaveBeenLastCalledWith(expect.objectContaining({ type: 1, status: 0, page: 1 }));
    choose(statusFilter, 'All');
    choose(typeFilter, 'All');
    await settled(fixture);
    expect(read).toHaveBeenLastCalledWith(expect.objectContaining({ type: null, status: null, page: 1 }));
    expect(typeFilter.selectedOptions[0]!.textContent!.trim()).toBe('All');
  });
});
