import { foundedLabel } from './community-age';
import { courseCoverGradient, POST_GRADIENTS } from './course-cover';
import { playableVideo, postPreview } from './post-card.component';
import { socialLinks } from './social-links';

describe('course covers', () => {
  it.each([
    ['#5865f2', 0, 'linear-gradient(135deg, #5865f2 0%, #303dca 100%)'],
    // Channels below 40 stop at 0.
    ['#102030', 0, 'linear-gradient(135deg, #102030 0%, #000008 100%)'],
    ['#abc', 0, 'linear-gradient(135deg, #abc 0%, #8293a4 100%)'],
  ])('the colour %s fades to a darker shade', (colour, position, gradient) => {
    expect(courseCoverGradient(colour, position)).toBe(gradient);
  });

  it('without a usable colour the position picks a post gradient, from the tenth on', () => {
    expect(courseCoverGradient(null, 0)).toBe(POST_GRADIENTS[4]);
    expect(courseCoverGradient('red; background: url(x)', 1)).toBe(POST_GRADIENTS[5]);
    expect(courseCoverGradient(undefined, 2)).toBe(POST_GRADIENTS[0]);
    expect(POST_GRADIENTS).toHaveLength(6);
  });
});

describe('the founding date', () => {
  const now = new Date(2026, 11, 15, 12, 0);
  it.each([
    [new Date(2026, 5, 15, 11, 0), 'June 2026'],
    [new Date(2026, 5, 16, 0, 0), null],
    [new Date(2025, 2, 1), 'March 2025'],
    [new Date(2026, 11, 1), null],
  ])('created %s shows %s', (created, label) => {
    expect(foundedLabel(created.toISOString(), now)).toBe(label);
  });

  it('is not shown without a readable date', () => {
    expect(foundedLabel(undefined, now)).toBeNull();
    expect(foundedLabel('yesterday', now)).toBeNull();
  });
});

describe('post cards', () => {
  it('cut the preview at 300 characters', () => {
    expect(postPreview({ contentPreview: 'a'.repeat(300) })).toEqual({ text: 'a'.repeat(300), cut: false });
    expect(postPreview({ contentPreview: 'a'.repeat(301) })).toEqual({ text: `${'a'.repeat(300)}…`, cut: true });
    expect(postPreview({ excerpt: 'Short' })).toEqual({ text: 'Short', cut: false });
  });

  it.each([
    [3, 'abc', 'abc'],
    [2, 'abc', null],
    [3, null, null],
    [undefined, 'abc', null],
  ])('with video status %s and playback id %s play %s', (videoStatus, muxPlaybackId, expected) => {
    expect(playableVideo({ videoStatus, muxPlaybackId })).toBe(expected);
  });
});

describe('social links', () => {
  it('turn handles into profile addresses and keep only web addresses', () => {
    expect(
      socialLinks({
        twitterHandle: '@trailclub',
        tikTokHandle: 'trailclub',
        threadsHandle: 'trail.club',
        gitHubHandle: 'bad handle/../x',
        youTubeUrl: 'https://youtube.com/@trail',
        discordUrl: 'javascript:alert(1)',
        facebookUrl: 'not an address',
      }),
    ).toEqual([
      { service: 'X (Twitter)', address: 'https://x.com/trailclub' },
      { service: 'TikTok', address: 'https://www.tiktok.com/@trailclub' },
      { service: 'Threads', address: 'https://www.threads.net/@trail.club' },
      { service: 'YouTube', address: 'https://youtube.com/@trail' },
    ]);
  });
});
