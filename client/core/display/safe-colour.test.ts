import { contrastRatio, readableTextColour } from './readable-text-colour';
import { avatarColor } from './avatar-color';
import { BANNER_GRADIENTS, communityBanner } from './banner-gradient';
import { hexColourOr, isSafeBanner } from './safe-colour';

describe('colours from the server', () => {
  it.each([
    ['#abc', '#abc'],
    ['#A1B2C3', '#A1B2C3'],
    ['red', '#5865f2'],
    ['#abcd', '#5865f2'],
    ['#123456;background:url(https://example.test/x)', '#5865f2'],
    ['url(https://example.test/x)', '#5865f2'],
    ['', '#5865f2'],
    [null, '#5865f2'],
  ])('profile colour %o is drawn as %s', (given, drawn) => {
    expect(hexColourOr(given, '#5865f2')).toBe(drawn);
    expect(avatarColor({ profileColor: given })).toBe(drawn);
  });

  it.each<[string, boolean]>([
    ['#123456', true],
    ['rebeccapurple', true],
    ['rgba(10, 20, 30, 0.5)', true],
    ...BANNER_GRADIENTS.map((gradient): [string, boolean] => [gradient, true]),
    ['linear-gradient(to right, rgb(1,2,3) 0%, #fff 100%)', true],
    ['url(https://example.test/x)', false],
    ['red;background:url(https://example.test/x)', false],
    ['linear-gradient(#fff, #000), url(https://example.test/x)', false],
    ['linear-gradient(#fff, url(x))', false],
    ['expression(alert(1))', false],
    ['linear-gradient(expression(alert(1)), #fff)', false],
    ['linear-gradient(#fff, #000)) ; color: red', false],
    ['linear-gradient(#fff, "#000")', false],
    ['radial-gradient(#fff, #000)', false],
    ['image-set("x.png" 1x)', false],
    ['', false],
  ])('banner %s is allowed: %s', (banner, allowed) => {
    expect(isSafeBanner(banner)).toBe(allowed);
  });

  it('replaces an unsafe banner with the community\'s fallback gradient', () => {
    expect(communityBanner({ name: 'H', bannerColor: 'url(https://example.test/x)' })).toBe(BANNER_GRADIENTS[0]);
    expect(communityBanner({ name: 'H', bannerColor: BANNER_GRADIENTS[3] })).toBe(BANNER_GRADIENTS[3]);
  });
});

describe('text on chosen colours', () => {
  it.each([
    ['#5865f2', '#ffffff'],
    ['#9b59b6', '#ffffff'],
    ['#48bb78', '#111318'],
    ['#f47b67', '#111318'],
    ['#fee75c', '#111318'],
    ['#57f287', '#111318'],
    ['linear-gradient(135deg, #667eea 0%, #764ba2 100%)', '#ffffff'],
    ['linear-gradient(135deg, #43e97b 0%, #38f9d7 100%)', '#111318'],
    ['var(--bg-input)', '#ffffff'],
  ])('initials on %s are drawn in %s, reaching 4.5:1 where either colour can', (background, text) => {
    expect(readableTextColour(background)).toBe(text);
    const stops = background.match(/#[0-9a-f]{6}/gi) ?? [];
    for (const stop of stops) expect(contrastRatio(text, stop)).toBeGreaterThanOrEqual(stops.length > 1 ? 3 : 4.5);
  });
});
