import { DirectMessagesApi } from '../../messaging/direct/direct-messages.api';
import { quietDirectMessagesApi } from '../../test-support/quiet-direct-messages-api';
import { Component } from '@angular/core';
import { TestBed } from '@angular/core/testing';
import { provideRouter, Router } from '@angular/router';
import { Observable, of, Subject } from 'rxjs';
import { storeSession, testUser } from '../../test-support/session-fixtures';
import { ApiService } from '../api/api.service';
import { MyCommunitiesAnswer, UserAnswer } from '../api/platform-answers';
import { CurrentUser } from '../records/current-user';
import { ResultEnvelope } from '../records/result-envelope';
import { AuthService } from '../session/auth.service';
import { SignOutService } from '../session/sign-out.service';
import { quietHub } from '../../test-support/quiet-hub';
import { ChatHubService } from '../../messaging/hub/chat-hub.service';
import { MainPage } from './main.page';

@Component({ template: '' })
class BlankPage {}

describe('signed-in shell', () => {
  let communities: MyCommunitiesAnswer;
  let resend: ReturnType<typeof vi.fn<() => Observable<ResultEnvelope>>>;
  let profile: ReturnType<typeof vi.fn<() => Observable<UserAnswer>>>;

  async function render(user: Partial<CurrentUser> = {}) {
    localStorage.clear();
    storeSession(testUser(user));
    const signOut = vi.fn(async () => undefined);
    TestBed.configureTestingModule({
      imports: [MainPage],
      providers: [
        provideRouter([{ path: '**', component: BlankPage }]),
        { provide: SignOutService, useValue: { signOut } },
        {
          provide: ApiService,
          useValue: {
            getMyCommunities: () => of(communities),
            getProfile: profile,
            getCommunityHome: () => of({ success: false }),
            resendVerificationEmail: resend,
            getNotifications: () => of({ success: false }),
          },
        },
        { provide: ChatHubService, useValue: quietHub() },
        { provide: DirectMessagesApi, useValue: quietDirectMessagesApi() },
      ],
    });
    // The chat view is deferred: its component must be resolved first.
  await TestBed.compileComponents();
  const fixture = TestBed.createComponent(MainPage);
    await fixture.whenStable();
    fixture.detectChanges();
    return { element: fixture.nativeElement as HTMLElement, signOut, fixture };
  }

  beforeEach(() => {
    communities = { success: true, communities: [{ id: 'a', name: 'Alpha', slug: 'alpha', memberCount: 5, userRole: 0 }] };
    resend = vi.fn(() => of({ success: true }));
    profile = vi.fn(() => of({ success: false }));
  });

  const modeButton = (element: HTMLElement) => element.querySelector('.mode-button')?.textContent?.trim();

  it('offers to create a community to a user who administers none, and the back office to one who does', async () => {
    const first = await render();
    expect(modeButton(first.element)).toBe('Create A Community');
    TestBed.resetTestingModule();
    communities = { success: true, communities: [{ id: 'a', name: 'Alpha', slug: 'alpha', memberCount: 5, userRole: 3 }] };
    const second = await render();
    expect(modeButton(second.element)).toBe('Backstage Admin');
  });

  it('refreshes the cached user from the server on opening', async () => {
    profile.mockReturnValue(of({ success: true, user: testUser({ firstName: 'Augusta', emailConfirmed: true }) }));
    await render({ emailConfirmed: false });
    expect(TestBed.inject(AuthService).user()?.firstName).toBe('Augusta');
  });

  it('shows the verification banner, resends once while busy, then confirms', async () => {
    const pending = new Subject<ResultEnvelope>();
    resend.mockReturnValue(pending);
    const { element, fixture } = await render({ emailConfirmed: false });
    expect(element.textContent).toContain('Please verify your email address. Check your inbox for a verification link.');
    const button = element.querySelector('.resend') as HTMLButtonElement;
    button.click();
    button.click();
    fixture.detectChanges();
    expect(resend).toHaveBeenCalledTimes(1);
    expect(button.textContent?.trim()).toBe('Sending...');
    pending.next({ success: true });
    pending.complete();
    await fixture.whenStable();
    fixture.detectChanges();
    expect(element.textContent).toContain('Verification email sent! Check your inbox.');
    expect(element.querySelector('.resend')).toBeNull();
  });

  it('hides the banner when dismissed and never shows it without an explicit false', async () => {
    const { element, fixture } = await render({ emailConfirmed: false });
    (element.querySelector('.dismiss') as HTMLButtonElement).click();
    fixture.detectChanges();
    expect(element.querySelector('app-verification-banner')?.textContent?.trim()).toBe('');
    TestBed.resetTestingModule();
    const other = await render({ emailConfirmed: undefined });
    expect(other.element.textContent).not.toContain('Please verify your email address');
  });

  it('signs out from the user menu', async () => {
    const { element, signOut, fixture } = await render();
    (element.querySelector('.user-button') as HTMLButtonElement).click();
    fixture.detectChanges();
    const menu = element.querySelector('.user-menu') as HTMLElement;
    expect(menu.textContent).toContain('My Profile');
    expect(menu.textContent).toContain('Light Mode');
    (menu.querySelector('.sign-out') as HTMLButtonElement).click();
    await fixture.whenStable();
    expect(signOut).toHaveBeenCalledTimes(1);
  });

  it('gates direct messages behind a paid role', async () => {
    const { element, fixture } = await render();
    (element.querySelector('.row.dm') as HTMLButtonElement).click();
    await fixture.whenStable();
    fixture.detectChanges();
    // The mode stays on after the navigation to /app that entering makes.
    expect(element.querySelector('.dm-gate')?.textContent).toContain('Membership Required');
    expect(TestBed.inject(Router).url).toBe('/app');
  });
});
