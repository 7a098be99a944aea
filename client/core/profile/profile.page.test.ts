import { HttpErrorResponse } from '@angular/common/http';
import { Component } from '@angular/core';
import { ComponentFixture, TestBed } from '@angular/core/testing';
import { provideRouter, Router, RouterOutlet } from '@angular/router';
import { Observable, of, Subject, throwError } from 'rxjs';
import { storeSession, testUser } from '../../test-support/session-fixtures';
import { PeopleApi } from '../../community/people/people.api';
import { ApiService } from '../api/api.service';
import { DeviceSession } from '../api/platform-answers';
import { AuthService } from '../session/auth.service';
import { ProfilePage } from './profile.page';

@Component({ template: '' })
class BlankPage {}

@Component({ imports: [RouterOutlet], template: '<router-outlet />' })
class RouterHost {}

type Api = Record<string, ReturnType<typeof vi.fn>>;

const cached = testUser({ username: 'ada', bio: 'Cached bio', website: 'https://ada.dev', themePreference: 'light', profileColor: '#eb459e' });
const session = (id: string, fields: Partial<DeviceSession> = {}): DeviceSession => ({
  id,
  browser: 'Chrome',
  operatingSystem: 'Windows',
  isCurrent: false,
  createdAt: new Date().toISOString(),
  ...fields,
});

async function settle(fixture: ComponentFixture<unknown>): Promise<void> {
  await fixture.whenStable();
  for (let i = 0; i < 3; i++) await new Promise((resolve) => setTimeout(resolve));
  fixture.detectChanges();
}

async function open(address: string, api: Api, people: Api = {}): Promise<{ fixture: ComponentFixture<unknown>; element: HTMLElement; router: Router }> {
  TestBed.configureTestingModule({
    providers: [
      provideRouter([{ path: 'page', component: ProfilePage }, { path: '**', component: BlankPage }]),
      { provide: ApiService, useValue: { getSessions: vi.fn(() => of({ success: true, sessions: [] })), getProfile: vi.fn(() => of({ success: false })), ...api } },
      { provide: PeopleApi, useValue: people },
    ],
  });
  const router = TestBed.inject(Router);
  const fixture = TestBed.createComponent(RouterHost);
  await router.navigateByUrl(address);
  await settle(fixture);
  return { fixture, element: fixture.nativeElement as HTMLElement, router };
}

function field(element: HTMLElement, name: string): HTMLInputElement {
  return element.querySelector(`[name=${name}]`) as HTMLInputElement;
}

function type(element: HTMLElement, name: string, value: string): void {
  const input = field(element, name);
  input.value = value;
  input.dispatchEvent(new Event('input'));
}

function choose(input: HTMLInputElement, file: File): void {
  Object.defineProperty(input, 'files', { value: [file], configurable: true });
  input.dispatchEvent(new Event('change'));
}

const text = (element: HTMLElement, selector: string) => element.querySelector(selector)?.textContent?.trim() ?? '';

describe('the profile page', () => {
  beforeEach(() => {
    localStorage.clear();
    storeSession(cached);
  });

  it('fills the form from the cached user at once, then from the server, and stores that user', async () => {
    const answer = new Subject<{ success: boolean; user: typeof cached }>();
    const { fixture, element } = await open('/page', { getProfile: vi.fn(() => answer) });
    expect(field(element, 'bio').value).toBe('Cached bio');
    answer.next({ success: true, user: { ...cached, bio: 'Server bio' } });
    await settle(fixture);
    expect(field(element, 'bio').value).toBe('Server bio');
    expect(TestBed.inject(AuthService).user()?.bio).toBe('Server bio');
  });

  it('saves once on a double click, clears an emptied bio with "" and leaves the theme out', async () => {
    const answer = new Subject<unknown>();
    const updateProfile = vi.fn(() => answer);
    const { fixture, element } = await open('/page', { updateProfile });
    type(element, 'bio', '');
    const save = element.querySelector('button.save') as HTMLButtonElement;
    save.click();
    save.click();
    await settle(fixture);
    expect(updateProfile).toHaveBeenCalledTimes(1);
    const sent = updateProfile.mock.calls[0] as unknown[];
    expect(sent[0]).toMatchObject({ firstName: 'Ada', lastName: 'Lovelace', bio: '', website: 'https://ada.dev', profileColor: '#eb459e' });
    expect(sent[0]).not.toHaveProperty('themePreference');
    answer.next({ success: true, user: { ...cached, bio: undefined } });
    await settle(fixture);
    expect(text(element, '.form-success')).toBe('Profile updated successfully!');
    expect(TestBed.inject(AuthService).user()?.bio).toBeUndefined();
  });

  it('keeps what was typed when the server refuses, with its message', async () => {
    const updateProfile = vi.fn(() => throwError(() => new HttpErrorResponse({ status: 400, error: { success: false, message: 'bio is too long' } })));
    const { fixture, element } = await open('/page', { updateProfile });
    type(element, 'displayName', 'Countess 🦋');
    type(element, 'location', 'Ockham');
    (element.querySelector('button.save') as HTMLButtonElement).click();
    await settle(fixture);
    expect(text(element, '.save-error')).toContain('bio is too long');
    expect([field(element, 'displayName').value, field(element, 'location').value]).toEqual(['Countess 🦋', 'Ockham']);
  });

  it('asks nothing when the names are only spaces', async () => {
    const updateProfile = vi.fn();
    const { fixture, element } = await open('/page', { updateProfile });
    type(element, 'firstName', '   ');
    (element.querySelector('button.save') as HTMLButtonElement).click();
    await settle(fixture);
    expect(text(element, '.save-error')).toContain('First name and last name are required.');
    expect(updateProfile).not.toHaveBeenCalled();
  });

  it('refuses a picture over 5 MB and uploads a small one once however often Upload is pressed', async () => {
    const answer = new Subject<unknown>();
    const uploadProfileImage = vi.fn(() => answer);
    const { fixture, element } = await open('/page', { uploadProfileImage });
    const input = element.querySelector('input[type=file]') as HTMLInputElement;
    choose(input, new File([new Uint8Array(6 * 1024 * 1024)], 'big.png', { type: 'image/png' }));
    await settle(fixture);
    expect(text(element, '.picture-actions .form-error')).toBe('File size exceeds 5MB limit.');
    choose(input, new File(['<svg/>'], 'logo.svg', { type: 'image/svg+xml' }));
    await settle(fixture);
    expect(text(element, '.picture-actions .form-error')).toBe('Invalid file type. Only images are allowed.');
    choose(input, new File([new Uint8Array(10)], 'small.png', { type: 'image/png' }));
    await settle(fixture);
    const upload = Array.from(element.querySelectorAll<HTMLButtonElement>('.picture-actions button')).find((button) => button.textContent?.trim() === 'Upload')!;
    upload.click();
    upload.click();
    expect(uploadProfileImage).toHaveBeenCalledTimes(1);
    answer.next({ success: true, url: 'http://files.test/me.png' });
    await settle(fixture);
    expect(TestBed.inject(AuthService).user()?.profileImageUrl).toBe('http://files.test/me.png');
    expect(element.querySelector<HTMLImageElement>('.avatar img')?.src).toBe('http://files.test/me.png');
  });

  it('opens the sessions tab from the address; this device cannot be signed out, another is signed out once', async () => {
    const revoke = new Subject<unknown>();
    const revokeSession = vi.fn(() => revoke);
    const getSessions = vi.fn(() => of({ success: true, sessions: [session('here', { isCurrent: true, operatingSystem: 'iOS', browser: 'Safari' }), session('there', { ipAddress: '10.0.0.2' })] }));
    const { fixture, element } = await open('/page?tab=sessions', { getSessions, revokeSession });
    const cards = element.querySelectorAll('.session');
    expect(cards).toHaveLength(2);
    expect(cards[0].textContent).toContain('Safari on iOS');
    expect(cards[0].textContent).toContain('This device');
    expect(cards[0].querySelector('.sign-out')).toBeNull();
    expect(cards[1].textContent).toContain('10.0.0.2');
    expect(cards[1].textContent).toContain('Last active Today');
    const signOut = cards[1].querySelector('.sign-out') as HTMLButtonElement;
    signOut.click();
    signOut.click();
    expect(revokeSession).toHaveBeenCalledExactlyOnceWith('there');
    revoke.next({ success: true });
    await settle(fixture);
    expect(element.querySelectorAll('.session')).toHaveLength(1);
    expect(element.querySelector('.sign-out-all')).toBeNull();
  });

  it('saves interests only when the selection changed', async () => {
    const browseCommunities = vi.fn(() => of({ success: true, categories: [{ name: 'Technology', communityCount: 3 }, { name: 'Music', communityCount: 5 }, { name: 'Travel', communityCount: 1 }, { name: 'Empty', communityCount: 0 }] }));
    const getUserInterests = vi.fn(() => of({ success: true, categories: ['Technology', 'Music', 'Travel'] }));
    const saveUserInterests = vi.fn(() => of({ success: true }));
    const { fixture, element } = await open('/page?tab=interests', { browseCommunities, getUserInterests, saveUserInterests });
    expect(Array.from(element.querySelectorAll('.topic .name')).map((node) => node.textContent)).toEqual(['Music', 'Technology', 'Travel']);
    const save = () => element.querySelector('app-profile-interests-tab button.save') as HTMLButtonElement;
    expect(save().disabled).toBe(true);
    element.querySelectorAll<HTMLButtonElement>('.topic')[0].click();
    await settle(fixture);
    expect(save().disabled).toBe(true);
    expect(text(element, '.count-text')).toBe('2 of 3 selected');
    element.querySelectorAll<HTMLButtonElement>('.topic')[0].click();
    await settle(fixture);
    expect(save().disabled).toBe(true);
    expect(element.querySelector('app-profile-interests-tab footer')?.textContent).not.toContain('Discard');
  });

  it('keeps the user signed in with the dialog open after a wrong password, and signs out locally after deletion', async () => {
    const deleteAccount = vi.fn((password: string): Observable<unknown> =>
      password === 'right' ? of({ success: true }) : throwError(() => new HttpErrorResponse({ status: 400, error: { success: false, message: 'Incorrect password' } })),
    );
    const { fixture, element, router } = await open('/page?tab=delete-account', { deleteAccount });
    (element.querySelector('button.open') as HTMLButtonElement).click();
    await settle(fixture);
    const submit = () => (element.querySelector('.dialog form') as HTMLFormElement).dispatchEvent(new Event('submit'));
    submit();
    await settle(fixture);
    expect(text(element, '.dialog .form-error')).toBe('Password is required to delete your account.');
    expect(deleteAccount).not.toHaveBeenCalled();
    type(element, 'deletePassword', 'wrong');
    submit();
    await settle(fixture);
    expect(text(element, '.dialog .form-error')).toBe('Incorrect password');
    expect(TestBed.inject(AuthService).isAuthenticated()).toBe(true);
    type(element, 'deletePassword', 'right');
    submit();
    await settle(fixture);
    expect(TestBed.inject(AuthService).isAuthenticated()).toBe(false);
    expect(localStorage.getItem('auth_refresh_token')).toBeNull();
    expect(router.url).toBe('/');
  });
});
