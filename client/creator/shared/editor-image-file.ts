export const EDITOR_IMAGE_TYPES: readonly string[] = ['image/jpeg', 'image/png', 'image/gif', 'image/webp'];
/** The file chooser's filter. */
export const EDITOR_IMAGE_ACCEPT = EDITOR_IMAGE_TYPES.join(',');
export const EDITOR_IMAGE_MAX_BYTES = 10 * 1024 * 1024;

/** Whether a chosen, pasted or dropped file is uploaded; anything else is ignored without a word. */
export function isEditorImageFile(file: Pick<File, 'type' | 'size'>): boolean {
  return EDITOR_IMAGE_TYPES.includes(file.type) && file.size <= EDITOR_IMAGE_MAX_BYTES;
}
