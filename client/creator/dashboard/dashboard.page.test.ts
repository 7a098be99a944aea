import { HttpErrorResponse } from '@angular/common/http';
import { signal } from '@angular/core';
import { TestBed } from '@angular/core/testing';
import { provideRouter } from '@angular/router';
import { Subject } from 'rxjs';
import { ShellState } from '../../core/main/shell-state.service';
import { CommunitySummary } from '../../core/records/community-summary';
import { testUser } from '../../test-support/session-fixtures';
import { DashboardApi } from './dashboard.api';
import { DashboardAnswer } from './dashboard-records';
import { DashboardPage } from './dashboard.page';

const community = (id: string, name: string): CommunitySummary => ({ id, name, slug: id, memberCount: 1, userRole: 3 });

function dashboardOf(totalMembers: number, extra: object = {}): DashboardAnswer {
  return {
    success: true,
    dashboard: {
      mrr: 1234,
      revenueThisMonth: 450,
      totalRevenue: 12_900,
      paidMembers: 12,
      totalMembers,
      activeMembers: 30,
      churnRate: 5.1,
      trendDirection: 'down',
      trendPercentage: -2.36,
      membersThisMonth: 4,
      revenueByMonth: [
        { month: 'Aug', value: 0 },
        { month: 'Sep', value: 12_345 },
        { month: 'Oct', value: 1_234 },
      ],
      memberGrowthByMonth: [
        { month: 'Aug', value: 0 },
        { month: 'Sep', value: 0 },
      ],
      topPosts: [],
      recentActivity: Array.from({ length: 12 }, (_, index) => ({
        type: 'new_member',
        title: `Member ${index + 1} joined`,
        occurredAt: new Date(Date.now() - (index + 1) * 60_000).toISOString(),
      })),
      ...extra,
    },
  };
}

describe('DashboardPage', () => {
  let answers: Map<string, Subject<DashboardAnswer>>;
  let shell: { user: ReturnType<typeof signal>; selectedAdminCommunity: ReturnType<typeof signal<CommunitySummary | null>>; loadingCommunities: ReturnType<typeof signal<boolean>>; hasCommunity: ReturnType<typeof signal<boolean>>; communitiesError: ReturnType<typeof signal<string | null>> };

  function render() {
    localStorage.clear();
    answers = new Map();
    shell = {
      user: signal(testUser({ firstName: 'Caleb' })),
      selectedAdminCommunity: signal<CommunitySummary | null>(null),
      loadingCommunities: signal(true),
      hasCommunity: signal(false),
      communitiesError: signal<string | null>(null),
    };
    TestBed.configureTestingModule({
      imports: [DashboardPage],
      providers: [
        provideRouter([]),
        { provide: ShellState, useValue: shell },
        {
          provide: DashboardApi,
          useValue: {
            getCommunityDashboard: (id: string) => {
              const answer = new Subject<DashboardAnswer>();
              answers.set(id, answer);
              return answer;
            },
          },
        },
      ],
    });
    const fixture = TestBed.createComponent(DashboardPage);
    fixture.detectChanges();
    const text = () => {
      fixture.detectChanges();
      return (fixture.nativeElement as HTMLElement).textContent ?? '';
    };
    return { fixture, text, element: fixture.nativeElement as HTMLElement };
  }

  function answer(id: string, value: DashboardAnswer | HttpErrorResponse): void {
    const subject = answers.get(id)!;
    if (value instanceof HttpErrorResponse) subject.error(value);
    else {
      subject.next(value);
      subject.complete();
    }
  }

  const settle = () => new Promise((resolve) => setTimeout(resolve));

  it('waits for the shell instead of saying there is no community, then loads the selected one', async () => {
    const { text } = render();
    expect(text()).toContain('Loading dashboard...');
    expect(text()).not.toContain('No community available');

    shell.selectedAdminCommunity.set(community('c1', 'Market Minds'));
    shell.loadingCommunities.set(false);
    shell.hasCommunity.set(true);
    text();
    answer('c1', dashboardOf(52));
    await settle();
    const shown = text();
    expect(shown).toContain('Caleb');
    expect(shown).toContain('$1,234');
    expect(shown).toContain('$12,900 lifetime');
    expect(shown).toContain('of 52 total');
    expect(shown).toContain('↘ -2.4% vs last month');
    expect(shown).toContain('No published posts in the last 30 days');
  });

  it('says so when the shell settled without a community', () => {
    const { text } = render();
    shell.loadingCommunities.set(false);
    shell.communitiesError.set('Failed to load communities');
    expect(text()).toContain('No community available');
  });

  it('draws the bars by the rule and names each for its month and value', async () => {
    const { text, element } = render();
    shell.selectedAdminCommunity.set(community('c1', 'Market Minds'));
    text();
    answer('c1', dashboardOf(52));
    await settle();
    text();
    const bars = [...element.querySelectorAll<HTMLElement>('.bar-column')];
    expect(bars.map((bar) => bar.getAttribute('aria-label'))).toEqual(['Aug: $0', 'Sep: $12k', 'Oct: $1.2k', 'Aug: 0', 'Sep: 0']);
    expect(bars.map((bar) => bar.querySelector<HTMLElement>('.bar')!.style.height)).toEqual(['3px', '80px', '8px', '3px', '3px']);
    expect(element.querySelector('.metric-value.red')?.textContent).toContain('5.1%');
  });

  it('after two quick switches shows only the last community, whatever answers last', async () => {
    const { text } = render();
    shell.selectedAdminCommunity.set(community('c1', 'Market Minds'));
    text();
    shell.selectedAdminCommunity.set(community('c2', 'Pixel Forge'));
    text();
    shell.selectedAdminCommunity.set(community('c3', 'Trail Runners'));
    text();
    answer('c3', dashboardOf(333));
    await settle();
    answer('c1', dashboardOf(111));
    answer('c2', dashboardOf(222));
    await settle();
    expect(text()).toContain('of 333 total');
    expect(text()).not.toContain('of 111 total');
    expect(text()).not.toContain('of 222 total');
  });

  it('pages the activity in the page and returns to page 1 on a new community', async () => {
    const { text, element } = render();
    shell.selectedAdminCommunity.set(community('c1', 'Market Minds'));
    text();
    answer('c1', dashboardOf(52));
    await settle();
    text();
    expect(element.querySelectorAll('tbody tr')).toHaveLength(10);
    [...element.querySelectorAll<HTMLButtonElement>('app-admin-pagination button')].find((button) => button.textContent?.includes('Next'))!.click();
    expect(text()).toContain('Member 11 joined');

    shell.selectedAdminCommunity.set(community('c2', 'Pixel Forge'));
    text();
    answer('c2', dashboardOf(3));
    await settle();
    expect(text()).toContain('Member 1 joined');
  });

  it.each([
    [{ success: false, message: 'Not allowed here' }, 'Not allowed here'],
    [{ success: false }, 'Failed to load dashboard'],
    [new HttpErrorResponse({ status: 500, error: { message: 'Something went wrong on the server' } }), 'Failed to load dashboard data'],
  ])('a failed load (%#) shows its text', async (failure, shownText) => {
    vi.spyOn(console, 'error').mockImplementation(() => undefined);
    const { text } = render();
    shell.selectedAdminCommunity.set(community('c1', 'Market Minds'));
    text();
    answer('c1', failure);
    await settle();
    expect(text()).toContain(shownText);
  });
});
