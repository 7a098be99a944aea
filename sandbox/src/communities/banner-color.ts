import { badRequest } from '../http/api-error.js';

const maxLength = 200;
const hexColor = /^#[0-9a-f]{6}$/i;
// Stops are hexadecimal colours with an optional position; the direction an angle or a side.
const stop = String.raw`#[0-9a-f]{6}(?:\s+-?\d{1,3}(?:\.\d+)?%)?`;
const direction = String.raw`(?:-?\d{1,3}(?:\.\d+)?deg|to\s+(?:top|bottom|left|right)(?:\s+(?:top|bottom|left|right))?)`;
const linearGradient = new RegExp(String.raw`^linear-gradient\(\s*(?:${direction}\s*,\s*)?${stop}(?:\s*,\s*${stop})+\s*\)$`, 'i');

/**
 * A banner colour as a CSS value: "#rrggbb" or a linear gradient of such colours. Nothing else is
 * taken, since the value is put into pages' styles as it stands.
 */
export function checkBannerColor(value: string): string {
  if (value.length > maxLength || !(hexColor.test(value) || linearGradient.test(value))) {
    throw badRequest('Banner color must be a color such as #5865f2 or a linear gradient of such colors');
  }
  return value;
}
