/**
 * Colours and banners come from other users and communities and end up in `style` bindings,
 * which Angular passes to the page unfiltered: anything beyond plain colours could load
 * outside addresses (`url(...)`) or smuggle in further declarations.
 */
const HEX_COLOUR = /^#(?:[0-9a-f]{3}|[0-9a-f]{6})$/i;
const NAMED_COLOUR = /^[a-z]{3,24}$/i;
const COLOUR_FUNCTION = /^(?:rgb|rgba|hsl|hsla)\([0-9.,%\s/-]+\)$/i;
const GRADIENT_CHARACTERS = /^[a-z0-9#%.,()\s/-]+$/i;
const GRADIENT_FUNCTIONS: ReadonlySet<string> = new Set(['linear-gradient', 'rgb', 'rgba', 'hsl', 'hsla']);

export function isHexColour(value: string | null | undefined): value is string {
  return typeof value === 'string' && HEX_COLOUR.test(value);
}

/** A profile or avatar colour: `#rgb` or `#rrggbb`, else the fallback. */
export function hexColourOr(value: string | null | undefined, fallback: string): string {
  return isHexColour(value) ? value : fallback;
}

function isPlainColour(value: string): boolean {
  return HEX_COLOUR.test(value) || NAMED_COLOUR.test(value) || COLOUR_FUNCTION.test(value);
}

/** Every parenthesis closed, none closed twice, and the whole value one call. */
function isOneBalancedCall(value: string): boolean {
  let depth = 0;
  for (let index = 0; index < value.length; index++) {
    if (value[index] === '(') depth++;
    else if (value[index] === ')') {
      depth--;
      if (depth < 0 || (depth === 0 && index !== value.length - 1)) return false;
    }
  }
  return depth === 0;
}

/** A banner background: a plain colour, or a `linear-gradient(...)` of colours and stops. */
export function isSafeBanner(value: string | null | undefined): value is string {
  if (typeof value !== 'string') return false;
  const banner = value.trim();
  if (banner === '' || banner.length > 300) return false;
  if (isPlainColour(banner)) return true;
  if (!/^linear-gradient\(/i.test(banner) || !GRADIENT_CHARACTERS.test(banner) || !isOneBalancedCall(banner)) return false;
  const functions = banner.match(/[a-z-]+(?=\()/gi) ?? [];
  return functions.every((name) => GRADIENT_FUNCTIONS.has(name.toLowerCase()));
}
