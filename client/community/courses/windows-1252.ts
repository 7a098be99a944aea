/** The characters Windows-1252 puts in 0x80–0x9F; the rest of it is Latin-1's. */
const WINDOWS_1252_EXTRAS = new Set([
  0x20ac, 0x201a, 0x0192, 0x201e, 0x2026, 0x2020, 0x2021, 0x02c6, 0x2030, 0x0160, 0x2039, 0x0152,
  0x017d, 0x2018, 0x2019, 0x201c, 0x201d, 0x2022, 0x2013, 0x2014, 0x02dc, 0x2122, 0x0161, 0x203a,
  0x0153, 0x017e, 0x0178,
]);

/**
 * Whether every character of `text` has a code in Windows-1252, the only encoding the PDF
 * standard fonts (Helvetica) draw: anything else comes out as wrong letters.
 */
export function fitsWindows1252(text: string): boolean {
  for (const character of text) {
    const code = character.codePointAt(0) ?? 0;
    if (code < 0x80 || (code >= 0xa0 && code <= 0xff) || WINDOWS_1252_EXTRAS.has(code)) continue;
    return false;
  }
  return true;
}
