// Finding a primary button in a screenshot of the window, where the page's own elements are out of reach.
import { execFileSync } from 'node:child_process';

const ACCENT = '#5865F2';

/**
 * The largest solid block of the accent colour right of `left` in the picture: a primary button.
 * Text splits the rows it crosses, but the padding above and below it keeps whole rows of the same run.
 */
export function accentButton(shot, left) {
  const pixels = execFileSync('convert', [shot, 'txt:-'], { encoding: 'utf8', maxBuffer: 256 << 20 });
  const rowsOfRun = new Map();
  let current = null;
  const close = () => {
    if (current && current.end - current.start >= 80) {
      const key = `${current.start}-${current.end}`;
      rowsOfRun.set(key, [...(rowsOfRun.get(key) ?? []), current.y]);
    }
    current = null;
  };
  for (const line of pixels.split('\n')) {
    const match = /^(\d+),(\d+): .*(#[0-9A-F]{6})/i.exec(line);
    if (!match || Number(match[1]) < left) continue;
    const [x, y, colour] = [Number(match[1]), Number(match[2]), match[3].toUpperCase()];
    if (colour !== ACCENT) { close(); continue; }
    if (current && current.y === y && current.end === x - 1) current.end = x;
    else { close(); current = { start: x, end: x, y }; }
  }
  close();
  let best = null;
  for (const [key, ys] of rowsOfRun) {
    if (ys.length < 8 || (best && ys.length <= best.ys.length)) continue;
    const [start, end] = key.split('-').map(Number);
    best = { start, end, ys };
  }
  if (!best) return null;
  return { x: Math.round((best.start + best.end) / 2), y: Math.round((best.ys[0] + best.ys.at(-1)) / 2) };
}

