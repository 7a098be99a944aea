import { HttpErrorResponse } from '@angular/common/http';
import { signal } from '@angular/core';
import { TestBed } from '@angular/core/testing';
import { Observable, of, Subject } from 'rxjs';
import { ShellState } from '../../core/main/shell-state.service';
import { CommunitySummary } from '../../core/records/community-summary';
import { ResultEnvelope } from '../../core/records/result-envelope';
import { CheckoutApi } from '../../community/checkout/checkout.api';
import { CreatorPostsApi } from '../content/creator-posts.api';
import { EmailApi } from './email.api';
import { DirectEmailBody, EmailHistoryAnswer } from './email-records';
import { EmailMembersPage } from './email-members.page';

const community = (id: string): CommunitySummary => ({ id, name: id, slug: id, memberCount: 1, userRole: 3 });
const row = (id: string, title: string) => ({ id, createdAt: '2027-01-01T10:00:00Z', contentType: 'DirectEmail', contentTitle: title, recipientsCount: 2, successCount: 2, failureCount: 0, status: 'Sent' });

describe('EmailMembersPage', () => {
  let histories: { communityId: string; answer: Subject<EmailHistoryAnswer> }[];
  let sends: { body: DirectEmailBody; answer: Subject<ResultEnvelope> }[];
  let selected: ReturnType<typeof signal<CommunitySummary | null>>;
  let used: number;

  function render() {
    histories = [];
    sends = [];
    selected = signal<CommunitySummary | null>(community('c1'));
    const api = {
      getEmailHistory: vi.fn((communityId: string): Observable<EmailHistoryAnswer> => {
        const answer = new Subject<EmailHistoryAnswer>();
        histories.push({ communityId, answer });
        return answer;
      }),
      sendDirectEmail: vi.fn((_communityId: string, body: DirectEmailBody): Observable<ResultEnvelope> => {
        const answer = new Subject<ResultEnvelope>();
        sends.push({ body, answer });
        return answer;
      }),
    };
    const plans = { success: true, plans: [{ id: 'pro', name: 'Pro', isFree: false, priceMonthly: 19, isActive: true }] };
    TestBed.configureTestingModule({
      imports: [EmailMembersPage],
      providers: [
        { provide: ShellState, useValue: { selectedAdminCommunity: selected } },
        { provide: EmailApi, useValue: api },
        { provide: CheckoutApi, useValue: { getBillingPlans: () => of(plans) } },
        { provide: CreatorPostsApi, useValue: { getEmailBroadcastStatus: () => of({ success: true, used, limit: 6, remaining: 6 - used }) } },
      ],
    });
    const fixture = TestBed.createComponent(EmailMembersPage);
    fixture.detectChanges();
    const element = fixture.nativeElement as HTMLElement;
    const page = fixture.componentInstance as unknown as { subject: { set(v: string): void }; body: { set(v: string): void } };
    const text = () => {
      fixture.detectChanges();
      return (element.textContent ?? '').replace(/\s+/g, ' ');
    };
    const sendButton = () => {
      fixture.detectChanges();
      return element.querySelector<HTMLButtonElement>('button.send')!;
    };
    return { fixture, element, page, text, sendButton };
  }

  const settle = () => new Promise((resolve) => setTimeout(resolve));
  const answer = <T>(subject: Subject<T>, value: T) => {
    subject.next(value);
    subject.complete();
  };

  it('a refused send keeps the form and shows the server\'s message; a failed one the page\'s own text; one click sends once', async () => {
    used = 2;
    const { page, text, sendButton } = render();
    await settle();
    page.subject.set(' Weekly ');
    page.body.set('<p></p>');
    expect(sendButton().disabled).toBe(true);
    page.body.set('<p>News</p>');
    sendButton().click();
    sendButton().click();
    expect(sends.length).toBe(1);
    expect(sends[0]!.body).toEqual({ subject: 'Weekly', htmlBody: '<p>News</p>', sendToAll: true });
    answer(sends[0]!.answer, { success: false, message: 'No paid members match this audience' });
    await settle();
    expect(text()).toContain('No paid members match this audience');
    expect(sendButton().disabled).toBe(false);

    sendButton().click();
    sends[1]!.answer.error(new HttpErrorResponse({ status: 0 }));
    await settle();
    expect(text()).toContain('An error occurred while sending the email');
  });

  it('at the limit the cards and the warning say so and every compose control is off', async () => {
    used = 6;
    const { element, text, sendButton } = render();
    await settle();
    expect(text()).toContain('limit reached');
    expect(text()).toContain('Daily email broadcast limit reached. You can send more emails tomorrow.');
    expect(element.querySelector<HTMLInputElement>('input[name="subject"]')!.disabled).toBe(true);
    expect(element.querySelector<HTMLFieldSetElement>('fieldset.audience')!.disabled).toBe(true);
    expect(sendButton().disabled).toBe(true);
  });

  it('after a quick switch the previous community\'s history never shows', async () => {
    used = 0;
    const { text } = render();
    selected.set(community('c2'));
    text();
    await settle();
    answer(histories[1]!.answer, { success: true, items: [row('b', 'Second community')], totalCount: 1 });
    answer(histories[0]!.answer, { success: true, items: [row('a', 'First community')], totalCount: 1 });
    await settle();
    expect(histories.map((call) => call.communityId)).toEqual(['c1', 'c2']);
    expect(text()).toContain('Second community');
    expect(text()).not.toContain('First community');
  });
});
