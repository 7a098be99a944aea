export const LONG_TEXT_LIMIT = 300;

/**
 * Text over the limit cut to it, trailing white space dropped and "…" added. The limit counts
 * characters, so a cut never splits an emoji or another character outside the basic plane.
 */
export function cutLongText(text: string, limit = LONG_TEXT_LIMIT): { text: string; cut: boolean } {
  if (text.length <= limit) return { text, cut: false };
  const characters = Array.from(text);
  if (characters.length <= limit) return { text, cut: false };
  return { text: `${characters.slice(0, limit).join('').trimEnd()}…`, cut: true };
}
