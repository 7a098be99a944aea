/** An image's written size: CSS lengths ("50%", "320px"); a null height is left to the picture. */
export interface EditorImageSize {
  readonly width: string | null;
  readonly height: string | null;
}

export const MIN_IMAGE_WIDTH_PX = 40;
export const MIN_IMAGE_HEIGHT_PX = 10;
export const IMAGE_WIDTH_PERCENTS: readonly number[] = [25, 50, 75];

/** A stored size value, when it is one the editor writes; anything else could carry more style. */
const IMAGE_LENGTH = /^\d+(?:\.\d+)?(?:px|%)$/;

export function readImageLength(value: string | null | undefined): string | null {
  const text = (value ?? '').trim();
  return IMAGE_LENGTH.test(text) ? text : null;
}

export function percentWidth(percent: number): EditorImageSize {
  return { width: `${percent}%`, height: null };
}

/**
 * A typed width in pixels with the height that keeps the picture's proportions (height ÷ width;
 * unknown leaves the height free); null when the width is too small to use.
 */
export function sizeFromWidth(widthPx: number, aspect: number | null): EditorImageSize | null {
  if (!Number.isFinite(widthPx) || widthPx < MIN_IMAGE_WIDTH_PX) return null;
  const width = Math.round(widthPx);
  return { width: `${width}px`, height: aspect ? `${Math.round(width * aspect)}px` : null };
}

/** A typed height in pixels with the width that keeps the proportions; null when too small. */
export function sizeFromHeight(heightPx: number, aspect: number | null): EditorImageSize | null {
  if (!Number.isFinite(heightPx) || heightPx < MIN_IMAGE_HEIGHT_PX) return null;
  const height = Math.round(heightPx);
  return { width: aspect ? `${Math.round(height / aspect)}px` : null, height: `${height}px` };
}
