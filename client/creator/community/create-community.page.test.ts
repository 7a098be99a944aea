import { HttpErrorResponse } from '@angular/common/http';
import { TestBed } from '@angular/core/testing';
import { provideRouter, Router } from '@angular/router';
import { Observable, Subject, throwError } from 'rxjs';
import { SELECTED_ADMIN_COMMUNITY_KEY } from '../../core/main/shell-state.service';
import { CommunityAdminApi } from './community-admin.api';
import { CreateCommunityAnswer, CreateCommunityRequest } from './community-settings-records';
import { CreateCommunityPage } from './create-community.page';

const DESCRIPTION = 'A place for people who trade options every week and want to talk about risk, sizing and the calm it takes to sit still.';

describe('CreateCommunityPage', () => {
  let create: ReturnType<typeof vi.fn<(request: CreateCommunityRequest) => Observable<CreateCommunityAnswer>>>;

  function render() {
    localStorage.clear();
    TestBed.configureTestingModule({
      imports: [CreateCommunityPage],
      providers: [provideRouter([]), { provide: CommunityAdminApi, useValue: { createCommunity: create } }],
    });
    const fixture = TestBed.createComponent(CreateCommunityPage);
    fixture.detectChanges();
    const element = fixture.nativeElement as HTMLElement;
    const type = (selector: string, value: string) => {
      const field = element.querySelector<HTMLInputElement | HTMLTextAreaElement | HTMLSelectElement>(selector)!;
      field.value = value;
      field.dispatchEvent(new Event(field instanceof HTMLSelectElement ? 'change' : 'input'));
      fixture.detectChanges();
    };
    const fill = () => {
      type('input[name="name"]', '  Options Desk  ');
      type('select[name="category"]', 'Finance & Investing');
      type('textarea[name="description"]', `${DESCRIPTION}   `);
      element.querySelector<HTMLInputElement>('input[name="agreement"]')!.click();
      fixture.detectChanges();
    };
    const launch = () => {
      element.querySelector<HTMLButtonElement>('button[type="submit"]')!.click();
      fixture.detectChanges();
    };
    const text = () => {
      fixture.detectChanges();
      return element.textContent ?? '';
    };
    return { fixture, element, type, fill, launch, text };
  }

  const settle = () => new Promise((resolve) => setTimeout(resolve));

  it('shows every error at once and clears a field\'s error as it is typed in', () => {
    create = vi.fn();
    const { type, launch, text, element } = render();
    launch();
    expect(element.querySelectorAll('[role="alert"]')).toHaveLength(4);
    expect(text()).toContain('Your community needs a name!');
    type('input[name="name"]', 'Op');
    expect(text()).not.toContain('Your community needs a name!');
    expect(create).not.toHaveBeenCalled();
  });

  it('counts the untrimmed text on screen', () => {
    create = vi.fn();
    const { type, text } = render();
    type('textarea[name="description"]', `${'x'.repeat(99)} `);
    expect(text()).toContain('100 / 100 min');
  });

  it('sends one request for a double click, stores the new id, shows the overlay and opens the dashboard 2 s later', async () => {
    const answer = new Subject<CreateCommunityAnswer>();
    create = vi.fn(() => answer);
    const { fill, launch, text, element } = render();
    const navigate = vi.spyOn(TestBed.inject(Router), 'navigateByUrl').mockResolvedValue(true);
    fill();
    launch();
    launch();
    expect(create).toHaveBeenCalledTimes(1);
    expect(create).toHaveBeenCalledWith({ name: 'Options Desk', description: DESCRIPTION, category: 'Finance & Investing' });
    expect(element.querySelector('button[type="submit"]')?.textContent).toContain('Creating...');

    vi.useFakeTimers();
    try {
      answer.next({ success: true, community: { id: 'c-new' } });
      answer.complete();
      await vi.advanceTimersByTimeAsync(0);
      expect(text()).toContain('Your Community Is Live!');
      expect(localStorage.getItem(SELECTED_ADMIN_COMMUNITY_KEY)).toBe('c-new');
      await vi.advanceTimersByTimeAsync(1999);
      expect(navigate).not.toHaveBeenCalled();
      await vi.advanceTimersByTimeAsync(1);
      expect(navigate).toHaveBeenCalledWith('/app/admin/dashboard');
    } finally {
      vi.useRealTimers();
    }
  });

  it('leaves no timer behind when the page closes during the overlay', async () => {
    create = vi.fn(() => new Observable<CreateCommunityAnswer>((subscriber) => subscriber.next({ success: true, community: { id: 'c-new' } })));
    const { fixture, fill, launch } = render();
    const navigate = vi.spyOn(TestBed.inject(Router), 'navigateByUrl').mockResolvedValue(true);
    vi.useFakeTimers();
    try {
      fill();
      launch();
      await vi.advanceTimersByTimeAsync(0);
      fixture.destroy();
      await vi.advanceTimersByTimeAsync(3000);
      expect(navigate).not.toHaveBeenCalled();
    } finally {
      vi.useRealTimers();
    }
  });

  it.each([
    ['a refusal with its message', () => new Observable<CreateCommunityAnswer>((s) => s.next({ success: false, message: 'Name must be under 50 characters' })), 'Name must be under 50 characters'],
    ['success without an id', () => new Observable<CreateCommunityAnswer>((s) => s.next({ success: true, community: {} })), 'Something went wrong. Please try again.'],
    ['a server error with a message', () => throwError(() => new HttpErrorResponse({ status: 400, error: { message: 'Please select a community type' } })), 'Please select a community type'],
    ['a network failure', () => throwError(() => new HttpErrorResponse({ status: 0, error: new ProgressEvent('error') })), 'Failed to create community. Please try again.'],
  ])('%s keeps the form and shows its text', async (_, answer, shown) => {
    create = vi.fn(answer);
    const { fill, launch, text, element } = render();
    fill();
    launch();
    await settle();
    expect(text()).toContain(shown);
    expect(element.querySelector<HTMLInputElement>('input[name="name"]')!.value).toBe('  Options Desk  ');
    expect(element.querySelector<HTMLButtonElement>('button[type="submit"]')!.disabled).toBe(false);
    expect(localStorage.getItem(SELECTED_ADMIN_COMMUNITY_KEY)).toBeNull();
  });
});
