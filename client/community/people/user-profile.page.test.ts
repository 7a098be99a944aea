import { provideHttpClient } from '@angular/common/http';
import { provideHttpClientTesting } from '@angular/common/http/testing';
import { Component } from '@angular/core';
import { ComponentFixture, TestBed } from '@angular/core/testing';
import { provideRouter, Router, RouterOutlet } from '@angular/router';
import { of, Subject } from 'rxjs';
import { storeSession, TEST_API, testUser } from '../../test-support/session-fixtures';
import { API_BASE_URL } from '../../core/api/api-base-url';
import { ResultEnvelope } from '../../core/records/result-envelope';
import { PeopleApi } from './people.api';
import { PublicProfile, PublicProfileAnswer } from './people-records';
import { UserProfilePage } from './user-profile.page';

@Component({ template: '' })
class BlankPage {}

@Component({ imports: [RouterOutlet], template: '<router-outlet />' })
class RouterHost {}

const profileOf = (fields: Partial<PublicProfile> = {}): PublicProfile => ({
  userId: 'u-nora',
  displayName: 'Nora Quinn',
  username: 'nora_runs',
  joinedAt: '2025-03-10T10:00:00Z',
  followerCount: 41,
  followingCount: 3,
  communities: [],
  statusPosts: { posts: [], totalCount: 0 },
  ...fields,
});

async function settle(fixture: ComponentFixture<unknown>): Promise<void> {
  await fixture.whenStable();
  for (let i = 0; i < 3; i++) await new Promise((resolve) => setTimeout(resolve));
  fixture.detectChanges();
}

async function open(address: string, people: Partial<Record<keyof PeopleApi, ReturnType<typeof vi.fn>>>) {
  TestBed.configureTestingModule({
    providers: [
      provideHttpClient(),
      provideHttpClientTesting(),
      { provide: API_BASE_URL, useValue: TEST_API },
      provideRouter([{ path: 'u/:username', component: UserProfilePage }, { path: 'user/:userId', component: UserProfilePage }, { path: '**', component: BlankPage }]),
      { provide: PeopleApi, useValue: { getBlockStatus: vi.fn(() => of({ isBlocked: false, isBlockedBy: false })), ...people } },
    ],
  });
  const router = TestBed.inject(Router);
  const fixture = TestBed.createComponent(RouterHost);
  await router.navigateByUrl(address);
  await settle(fixture);
  return { fixture, element: fixture.nativeElement as HTMLElement, router };
}

const text = (element: HTMLElement, selector: string) => element.querySelector(selector)?.textContent?.trim() ?? '';
const button = (element: HTMLElement, label: string) =>
  Array.from(element.querySelectorAll<HTMLButtonElement>('.buttons button')).find((candidate) => candidate.textContent?.trim() === label || candidate.title === label);

describe('a public profile', () => {
  beforeEach(() => localStorage.clear());

  it('shows the profile last asked for when an earlier answer comes late', async () => {
    const answers = new Map<string, Subject<PublicProfileAnswer>>();
    const getPublicProfile = vi.fn((username: string) => {
      const answer = new Subject<PublicProfileAnswer>();
      answers.set(username, answer);
      return answer;
    });
    const { fixture, element, router } = await open('/u/alice', { getPublicProfile });
    await router.navigateByUrl('/u/bob');
    await settle(fixture);
    answers.get('bob')!.next({ success: true, profile: profileOf({ userId: 'u-bob', displayName: 'Bob', username: 'bob' }) });
    await settle(fixture);
    answers.get('alice')!.next({ success: true, profile: profileOf({ userId: 'u-alice', displayName: 'Alice', username: 'alice' }) });
    await settle(fixture);
    expect(text(element, '.names h1')).toBe('Bob');
    expect(document.title).toBe('Bob (@bob)');
  });

  it('shows visitors no buttons, and links typed addresses only as web addresses', async () => {
    const profile = profileOf({ website: 'javascript:alert(1)', youTubeUrl: 'javascript:alert(2)', linkedInUrl: 'linkedin.com/in/nora', tikTokHandle: 'nora' });
    const { element } = await open('/u/nora_runs', { getPublicProfile: vi.fn(() => of({ success: true, profile })) });
    expect(element.querySelector('.buttons button')).toBeNull();
    expect(element.querySelector('a[href^="javascript"]')).toBeNull();
    expect(text(element, '.facts')).toContain('javascript:alert(1)');
    const socials = Array.from(element.querySelectorAll<HTMLAnchorElement>('.socials a')).map((link) => [link.textContent, link.getAttribute('href')]);
    expect(socials).toEqual([
      ['TikTok', 'https://www.tiktok.com/@nora'],
      ['LinkedIn', 'https://linkedin.com/in/nora'],
    ]);
    expect(text(element, '.counts')).toBe('41 followers 3 following');
  });

  it('shows the website without scheme, "www." and trailing slash, linked as typed', async () => {
    const profile = profileOf({ website: 'https://www.caleb.build/' });
    const { element } = await open('/u/caleb', { getPublicProfile: vi.fn(() => of({ success: true, profile })) });
    const link = element.querySelector<HTMLAnchorElement>('.facts a')!;
    expect([link.textContent, link.getAttribute('href'), link.target]).toEqual(['caleb.build', 'https://www.caleb.build/', '_blank']);
  });

  it('says "User not found" with the answer\'s message', async () => {
    const { element } = await open('/user/nobody', { getPublicProfileById: vi.fn(() => of({ success: false, message: 'User not found' })) });
    expect(text(element, '.not-found h1')).toBe('User not found');
    expect(text(element, '.not-found p')).toBe('User not found');
  });

  describe('signed in', () => {
    beforeEach(() => storeSession(testUser()));

    it('hides Message when the owner blocked the visitor', async () => {
      const { element } = await open('/u/nora_runs', {
        getPublicProfile: vi.fn(() => of({ success: true, profile: profileOf() })),
        getBlockStatus: vi.fn(() => of({ isBlocked: false, isBlockedBy: true })),
      });
      expect(button(element, 'Follow')).toBeDefined();
      expect(button(element, 'Message')).toBeUndefined();
    });

    it('follows at once with one request at a time and takes it back on a failure', async () => {
      const answer = new Subject<ResultEnvelope>();
      const followUser = vi.fn(() => answer);
      const { fixture, element } = await open('/u/nora_runs', { getPublicProfile: vi.fn(() => of({ success: true, profile: profileOf() })), followUser });
      button(element, 'Follow')!.click();
      await settle(fixture);
      button(element, 'Following')!.click();
      await settle(fixture);
      expect(followUser).toHaveBeenCalledExactlyOnceWith('u-nora');
      expect(text(element, '.counts')).toBe('42 followers 3 following');
      answer.next({ success: false });
      await settle(fixture);
      expect(button(element, 'Follow')).toBeDefined();
      expect(text(element, '.counts')).toBe('41 followers 3 following');
    });

    it('blocks only after the confirmation, once', async () => {
      const blockUser = vi.fn(() => of({ success: true }));
      const { fixture, element } = await open('/u/nora_runs', { getPublicProfile: vi.fn(() => of({ success: true, profile: profileOf() })), blockUser });
      button(element, 'Block user')!.click();
      await settle(fixture);
      expect(text(element, '#confirm-message')).toContain('Are you sure you want to block Nora Quinn?');
      expect(blockUser).not.toHaveBeenCalled();
      const confirm = Array.from(element.querySelectorAll<HTMLButtonElement>('app-confirm-dialog button')).find((candidate) => candidate.textContent?.trim() === 'Block')!;
      confirm.click();
      await settle(fixture);
      expect(blockUser).toHaveBeenCalledExactlyOnceWith('u-nora');
      expect(button(element, 'Unblock user')).toBeDefined();
    });

    it('opens a conversation through the signed-in frame', async () => {
      const { fixture, element, router } = await open('/u/nora_runs', { getPublicProfile: vi.fn(() => of({ success: true, profile: profileOf() })) });
      button(element, 'Message')!.click();
      await settle(fixture);
      expect(router.url).toBe('/app?dmUserId=u-nora');
    });
  });
});
