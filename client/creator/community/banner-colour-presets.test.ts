import {
  activeBannerPreset,
  BANNER_COLOUR_PRESETS,
  bannerColourBackground,
  bannerColourName,
  bannerColourPickerValue,
  bannerColourText,
  darkenedColour,
  DEFAULT_BANNER_COLOUR,
} from './banner-colour-presets';

const TRAIL_GRADIENT = 'linear-gradient(135deg, #ff7e5f 0%, #feb47b 100%)';

describe('banner colour presets', () => {
  it('offers ten named swatches, the first the default', () => {
    expect(BANNER_COLOUR_PRESETS).toHaveLength(10);
    expect(BANNER_COLOUR_PRESETS[0]).toEqual({ name: 'Blurple', value: DEFAULT_BANNER_COLOUR });
    expect(DEFAULT_BANNER_COLOUR).toBe('#5865f2');
  });

  it.each([
    ['#5865f2', '#303dca'],
    ['#ffffff', '#d7d7d7'],
    ['#000000', '#000000'],
    ['#28290a', '#000100'],
    ['#2C3E50', '#041628'],
  ])('darkens %s to %s: 40 off each byte, clamped at 0, lower-case', (colour, darker) => {
    expect(darkenedColour(colour)).toBe(darker);
  });

  it.each([
    ['the default for no colour', '', 'linear-gradient(135deg, #5865f2 0%, #303dca 100%)'],
    ['a six-digit colour', '#23a559', 'linear-gradient(135deg, #23a559 0%, #007d31 100%)'],
    ['a stored gradient as it is', TRAIL_GRADIENT, TRAIL_GRADIENT],
    ['a short colour as it is', '#abc', '#abc'],
    ['an unsafe value: the default', 'red; background: url(https://evil.example/x)', 'linear-gradient(135deg, #5865f2 0%, #303dca 100%)'],
  ])('draws %s', (_label, colour, background) => {
    expect(bannerColourBackground(colour)).toBe(background);
    expect(bannerColourBackground(colour)).not.toContain('NaN');
  });

  it.each([
    ['', 'Blurple', '#5865F2', '#5865f2'],
    ['#5865f2', 'Blurple', '#5865F2', '#5865f2'],
    ['#FF6B6B', 'Coral', '#FF6B6B', '#ff6b6b'],
    ['#2c3e50', 'Midnight', '#2C3E50', '#2c3e50'],
    ['#123456', 'Custom', '#123456', '#123456'],
    [TRAIL_GRADIENT, 'Custom', TRAIL_GRADIENT, '#5865f2'],
  ])('reads out %j as %s %s (picker %s)', (colour, name, text, picker) => {
    expect(bannerColourName(colour)).toBe(name);
    expect(bannerColourText(colour)).toBe(text);
    expect(bannerColourPickerValue(colour)).toBe(picker);
  });

  it('marks the swatch equal to the colour whatever its case, none for a custom colour', () => {
    expect(activeBannerPreset('#E91E63')?.name).toBe('Rose');
    expect(activeBannerPreset('')?.name).toBe('Blurple');
    expect(activeBannerPreset(TRAIL_GRADIENT)).toBeUndefined();
  });
});
