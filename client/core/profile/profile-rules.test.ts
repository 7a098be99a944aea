import { testUser } from '../../test-support/session-fixtures';
import { imageFileProblem, PROFILE_IMAGE_MAX_BYTES, COVER_IMAGE_MAX_BYTES } from './image-file-check';
import { blockedAgeText, lastActiveText } from './profile-dates';
import { profileFormOf, profileSaveProblem, profileUpdateOf } from './profile-form';
import { passwordChangeProblem } from './profile-security-tab.component';
import { isMobileSystem } from './profile-sessions-tab.component';
import { readProfileTab } from './profile-tabs';

describe('the profile form', () => {
  const saved = testUser({ bio: 'Runs at dawn', website: 'https://ada.dev', location: 'London', profileColor: '#eb459e', themePreference: 'light', username: 'ada' });

  it('sends an emptied field as "" so that it clears, and leaves out fields that were empty and the theme', () => {
    const form = { ...profileFormOf(saved), bio: '   ', website: '', twitterHandle: ' @ada ' };
    expect(profileUpdateOf(form, saved)).toEqual({
      firstName: 'Ada',
      lastName: 'Lovelace',
      profileColor: '#eb459e',
      username: 'ada',
      bio: '',
      location: 'London',
      website: '',
      twitterHandle: '@ada',
    });
  });

  it('trims the names and the filled fields', () => {
    const form = { ...profileFormOf(testUser()), firstName: '  Ada ', lastName: ' Byron ', displayName: ' Countess ' };
    expect(profileUpdateOf(form, testUser())).toEqual({ firstName: 'Ada', lastName: 'Byron', displayName: 'Countess' });
  });

  it.each([
    [{ firstName: '   ' }, false, 'First name and last name are required.'],
    [{ lastName: '' , username: 'a' }, true, 'First name and last name are required.'],
    [{ username: 'ab' }, true, 'Username must be 3-30 characters: letters, numbers, or underscores.'],
    [{ username: 'ada lovelace' }, false, 'Username must be 3-30 characters: letters, numbers, or underscores.'],
    [{ username: 'ada_😀' }, false, 'Username must be 3-30 characters: letters, numbers, or underscores.'],
    [{ username: 'a'.repeat(31) }, false, 'Username must be 3-30 characters: letters, numbers, or underscores.'],
    [{ username: 'taken_name' }, true, 'Username is already taken.'],
    [{ username: '' }, true, null],
    [{ username: 'free_name' }, false, null],
  ])('%o (last check taken: %s) → %s', (change, taken, problem) => {
    expect(profileSaveProblem({ ...profileFormOf(testUser()), ...change }, taken)).toBe(problem);
  });
});

describe('profile page texts', () => {
  const now = new Date(2026, 11, 15, 9, 30);

  it.each([
    [new Date(2026, 11, 15, 0, 5), 'Today'],
    [new Date(2026, 11, 16, 8, 0), 'Today'],
    [new Date(2026, 11, 14, 23, 59), 'Yesterday'],
    [new Date(2026, 11, 13, 12, 0), '2 days ago'],
    [new Date(2026, 11, 9, 12, 0), '6 days ago'],
    [new Date(2026, 11, 8, 12, 0), new Date(2026, 11, 8, 12, 0).toLocaleDateString()],
  ])('a device last active %s reads "%s"', (when, text) => {
    expect(lastActiveText(when.toISOString(), now)).toBe(text);
  });

  it('reads "Unknown" without a time', () => {
    expect(lastActiveText(undefined, now)).toBe('Unknown');
    expect(lastActiveText('not a date', now)).toBe('Unknown');
  });

  it.each([
    [new Date(2026, 11, 15, 1, 0), 'today'],
    [new Date(2026, 11, 14, 22, 0), 'yesterday'],
    [new Date(2026, 11, 10, 9, 0), '5d ago'],
    [new Date(2026, 11, 8, 9, 0), 'Dec 8'],
    [new Date(2026, 2, 5, 9, 0), 'Mar 5'],
  ])('someone blocked %s was blocked "%s"', (when, text) => {
    expect(blockedAgeText(when.toISOString(), now)).toBe(text);
  });

  it.each([
    ['Android', true],
    ['iOS', true],
    ['ios', true],
    ['Windows', false],
    ['Linux', false],
    ['', false],
  ])('%s counts as a phone: %s', (system, mobile) => {
    expect(isMobileSystem(system)).toBe(mobile);
  });

  it.each([
    ['sessions', 'sessions'],
    ['delete-account', 'delete-account'],
    ['Sessions', 'profile'],
    ['admin', 'profile'],
    [null, 'profile'],
  ])('the tab query %s opens %s', (query, tab) => {
    expect(readProfileTab(query)).toBe(tab);
  });
});

describe('chosen pictures', () => {
  const file = (type: string, size: number) => ({ type, size });

  it.each([
    [file('image/png', 6 * 1024 * 1024), PROFILE_IMAGE_MAX_BYTES, 'File size exceeds 5MB limit.'],
    [file('image/png', 6 * 1024 * 1024), COVER_IMAGE_MAX_BYTES, null],
    [file('image/jpeg', PROFILE_IMAGE_MAX_BYTES), PROFILE_IMAGE_MAX_BYTES, null],
    [file('image/webp', COVER_IMAGE_MAX_BYTES + 1), COVER_IMAGE_MAX_BYTES, 'File size exceeds 10MB limit.'],
    [file('image/svg+xml', 100), PROFILE_IMAGE_MAX_BYTES, 'Invalid file type. Only images are allowed.'],
    [file('text/plain', 100), PROFILE_IMAGE_MAX_BYTES, 'Invalid file type. Only images are allowed.'],
    [file('', 100), COVER_IMAGE_MAX_BYTES, 'Invalid file type. Only images are allowed.'],
  ])('%o under a limit of %i bytes → %s', (chosen, limit, problem) => {
    expect(imageFileProblem(chosen, limit)).toBe(problem);
  });
});

describe('changing the password', () => {
  it.each([
    [{ currentPassword: '', newPassword: 'abcdef', confirmPassword: 'abcdef' }, 'All password fields are required.'],
    [{ currentPassword: 'old', newPassword: 'abcde', confirmPassword: 'abcdx' }, 'New password must be at least 6 characters.'],
    [{ currentPassword: 'old', newPassword: 'abcdef', confirmPassword: 'abcdeg' }, 'New passwords do not match.'],
    [{ currentPassword: 'old', newPassword: 'abcdef', confirmPassword: 'abcdef' }, null],
  ])('%o → %s', (change, problem) => {
    expect(passwordChangeProblem(change)).toBe(problem);
  });
});
