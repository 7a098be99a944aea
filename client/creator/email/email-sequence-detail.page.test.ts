import { signal } from '@angular/core';
import { TestBed } from '@angular/core/testing';
import { ActivatedRoute, convertToParamMap, provideRouter } from '@angular/router';
import { BehaviorSubject, Observable, of, Subject } from 'rxjs';
import { ShellDialogs } from '../../core/main/shell-dialogs.service';
import { ShellState } from '../../core/main/shell-state.service';
import { ResultEnvelope } from '../../core/records/result-envelope';
import { CheckoutApi } from '../../community/checkout/checkout.api';
import { EmailApi } from './email.api';
import { EmailSequenceAnswer, EmailSequenceStep, StepBody } from './email-records';
import { EmailSequenceDetailPage } from './email-sequence-detail.page';

const step = (id: string, delayDays: number, sortOrder: number): EmailSequenceStep => ({ id, subject: `Step ${id}`, htmlBody: '<p>x</p>', delayDays, isActive: true, sortOrder, sentCount: id === 'b' ? 3 : 0 });

describe('EmailSequenceDetailPage', () => {
  let created: { body: StepBody; answer: Subject<ResultEnvelope> }[];

  function render() {
    created = [];
    const sequence: EmailSequenceAnswer = {
      success: true,
      sequence: { id: 's1', name: 'Welcome', isActive: true, targetAllPaid: true, planTargetIds: [], stepCount: 3 },
      steps: [step('c', 7, 0), step('b', 3, 2), step('a', 1, 1)],
    };
    const api = {
      getEmailSequence: vi.fn(() => of(sequence)),
      createEmailSequenceStep: vi.fn((_c: string, _s: string, body: StepBody): Observable<ResultEnvelope> => {
        const answer = new Subject<ResultEnvelope>();
        created.push({ body, answer });
        return answer;
      }),
    };
    TestBed.configureTestingModule({
      imports: [EmailSequenceDetailPage],
      providers: [
        provideRouter([]),
        { provide: ActivatedRoute, useValue: { paramMap: new BehaviorSubject(convertToParamMap({ sequenceId: 's1' })) } },
        { provide: ShellState, useValue: { selectedAdminCommunity: signal({ id: 'c1', name: 'c1', slug: 'c1', memberCount: 1, userRole: 3 }) } },
        { provide: ShellDialogs, useValue: { openConfirm: vi.fn() } },
        { provide: EmailApi, useValue: api },
        { provide: CheckoutApi, useValue: { getBillingPlans: () => of({ success: true, plans: [] }) } },
      ],
    });
    const fixture = TestBed.createComponent(EmailSequenceDetailPage);
    fixture.detectChanges();
    const element = fixture.nativeElement as HTMLElement;
    const text = () => {
      fixture.detectChanges();
      return (element.textContent ?? '').replace(/\s+/g, ' ');
    };
    const button = (label: string) => {
      fixture.detectChanges();
      return [...element.querySelectorAll<HTMLButtonElement>('button')].find((b) => b.textContent?.trim() === label)!;
    };
    return { fixture, element, text, button };
  }

  const settle = () => new Promise((resolve) => setTimeout(resolve));

  it('lists steps by day, proposes the day after the latest, and a refused step keeps its editor with the server\'s message', async () => {
    const { element, text, button } = render();
    await settle();
    expect(text()).toContain('Welcome');
    expect([...element.querySelectorAll('.step .day')].map((day) => day.textContent?.trim())).toEqual(['Day 1', 'Day 3', 'Day 7']);
    expect(text()).toContain('3 sent');
    button('Add Step').click();
    text();
    expect(element.querySelector<HTMLInputElement>('input[name="delayDays"]')!.value).toBe('8');
    expect(button('Add Step').disabled).toBe(true);
    expect(button('Edit').disabled).toBe(true);
    text();
    const subject = element.querySelector<HTMLInputElement>('input[name="stepSubject"]')!;
    subject.value = ' Day eight ';
    subject.dispatchEvent(new Event('input'));
    button('Create Step').click();
    button('Saving...')?.click();
    expect(created.length).toBe(1);
    expect(created[0]!.body).toMatchObject({ subject: 'Day eight', delayDays: 8, isActive: true });
    created[0]!.answer.next({ success: false, message: 'delayDays must be a whole number from 0 to 365' });
    created[0]!.answer.complete();
    await settle();
    expect(text()).toContain('delayDays must be a whole number from 0 to 365');
    text();
    expect(element.querySelector<HTMLInputElement>('input[name="stepSubject"]')!.value).toBe(' Day eight ');
  });
});
