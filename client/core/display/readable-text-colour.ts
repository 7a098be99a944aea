/**
 * Initials are drawn on colours that users and communities choose. White reads well on dark
 * and saturated blues but not on greens, oranges or yellows: the text colour is whichever of
 * white and a near-black reaches the better contrast against every colour in the background.
 */
const LIGHT_TEXT = '#ffffff';
const DARK_TEXT = '#111318';
const HEX = /#(?:[0-9a-f]{6}|[0-9a-f]{3})\b/gi;

function channels(hex: string): [number, number, number] {
  const full = hex.length === 4 ? hex.replace(/^#(.)(.)(.)$/, '#$1$1$2$2$3$3') : hex;
  const value = Number.parseInt(full.slice(1), 16);
  return [(value >> 16) & 255, (value >> 8) & 255, value & 255];
}

/** Relative luminance as the contrast formula defines it. */
function luminance(hex: string): number {
  const [r, g, b] = channels(hex).map((channel) => {
    const c = channel / 255;
    return c <= 0.03928 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4;
  });
  return 0.2126 * r! + 0.7152 * g! + 0.0722 * b!;
}

export function contrastRatio(first: string, second: string): number {
  const [lighter, darker] = [luminance(first), luminance(second)].sort((a, b) => b - a);
  return (lighter! + 0.05) / (darker! + 0.05);
}

/** The text colour for initials on `background` (a hex colour or a gradient of hex colours). */
export function readableTextColour(background: string): string {
  const stops = background.match(HEX) ?? [];
  if (stops.length === 0) return LIGHT_TEXT;
  const worst = (text: string) => Math.min(...stops.map((stop) => contrastRatio(text, stop)));
  return worst(LIGHT_TEXT) >= 4.5 || worst(LIGHT_TEXT) >= worst(DARK_TEXT) ? LIGHT_TEXT : DARK_TEXT;
}
