import { signal } from '@angular/core';
import { TestBed } from '@angular/core/testing';
import { provideRouter } from '@angular/router';
import { Observable, of, Subject, throwError } from 'rxjs';
import { DesktopShellService } from '../../core/desktop/desktop-shell.service';
import { ShellState } from '../../core/main/shell-state.service';
import { CommunitySummary } from '../../core/records/community-summary';
import { CommunityMember, MembersAnswer, MembersQuery } from './member-records';
import { MembersApi } from './members.api';
import { MembersPage } from './members.page';

const community = (id: string): CommunitySummary => ({ id, name: id, slug: id, memberCount: 1, userRole: 3 });
const member = (id: string, fields: Partial<CommunityMember> = {}): CommunityMember => ({
  id,
  userId: `u-${id}`,
  firstName: `First${id}`,
  lastName: 'Last',
  email: `${id}@x.test`,
  role: 0,
  isBlocked: false,
  totalRevenue: 0,
  joinedAt: '2026-12-01T10:00:00Z',
  ...fields,
});
const STATS = { totalMembers: 46, adminCount: 2, paidMemberCount: 13, newThisMonth: 10, blockedCount: 1 };

describe('MembersPage', () => {
  let calls: { communityId: string; query: MembersQuery; answer: Subject<MembersAnswer> }[];
  let api: Record<string, ReturnType<typeof vi.fn>>;
  let selected: ReturnType<typeof signal<CommunitySummary | null>>;
  let saveFile: ReturnType<typeof vi.fn>;

  function render() {
    localStorage.clear();
    calls = [];
    selected = signal<CommunitySummary | null>(community('c1'));
    saveFile = vi.fn(async () => 'members.csv');
    api = {
      getMembers: vi.fn((communityId: string, query: MembersQuery): Observable<MembersAnswer> => {
        const answer = new Subject<MembersAnswer>();
        calls.push({ communityId, query, answer });
        return answer;
      }),
      getMemberSubscription: vi.fn(() => of({ success: true, subscription: { amount: 12.5, billingInterval: 'month', status: 'past_due', cancelAtPeriodEnd: false, currentPeriodEnd: '2027-02-01T00:00:00Z' } })),
      cancelMemberSubscription: vi.fn(() => of({ success: true, subscription: { amount: 12.5, billingInterval: 'month', status: 'active', cancelAtPeriodEnd: true, currentPeriodEnd: '2027-02-01T00:00:00Z' } })),
      updateMember: vi.fn(() => of({ success: true })),
      blockMember: vi.fn(() => of({ success: true })),
      removeMember: vi.fn(() => of({ success: true })),
      unblockMember: vi.fn(() => of({ success: true })),
      getMemberRevenue: vi.fn(() => of({ success: true, memberName: 'Sam Lee', totalRevenue: 38, payments: [{ paidAt: '2026-12-02T00:00:00Z', type: 'Subscription', description: 'Pro Investor', amount: 19 }] })),
      exportMembersCsv: vi.fn(() => of(new Blob(['\uFEFFname\n']))),
    };
    TestBed.configureTestingModule({
      imports: [MembersPage],
      providers: [
        provideRouter([]),
        { provide: ShellState, useValue: { selectedAdminCommunity: selected } },
        { provide: MembersApi, useValue: api },
        { provide: DesktopShellService, useValue: { saveFile } },
      ],
    });
    const fixture = TestBed.createComponent(MembersPage);
    fixture.detectChanges();
    const element = fixture.nativeElement as HTMLElement;
    const text = () => {
      fixture.detectChanges();
      return element.textContent ?? '';
    };
    const button = (label: string, root: ParentNode = element) =>
      [...root.querySelectorAll<HTMLButtonElement>('button')].find((candidate) => candidate.textContent?.trim().includes(label))!;
    return { fixture, element, text, button };
  }

  const settle = () => new Promise((resolve) => setTimeout(resolve));
  function answer(index: number, members: CommunityMember[], totalCount = members.length): void {
    calls[index]!.answer.next({ success: true, members, totalCount, stats: STATS });
    calls[index]!.answer.complete();
  }

  it('a stat card filters from page 1 with an empty search, and a second click shows everyone again', async () => {
    const { text, button, element, fixture } = render();
    answer(0, [member('a')]);
    await settle();
    text();
    const search = element.querySelector<HTMLInputElement>('input[name="search"]')!;
    search.value = 'sam';
    search.dispatchEvent(new Event('input'));
    fixture.detectChanges();
    button('Paid Members').click();
    fixture.detectChanges();
    expect(calls[1]!.query).toEqual({ search: undefined, page: 1, pageSize: 10, statsFilter: 'paid' });
    answer(1, [member('b', { role: 1 })]);
    await settle();
    expect(text()).toContain('Showing paid members');
    expect(search.value).toBe('');
    button('Paid Members').click();
    fixture.detectChanges();
    expect(calls[2]!.query).toEqual({ search: undefined, page: 1, pageSize: 10 });
    answer(2, [member('a')]);
    await settle();
    expect(text()).not.toContain('Showing paid members');
  });

  it('the blocked filter asks for blocked members and dates them by the block', async () => {
    const { text, button, fixture } = render();
    answer(0, []);
    await settle();
    text();
    button('Blocked').click();
    fixture.detectChanges();
    expect(calls[1]!.query.isBlocked).toBe(true);
    answer(1, [member('x', { isBlocked: true, blockedAt: '2026-12-20T10:00:00Z' })]);
    await settle();
    const shown = text();
    expect(shown).toContain('Showing blocked members');
    expect(shown).toContain(new Date('2026-12-20T10:00:00Z').toLocaleDateString('en-US', { month: 'short', day: 'numeric', year: 'numeric' }));
  });

  it('drops an answer for a community no longer selected', async () => {
    const { text } = render();
    selected.set(community('c2'));
    text();
    answer(1, [member('new-one', { firstName: 'Current' })]);
    await settle();
    answer(0, [member('old-one', { firstName: 'Stale' })]);
    await settle();
    expect(text()).toContain('Current');
    expect(text()).not.toContain('Stale');
  });

  it.each([
    ['an owner', { role: 3 }, ['The owner role cannot be changed.'], ['Danger Zone', 'Membership', 'Save Changes']],
    ['a paid member', { role: 1 }, ['Paid membership is managed through billing.', 'Danger Zone'], ['Save Changes']],
    ['a blocked member', { isBlocked: true }, ['Unblock Member'], ['Block Member', 'Membership', 'Save Changes']],
    ['a member', {}, ['Block Member', 'Remove Member', 'Save Changes', 'past_due', 'Renews'], ['Unblock Member']],
  ] as [string, Partial<CommunityMember>, string[], string[]][])('the dialog for %s', async (_, fields, shown, hidden) => {
    const { text, button } = render();
    answer(0, [member('m', fields)]);
    await settle();
    text();
    button('Manage').click();
    await settle();
    const dialog = text();
    for (const words of shown) expect(dialog).toContain(words);
    for (const words of hidden) expect(dialog).not.toContain(words);
    expect(api['getMemberSubscription']).toHaveBeenCalledTimes(fields.role === 3 || 'isBlocked' in fields ? 0 : 1);
  });

  it('cancels a subscription in place and then shows the end of period', async () => {
    const { text, button } = render();
    answer(0, [member('m')]);
    await settle();
    text();
    button('Manage').click();
    await settle();
    text();
    button('Cancel Subscription').click();
    expect(text()).toContain('Cancel this subscription? The member will retain access until');
    button('Yes, Cancel').click();
    await settle();
    expect(text()).toContain('Cancels at end of period (');
    expect(text()).toContain('Access Until');
  });

  it('blocks the member of the community the dialog was opened for, even after another was selected', async () => {
    const { text, button, element } = render();
    answer(0, [member('m')]);
    await settle();
    text();
    button('Manage').click();
    await settle();
    text();
    selected.set(community('c2'));
    text();
    button('Block', element.querySelector('app-member-manage-dialog')!).click();
    text();
    const confirm = element.querySelector('[role="alertdialog"]')!;
    expect(confirm.textContent).toContain('Are you sure you want to block Firstm Last?');
    button('Block Member', confirm).click();
    button('Blocking...', confirm)?.click();
    await settle();
    expect(api['blockMember']).toHaveBeenCalledTimes(1);
    expect(api['blockMember']).toHaveBeenCalledWith('c1', 'm');
    expect(element.querySelector('app-member-manage-dialog')).toBeNull();
  });

  it.each([
    ['block', () => throwError(() => new Error('offline')), 'Failed to block member'],
    ['block', () => of({ success: false, message: 'Not this one' }), 'Not this one'],
  ])('a failed %s keeps the dialog open with its text', async (_, outcome, message) => {
    const { text, button, element } = render();
    api['blockMember']!.mockImplementation(outcome);
    answer(0, [member('m')]);
    await settle();
    text();
    button('Manage').click();
    await settle();
    text();
    button('Block', element.querySelector('app-member-manage-dialog')!).click();
    text();
    button('Block Member', element.querySelector('[role="alertdialog"]')!).click();
    await settle();
    expect(text()).toContain(message);
    expect(element.querySelector('[role="alertdialog"]')).toBeNull();
    expect(element.querySelector('app-member-manage-dialog')).not.toBeNull();
  });

  it('shows a member\'s payments and exports the list under the UTC day\'s name; a failed export is only logged', async () => {
    const { text, button } = render();
    answer(0, [member('m', { totalRevenue: 38 })]);
    await settle();
    text();
    button('$38').click();
    await settle();
    expect(text()).toContain('Revenue Details');
    expect(text()).toContain('Total Revenue');
    expect(text()).toContain('Pro Investor');
    button('Export CSV').click();
    await settle();
    expect(saveFile).toHaveBeenCalledWith(`members-${new Date().toISOString().slice(0, 10)}.csv`, expect.any(Blob), 'text/csv');
    const logged = vi.spyOn(console, 'error').mockImplementation(() => undefined);
    api['exportMembersCsv']!.mockReturnValue(throwError(() => new Error('offline')));
    button('Export CSV').click();
    await settle();
    expect(logged).toHaveBeenCalledWith('Failed to export members CSV', expect.anything());
  });
});
