import { isHexColour, isSafeBanner } from '../../core/display/safe-colour';

/** One of the named swatches offered for a community's banner. */
export interface BannerColourPreset {
  name: string;
  value: string;
}

/** The banner colour of a community that has none of its own. */
export const DEFAULT_BANNER_COLOUR = '#5865f2';

export const BANNER_COLOUR_PRESETS: readonly BannerColourPreset[] = [
  { name: 'Blurple', value: '#5865f2' },
  { name: 'Emerald', value: '#23a559' },
  { name: 'Crimson', value: '#ed4245' },
  { name: 'Sunset', value: '#e67e22' },
  { name: 'Amethyst', value: '#9b59b6' },
  { name: 'Ocean', value: '#00b0f4' },
  { name: 'Rose', value: '#e91e63' },
  { name: 'Teal', value: '#1abc9c' },
  { name: 'Midnight', value: '#2c3e50' },
  { name: 'Coral', value: '#ff6b6b' },
];

/** The read-out's name for a colour that matches no swatch. */
export const CUSTOM_BANNER_COLOUR_NAME = 'Custom';

const SIX_DIGIT_HEX = /^#[0-9a-f]{6}$/i;
const DARKENING_STEP = 40;

/** Only "#rrggbb" can be darkened byte by byte; gradients and short forms are taken as they are. */
export function isSixDigitHex(value: string): boolean {
  return SIX_DIGIT_HEX.test(value);
}

/** The colour the page draws and compares: the community's own, else the default. */
export function bannerColourOrDefault(value: string | null | undefined): string {
  const colour = (value ?? '').trim();
  return colour === '' ? DEFAULT_BANNER_COLOUR : colour;
}

/** "#rrggbb" with 40 taken off each byte, none below 0, in lower-case digits. */
export function darkenedColour(hex: string): string {
  const digits = hex.slice(1);
  let darker = '#';
  for (let index = 0; index < 6; index += 2) {
    const byte = Math.max(0, parseInt(digits.slice(index, index + 2), 16) - DARKENING_STEP);
    darker += byte.toString(16).padStart(2, '0');
  }
  return darker;
}

/**
 * The preview's background. A stored gradient (or any other colour the community kept) is drawn as
 * it is, since darkening needs six digits; a value that is no safe banner falls back to the default.
 */
export function bannerColourBackground(value: string | null | undefined): string {
  const colour = bannerColourOrDefault(value);
  const base = isSixDigitHex(colour) ? colour : isSafeBanner(colour) ? null : DEFAULT_BANNER_COLOUR;
  if (base === null) return colour;
  return `linear-gradient(135deg, ${base} 0%, ${darkenedColour(base)} 100%)`;
}

/** The swatch equal to the colour, compared without regard to case. */
export function activeBannerPreset(value: string | null | undefined): BannerColourPreset | undefined {
  const colour = bannerColourOrDefault(value).toUpperCase();
  return BANNER_COLOUR_PRESETS.find((preset) => preset.value.toUpperCase() === colour);
}

export function bannerColourName(value: string | null | undefined): string {
  return activeBannerPreset(value)?.name ?? CUSTOM_BANNER_COLOUR_NAME;
}

/** A hexadecimal colour in capitals with its "#"; anything else is shown as stored. */
export function bannerColourText(value: string | null | undefined): string {
  const colour = bannerColourOrDefault(value);
  return isHexColour(colour) ? `#${colour.slice(1).toUpperCase()}` : colour;
}

/** What the colour picker starts on: it only takes "#rrggbb". */
export function bannerColourPickerValue(value: string | null | undefined): string {
  const colour = bannerColourOrDefault(value);
  return isSixDigitHex(colour) ? colour.toLowerCase() : DEFAULT_BANNER_COLOUR;
}
