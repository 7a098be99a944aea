import { avatarColor } from './avatar-color';
import { BANNER_GRADIENTS, communityBanner, fallbackBannerGradient } from './banner-gradient';
import { compactCount } from './compact-count';
import { nameInitials, userInitials } from './initials';
import { memberCountLabel } from './member-count-label';

describe('display rules', () => {
  it.each([
    [{ firstName: 'ada', lastName: 'lovelace', email: 'a@x.io' }, 'AL'],
    [{ firstName: 'Ada', lastName: '', email: 'a@x.io' }, 'A'],
    [{ firstName: '', lastName: '', email: 'zoe@x.io' }, 'Z'],
    [{ firstName: '', lastName: '', email: '' }, '?'],
    [null, '?'],
  ])('user initials of %o → %s', (user, expected) => {
    expect(userInitials(user)).toBe(expected);
  });

  it.each([
    ['Pixel Painters Guild', 'PP'],
    ['chess', 'C'],
    ['  spaced   out  ', 'SO'],
    ['', ''],
  ])('name initials of "%s" → "%s"', (name, expected) => {
    expect(nameInitials(name)).toBe(expected);
  });

  it.each([
    [{ profileColor: '#ff0000' }, '#ff0000'],
    [{ profileColor: '' }, '#5865f2'],
    [{}, '#5865f2'],
    [null, '#5865f2'],
  ])('avatar colour of %o → %s', (user, expected) => {
    expect(avatarColor(user)).toBe(expected);
  });

  it.each([
    ['A', 1], // "A" is 65, 65 % 8 = 1
    ['', 1],
    ['H', 0], // 72 % 8 = 0
    ['g', 7], // 103 % 8 = 7
    ['Zebra', 2], // 90 % 8 = 2
  ])('fallback banner of "%s" is gradient %i', (name, index) => {
    expect(fallbackBannerGradient(name)).toBe(BANNER_GRADIENTS[index]);
  });

  it('keeps a community banner colour and falls back only when it is empty', () => {
    expect(communityBanner({ name: 'H', bannerColor: '#123456' })).toBe('#123456');
    expect(communityBanner({ name: 'H', bannerColor: '' })).toBe(BANNER_GRADIENTS[0]);
    expect(BANNER_GRADIENTS).toHaveLength(8);
  });

  it.each([
    [0, '0'],
    [999, '999'],
    [1000, '1K'],
    [1250, '1.3K'],
    [1049, '1K'],
    [15400, '15.4K'],
    [999999, '1000K'],
  ])('count %i shows as %s', (count, expected) => {
    expect(compactCount(count)).toBe(expected);
  });

  it.each([
    [0, { kind: 'none' }],
    [1, { kind: 'rising-star' }],
    [24, { kind: 'rising-star' }],
    [25, { kind: 'count', text: '25' }],
    [1250, { kind: 'count', text: '1.3K' }],
    [undefined, { kind: 'none' }],
  ])('member count %s → %o', (count, expected) => {
    expect(memberCountLabel(count)).toEqual(expected);
  });
});
