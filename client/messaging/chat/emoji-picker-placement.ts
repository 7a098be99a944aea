/** The picker's size as placement counts it, and the least distance from the window's edges. */
export const EMOJI_PICKER_WIDTH = 352;
export const EMOJI_PICKER_HEIGHT = 360;
export const EMOJI_PICKER_MARGIN = 8;

export interface EmojiPickerPosition {
  top: number;
  left: number;
}

/**
 * Where the picker opens for the button that asked for it: above the button, its right edge
 * under the button's right edge; below the button when there is no room above; never left of
 * the window's margin.
 */
export function emojiPickerPosition(button: Pick<DOMRect, 'top' | 'bottom' | 'right'>): EmojiPickerPosition {
  const above = button.top - EMOJI_PICKER_HEIGHT - EMOJI_PICKER_MARGIN;
  return {
    top: above < EMOJI_PICKER_MARGIN ? button.bottom + EMOJI_PICKER_MARGIN : above,
    left: Math.max(EMOJI_PICKER_MARGIN, button.right - EMOJI_PICKER_WIDTH),
  };
}
