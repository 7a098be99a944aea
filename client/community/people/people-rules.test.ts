import { Subject, throwError } from 'rxjs';
import { ResultEnvelope } from '../../core/records/result-envelope';
import { testUser } from '../../test-support/session-fixtures';
import { socialLinks } from '../shared/social-links';
import { FollowState } from './follow-state';
import { bioUpdate, colourUpdate, detailsOf, detailsUpdate } from './own-profile-edits';
import { blockMessage } from './user-profile.page';
import { profileDocumentTitle, websiteLabel } from './public-profile-display';

describe('public profile display', () => {
  it.each([
    ['https://www.example.com/', 'example.com'],
    ['http://example.com/blog/', 'example.com/blog'],
    ['www.caleb.build', 'caleb.build'],
    ['https://wwwhat.example.com', 'wwwhat.example.com'],
    ['https://sub.www.example.com//', 'sub.www.example.com'],
    ['example.com', 'example.com'],
    ['', ''],
  ])('the website %s shows as "%s"', (address, label) => {
    expect(websiteLabel(address)).toBe(label);
  });

  it('titles the page with the display name and the username when there is one', () => {
    expect(profileDocumentTitle({ displayName: 'Nora Quinn', username: 'nora_runs' })).toBe('Nora Quinn (@nora_runs)');
    expect(profileDocumentTitle({ displayName: 'Nora Quinn', username: null })).toBe('Nora Quinn');
  });

  it('links typed social addresses only as web addresses, bare hosts as https', () => {
    expect(socialLinks({ linkedInUrl: 'linkedin.com/in/caleb', youTubeUrl: 'javascript:alert(1)', facebookUrl: 'data:text/html,x' })).toEqual([
      { service: 'LinkedIn', address: 'https://linkedin.com/in/caleb' },
    ]);
  });

  it('names the user in the block confirmation, or "this user"', () => {
    expect(blockMessage('Nora')).toBe(
      'Are you sure you want to block Nora? They will no longer be able to send you messages. You can unblock them from your profile settings.',
    );
    expect(blockMessage('')).toContain('block this user?');
  });
});

describe('following', () => {
  it('changes at once, sends one request at a time and puts both back on a refusal', async () => {
    const follow = new FollowState();
    follow.show(false, 41);
    const answer = new Subject<ResultEnvelope>();
    const send = vi.fn(() => answer);
    const first = follow.toggle(send);
    expect([follow.following(), follow.followers()]).toEqual([true, 42]);
    void follow.toggle(send);
    expect(send).toHaveBeenCalledTimes(1);
    answer.next({ success: false });
    await first;
    expect([follow.following(), follow.followers()]).toEqual([false, 41]);
  });

  it('puts an unfollow back after an error, and keeps a confirmed change', async () => {
    const follow = new FollowState();
    follow.show(true, 1);
    await follow.toggle(() => throwError(() => new Error('offline')));
    expect([follow.following(), follow.followers()]).toEqual([true, 1]);
    const answer = new Subject<ResultEnvelope>();
    const done = follow.toggle((wanted) => (expect(wanted).toBe(false), answer));
    answer.next({ success: true });
    await done;
    expect([follow.following(), follow.followers(), follow.busy()]).toEqual([false, 0, false]);
  });

  it('ignores the answer about a profile that is no longer shown', async () => {
    const follow = new FollowState();
    follow.show(false, 5);
    const answer = new Subject<ResultEnvelope>();
    const done = follow.toggle(() => answer);
    follow.show(false, 9);
    answer.next({ success: false });
    await done;
    expect([follow.following(), follow.followers(), follow.busy()]).toEqual([false, 9, false]);
  });
});

describe('in-place edits of one\'s own profile', () => {
  const user = testUser({ username: 'ada', displayName: 'Countess', bio: 'Old bio', location: 'London', website: 'https://ada.dev', profileColor: '#5865f2', themePreference: 'light', instagramHandle: 'ada' });

  it('sends emptied details as "" and leaves out the ones that were and are empty', () => {
    const details = { ...detailsOf(user), location: ' ', website: '', gitHubHandle: ' ada ' };
    expect(detailsUpdate(user, details)).toEqual({ firstName: 'Ada', lastName: 'Lovelace', location: '', website: '', gitHubHandle: 'ada' });
  });

  it('clears the bio with "" and carries the other set fields but the display name and the theme', () => {
    expect(bioUpdate(user, '  ')).toEqual({
      firstName: 'Ada',
      lastName: 'Lovelace',
      profileColor: '#5865f2',
      username: 'ada',
      location: 'London',
      website: 'https://ada.dev',
      bio: '',
    });
  });

  it('applies a colour with the set fields, never the theme', () => {
    const update = colourUpdate(user, '#e67e22');
    expect(update.profileColor).toBe('#e67e22');
    expect(update.displayName).toBe('Countess');
    expect(update).not.toHaveProperty('themePreference');
    expect(update).not.toHaveProperty('instagramHandle');
  });
});
