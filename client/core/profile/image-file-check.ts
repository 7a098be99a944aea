export const PROFILE_IMAGE_MAX_BYTES = 5 * 1024 * 1024;
export const COVER_IMAGE_MAX_BYTES = 10 * 1024 * 1024;

/** What the file choosers offer; the server checks the content itself. */
export const IMAGE_FILE_TYPES: readonly string[] = ['image/jpeg', 'image/png', 'image/gif', 'image/webp'];
export const IMAGE_FILE_ACCEPT = IMAGE_FILE_TYPES.join(',');

/**
 * Why a chosen picture cannot be sent, or null when it may. Only the four raster types count:
 * an SVG is refused here since it can carry scripts.
 */
export function imageFileProblem(file: Pick<File, 'type' | 'size'>, maxBytes: number): string | null {
  if (!IMAGE_FILE_TYPES.includes(file.type)) return 'Invalid file type. Only images are allowed.';
  if (file.size > maxBytes) return `File size exceeds ${Math.round(maxBytes / (1024 * 1024))}MB limit.`;
  return null;
}
