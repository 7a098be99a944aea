import { HttpErrorResponse } from '@angular/common/http';
import { signal } from '@angular/core';
import { TestBed } from '@angular/core/testing';
import { Observable, of, Subject, throwError } from 'rxjs';
import { BillingPlansAnswer, CheckoutApi } from '../../community/checkout/checkout.api';
import { ShellState } from '../../core/main/shell-state.service';
import { CommunitySummary } from '../../core/records/community-summary';
import { ChatRoomAdminApi } from '../chat-rooms/chat-room-admin.api';
import { CreatorPostsApi } from '../content/creator-posts.api';
import { CreatorCoursesApi } from '../courses/creator-courses.api';
import { CreatorEventsApi } from '../events/creator-events.api';
import { CreatorMediaApi } from '../media/creator-media.api';
import { AdminBillingPlan } from './membership-records';
import { MembershipApi } from './membership.api';
import { MembershipPage } from './membership.page';

const community = (id: string): CommunitySummary => ({ id, name: id, slug: id, memberCount: 1, userRole: 3 });
const plan = (id: string, fields: Partial<AdminBillingPlan> = {}): AdminBillingPlan => ({
  id,
  name: `Plan ${id}`,
  isFree: false,
  priceMonthly: 19,
  trialDays: 0,
  features: ['Weekly call'],
  isActive: true,
  sortOrder: 0,
  subscriberCount: 3,
  ...fields,
});
const settle = () => new Promise((resolve) => setTimeout(resolve));
const httpError = (status: number, message?: string) => throwError(() => new HttpErrorResponse({ status, error: message ? { success: false, message } : null }));

describe('MembershipPage', () => {
  let listCalls: { communityId: string; answer: Subject<BillingPlansAnswer> }[];
  let membership: Record<string, ReturnType<typeof vi.fn>>;
  let selected: ReturnType<typeof signal<CommunitySummary | null>>;
  let others: Record<string, ReturnType<typeof vi.fn>>;

  function render() {
    listCalls = [];
    selected = signal<CommunitySummary | null>(community('c1'));
    membership = {
      createBillingPlan: vi.fn(() => of({ success: true })),
      updateBillingPlan: vi.fn(() => of({ success: true })),
      deleteBillingPlan: vi.fn(() => of({ success: true })),
      getPlanContent: vi.fn(() => of({ success: true, posts: [], courses: [{ id: 'course-2' }], fileFolders: [], chatRooms: [], events: [] })),
      setPlanContent: vi.fn(() => of({ success: true })),
    };
    others = {
      getPosts: vi.fn(() => of({ success: true, totalCount: 2, posts: [{ id: 'free-post', title: 'Welcome post', isFree: true }, { id: 'paid-post', title: 'Deep dive', isFree: false }] })),
      getCourses: vi.fn(() => of({ success: true, totalCount: 1, courses: [{ id: 'course-2', title: 'Statements', isFree: false }] })),
      getFileFolders: vi.fn(() => of({ success: true, folders: [] })),
      getChatRooms: vi.fn(() => of({ success: true, rooms: [{ id: 'room-1', name: 'alerts', isFree: false }] })),
      getEvents: vi.fn(() => of({ success: true, totalCount: 0, events: [] })),
    };
    TestBed.configureTestingModule({
      imports: [MembershipPage],
      providers: [
        { provide: ShellState, useValue: { selectedAdminCommunity: selected } },
        {
          provide: CheckoutApi,
          useValue: {
            getBillingPlans: vi.fn((communityId: string): Observable<BillingPlansAnswer> => {
              const answer = new Subject<BillingPlansAnswer>();
              listCalls.push({ communityId, answer });
              return answer;
            }),
          },
        },
        { provide: MembershipApi, useValue: membership },
        { provide: CreatorPostsApi, useValue: { getPosts: others['getPosts'] } },
        { provide: CreatorCoursesApi, useValue: { getCourses: others['getCourses'] } },
        { provide: CreatorMediaApi, useValue: { getFileFolders: others['getFileFolders'] } },
        { provide: ChatRoomAdminApi, useValue: { getChatRooms: others['getChatRooms'] } },
        { provide: CreatorEventsApi, useValue: { getEvents: others['getEvents'] } },
      ],
    });
    const fixture = TestBed.createComponent(MembershipPage);
    fixture.detectChanges();
    const element = fixture.nativeElement as HTMLElement;
    const text = () => {
      fixture.detectChanges();
      return element.textContent ?? '';
    };
    const button = (label: string, root: ParentNode = element) =>
      [...root.querySelectorAll<HTMLButtonElement>('button')].find((candidate) => candidate.textContent?.trim() === label)!;
    const type = (selector: string, value: string) => {
      const field = element.querySelector<HTMLInputElement>(selector)!;
      field.value = value;
      field.dispatchEvent(new Event('input'));
      fixture.detectChanges();
    };
    return { fixture, element, text, button, type };
  }

  function answer(index: number, plans: AdminBillingPlan[] | null, fields: Partial<BillingPlansAnswer> = {}): void {
    listCalls[index]!.answer.next({ success: true, plans, ...fields });
    listCalls[index]!.answer.complete();
  }

  it('shows the loading line, then the empty state with its texts', async () => {
    const { text } = render();
    expect(text()).toContain('Loading billing plans...');
    answer(0, []);
    await settle();
    const shown = text();
    for (const line of ['▵', 'No billing plans yet', 'Create your first membership tier to start accepting subscribers.', '+ Create Tier']) expect(shown).toContain(line);
  });

  it('cards: Free, prices, MRR, badge, inactive, and no Content or Delete on a free plan', async () => {
    const { text, element } = render();
    answer(0, [
      plan('free', { isFree: true, priceMonthly: 0, name: 'Starter', subscriberCount: 40 }),
      plan('pro', { name: 'Pro', priceMonthly: 49.5, priceYearly: 495, subscriberCount: 1000, badgeLabel: 'Most Popular' }),
      plan('old', { name: 'Legacy', isActive: false, priceMonthly: 9.99 }),
    ]);
    await settle();
    const shown = text();
    const cards = [...element.querySelectorAll<HTMLElement>('.plan-card')];
    expect(cards.map((card) => card.querySelector('.plan-name')!.textContent)).toEqual(['Starter', 'Pro', 'Legacy']);
    expect(cards[0]!.querySelector('.price')!.textContent!.trim()).toBe('Free');
    expect(cards[0]!.textContent).toContain('$0');
    expect(cards[0]!.textContent).not.toContain('Content');
    expect(cards[0]!.textContent).not.toContain('Delete');
    expect(cards[1]!.classList).toContain('featured');
    expect(cards[1]!.textContent).toContain('Most Popular');
    expect(cards[1]!.textContent).toContain('$49.50');
    expect(cards[1]!.textContent).toContain('$495');
    expect(cards[1]!.textContent).toContain('$49,500');
    expect(cards[2]!.classList).toContain('inactive');
    expect(cards[2]!.textContent).toContain('Inactive');
    expect(shown).toContain('✓');
  });

  it('Delete asks in place; a double click on Confirm Delete calls once and reloads', async () => {
    const pending = new Subject<{ success: boolean }>();
    const { button, text, fixture } = render();
    membership['deleteBillingPlan']!.mockReturnValue(pending);
    answer(0, [plan('pro')]);
    await settle();
    text();
    button('Delete').click();
    fixture.detectChanges();
    expect(button('Cancel')).toBeTruthy();
    button('Confirm Delete').click();
    button('Confirm Delete').click();
    fixture.detectChanges();
    expect(membership['deleteBillingPlan']).toHaveBeenCalledTimes(1);
    expect(membership['deleteBillingPlan']).toHaveBeenCalledWith('c1', 'pro');
    pending.next({ success: true });
    pending.complete();
    await settle();
    expect(text()).not.toContain('Confirm Delete');
    expect(listCalls.length).toBe(2);
  });

  it.each([
    ['a refusal shows its message', () => of({ success: false, message: 'Plan has subscribers' }), 'Plan has subscribers'],
    ['a failed request shows the fixed text', () => httpError(409, 'This plan has active subscribers.'), 'Failed to delete plan'],
  ])('delete failure: %s, and the confirmation closes', async (_name, reply, expected) => {
    const { button, text, fixture } = render();
    membership['deleteBillingPlan']!.mockImplementation(reply);
    answer(0, [plan('pro')]);
    await settle();
    text();
    button('Delete').click();
    fixture.detectChanges();
    button('Confirm Delete').click();
    await settle();
    const shown = text();
    expect(shown).toContain(expected);
    expect(shown).not.toContain('Confirm Delete');
  });

  it.each([
    ['an unsuccessful answer shows its message', { success: false, message: 'Community not found' }, 'Community not found'],
    ['a failed request', null, 'Failed to load billing plans'],
  ])('list failure: %s, with a × that dismisses it', async (_name, reply, expected) => {
    const { text, element } = render();
    if (reply) {
      listCalls[0]!.answer.next(reply as BillingPlansAnswer);
      listCalls[0]!.answer.complete();
    } else {
      listCalls[0]!.answer.error(new HttpErrorResponse({ status: 0 }));
    }
    await settle();
    expect(text()).toContain(expected);
    element.querySelector<HTMLButtonElement>('.error-banner .close')!.click();
    expect(text()).not.toContain(expected);
  });

  it('a new community reloads and an answer for the old one is dropped', async () => {
    const { text } = render();
    selected.set(community('c2'));
    TestBed.tick();
    expect(listCalls.map((call) => call.communityId)).toEqual(['c1', 'c2']);
    answer(1, [plan('b', { name: 'Second' })]);
    answer(0, [plan('a', { name: 'First' })]);
    await settle();
    const shown = text();
    expect(shown).toContain('Second');
    expect(shown).not.toContain('First');
  });

  it('the form: validation texts, then the create body with sortOrder = number of plans', async () => {
    const { text, button, type, element, fixture } = render();
    answer(0, [plan('a'), plan('b')]);
    await settle();
    text();
    button('+ Create Tier').click();
    fixture.detectChanges();
    const panel = element.querySelector('app-plan-form-panel')!;
    expect(panel.textContent).toContain('Free tier');
    button('Create Tier', panel).click();
    expect(text()).toContain('Name is required');
    type('input[name="name"]', '  Insider  ');
    button('Create Tier', panel).click();
    expect(text()).toContain('Monthly price must be greater than $0 for paid plans');
    type('input[name="priceMonthly"]', '-3');
    button('Create Tier', panel).click();
    expect(text()).toContain('Monthly price must be greater than $0 for paid plans');
    type('input[name="priceMonthly"]', '12');
    type('input[name="trialDays"]', '1.5');
    button('Create Tier', panel).click();
    expect(text()).toContain('Free trial must be a whole number of days from 0 to 365');
    type('input[name="trialDays"]', '14');
    type('input[name="priceYearly"]', '0');
    type('input[name="newFeature"]', '  Weekly call ');
    element.querySelector<HTMLInputElement>('input[name="newFeature"]')!.dispatchEvent(new KeyboardEvent('keydown', { key: 'Enter' }));
    expect(membership['createBillingPlan']).not.toHaveBeenCalled();
    button('Create Tier', panel).click();
    await settle();
    expect(membership['createBillingPlan']).toHaveBeenCalledWith('c1', {
      name: 'Insider',
      priceMonthly: 12,
      isFree: false,
      isActive: true,
      sortOrder: 2,
      trialDays: 14,
      features: ['Weekly call'],
    });
    expect(text()).not.toContain('Free tiers have no pricing');
    expect(listCalls.length).toBe(2);
  });

  it.each([
    ['a failed request shows the server message', () => httpError(400, 'priceMonthly must be at most 100000'), 'priceMonthly must be at most 100000'],
    ['a failed request without message', () => httpError(500), 'Failed to update plan'],
    ['a refusal', () => of({ success: false, message: 'Nope' }), 'Nope'],
  ])('editing: %s and the form stays open', async (_name, reply, expected) => {
    const { text, button, element, fixture, type } = render();
    membership['updateBillingPlan']!.mockImplementation(reply);
    answer(0, [plan('pro', { sortOrder: 5 })]);
    await settle();
    text();
    button('Edit').click();
    fixture.detectChanges();
    const panel = element.querySelector('app-plan-form-panel')!;
    expect(panel.textContent).toContain('Edit Tier');
    expect(panel.textContent).not.toContain('Free tier');
    type('input[name="priceMonthly"]', '1000000000');
    button('Save Changes', panel).click();
    await settle();
    expect(text()).toContain(expected);
    expect(element.querySelector('app-plan-form-panel')).not.toBeNull();
    expect(membership['updateBillingPlan']!.mock.calls[0]![2]).toEqual({ name: 'Plan pro', priceMonthly: 1e9, isActive: true, sortOrder: 5, trialDays: 0, features: ['Weekly call'] });
  });

  it('the content panel: six loads, a free post locked and ticked, a course ticked, save with five lists', async () => {
    const { text, button, element, fixture } = render();
    answer(0, [plan('pro', { name: 'Pro' })]);
    await settle();
    text();
    button('Content').click();
    fixture.detectChanges();
    await settle();
    const shown = text();
    expect(shown).toContain('Content for Pro');
    expect(others['getPosts']).toHaveBeenCalledWith('c1', { page: 1, pageSize: 500 });
    expect(others['getCourses']).toHaveBeenCalledWith('c1', { page: 1, pageSize: 500 });
    expect(others['getEvents']).toHaveBeenCalledWith('c1');
    expect(shown).toContain('Select which content items members on this plan can access.');
    expect(shown).not.toContain('File Folders');
    expect(shown).toContain('1 items selected');
    const box = (name: string) =>
      [...element.querySelectorAll<HTMLLabelElement>('label.choice')].find((label) => label.textContent!.includes(name))!.querySelector('input')!;
    expect(box('Welcome post').checked).toBe(true);
    expect(box('Welcome post').disabled).toBe(true);
    expect(element.textContent).toContain('(Free)');
    expect(box('Statements').checked).toBe(true);
    box('alerts').click();
    expect(text()).toContain('2 items selected');
    button('Save', element.querySelector('app-plan-content-panel')!).click();
    await settle();
    expect(membership['setPlanContent']).toHaveBeenCalledWith('c1', 'pro', { postIds: [], courseIds: ['course-2'], fileFolderIds: [], chatRoomIds: ['room-1'], eventIds: [] });
    expect(element.querySelector('app-plan-content-panel')).toBeNull();
  });

  it('the content panel: any failed load gives "Failed to load content"; all empty gives the no-content line', async () => {
    const { text, button, fixture } = render();
    others['getChatRooms']!.mockReturnValue(httpError(500));
    answer(0, [plan('pro')]);
    await settle();
    text();
    button('Content').click();
    fixture.detectChanges();
    await settle();
    expect(text()).toContain('Failed to load content');
    button('Cancel').click();
    others['getChatRooms']!.mockReturnValue(of({ success: true, rooms: [] }));
    others['getPosts']!.mockReturnValue(of({ success: true, totalCount: 0, posts: [] }));
    others['getCourses']!.mockReturnValue(of({ success: true, totalCount: 0, courses: [] }));
    membership['getPlanContent']!.mockReturnValue(of({ success: true }));
    text();
    button('Content').click();
    fixture.detectChanges();
    await settle();
    expect(text()).toContain('No content has been created yet. Create posts, courses, file folders, chat rooms, or events first.');
  });

  it('the content panel: a failed save shows the fixed text, a refusal its message', async () => {
    const { text, button, element, fixture } = render();
    membership['setPlanContent']!.mockReturnValue(httpError(400, 'courseIds lists an unknown item'));
    answer(0, [plan('pro')]);
    await settle();
    text();
    button('Content').click();
    fixture.detectChanges();
    await settle();
    text();
    button('Save', element.querySelector('app-plan-content-panel')!).click();
    await settle();
    expect(text()).toContain('Failed to save content assignments');
    membership['setPlanContent']!.mockReturnValue(of({ success: false, message: 'Refused here' }));
    button('Save', element.querySelector('app-plan-content-panel')!).click();
    await settle();
    expect(text()).toContain('Refused here');
  });
});
