import { TestBed } from '@angular/core/testing';
import { Observable, of, Subject, throwError } from 'rxjs';
import { storeSession, testUser } from '../../test-support/session-fixtures';
import { ApiService } from '../api/api.service';
import { UserAnswer } from '../api/platform-answers';
import { AuthService } from '../session/auth.service';
import { COMMUNITY_THEME_KEY, ThemeService } from './theme.service';

describe('theme', () => {
  let updateProfile: ReturnType<typeof vi.fn<() => Observable<UserAnswer>>>;

  function service(): ThemeService {
    TestBed.configureTestingModule({ providers: [{ provide: ApiService, useValue: { updateProfile } }] });
    const theme = TestBed.inject(ThemeService);
    theme.init();
    TestBed.tick();
    return theme;
  }

  const attribute = () => document.documentElement.getAttribute('data-theme');

  beforeEach(() => {
    localStorage.clear();
    document.documentElement.removeAttribute('data-theme');
    updateProfile = vi.fn(() => of({ success: true, user: testUser({ themePreference: 'light' }) }));
  });

  it.each([
    ['a user who prefers light', testUser({ themePreference: 'light' }), 'dark', 'light'],
    ['a user without a preference, on a light community', testUser(), 'light', 'dark'],
    ['a visitor on a light community', null, 'light', 'light'],
    ['a visitor without a community default', null, null, 'dark'],
  ])('%s sees %s', (_label, user, communityDefault, expected) => {
    if (user) storeSession(user);
    if (communityDefault) localStorage.setItem(COMMUNITY_THEME_KEY, communityDefault);
    expect(service().currentTheme()).toBe(expected);
    expect(attribute()).toBe(expected === 'light' ? 'light' : null);
  });

  it('a community default applies at once only to visitors', () => {
    const theme = service();
    theme.setCommunityDefault('light');
    expect([theme.currentTheme(), localStorage.getItem(COMMUNITY_THEME_KEY)]).toEqual(['light', 'light']);
    theme.setCommunityDefault(null);
    expect([theme.currentTheme(), localStorage.getItem(COMMUNITY_THEME_KEY)]).toEqual(['dark', null]);
  });

  it('saves a signed-in user\'s toggle with the names and stores the returned user', async () => {
    storeSession(testUser());
    const theme = service();
    await theme.toggleTheme();
    expect(updateProfile).toHaveBeenCalledWith({ firstName: 'Ada', lastName: 'Lovelace', themePreference: 'light' });
    expect(theme.currentTheme()).toBe('light');
    expect(TestBed.inject(AuthService).user()?.themePreference).toBe('light');
  });

  it.each([
    ['refused', () => of({ success: false })],
    ['failed', () => throwError(() => new Error('offline'))],
  ])('returns to the previous theme when saving is %s', async (_label, answer) => {
    storeSession(testUser());
    updateProfile = vi.fn(answer);
    const theme = service();
    const pending = theme.toggleTheme();
    expect(theme.currentTheme()).toBe('light');
    await pending;
    expect(theme.currentTheme()).toBe('dark');
    expect(attribute()).toBeNull();
  });

  it('re-applies the rule when the user changes', () => {
    storeSession(testUser());
    const theme = service();
    TestBed.inject(AuthService).updateUser(testUser({ themePreference: 'light' }));
    TestBed.tick();
    expect(theme.currentTheme()).toBe('light');
  });

  it('a visitor\'s toggle calls nothing', async () => {
    const theme = service();
    const never = new Subject<UserAnswer>();
    updateProfile.mockReturnValue(never);
    await theme.toggleTheme();
    expect(updateProfile).not.toHaveBeenCalled();
    expect(theme.currentTheme()).toBe('light');
  });

  it('a save answered after sign-out neither signs the user back in nor touches the theme', async () => {
    storeSession(testUser());
    const answer = new Subject<UserAnswer>();
    updateProfile = vi.fn(() => answer);
    const theme = service();
    const toggled = theme.toggleTheme();
    const auth = TestBed.inject(AuthService);
    await auth.logout();
    answer.next({ success: true, user: testUser({ themePreference: 'light' }) });
    answer.complete();
    await toggled;
    expect(auth.isAuthenticated()).toBe(false);
    expect(localStorage.getItem('current_user')).toBeNull();
  });
});
