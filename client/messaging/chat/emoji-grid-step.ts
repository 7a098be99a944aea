/** Emojis per row of the picker's grid. */
export const EMOJI_GRID_COLUMNS = 8;

/** An emoji in the picker: its category and its place within it. */
export interface EmojiGridSpot {
  category: number;
  index: number;
}

/**
 * Where an arrow, Home or End key moves from `at` in categories of the given sizes. Left and
 * Right run on through the categories; Up and Down keep the column, crossing into the
 * neighbouring category at its nearest row. Null for other keys.
 */
export function emojiGridStep(sizes: readonly number[], at: EmojiGridSpot, key: string): EmojiGridSpot | null {
  const columns = EMOJI_GRID_COLUMNS;
  const size = sizes[at.category] ?? 0;
  const column = at.index % columns;
  const lastCategory = sizes.length - 1;
  switch (key) {
    case 'ArrowRight':
      if (at.index + 1 < size) return { category: at.category, index: at.index + 1 };
      return at.category < lastCategory ? { category: at.category + 1, index: 0 } : at;
    case 'ArrowLeft':
      if (at.index > 0) return { category: at.category, index: at.index - 1 };
      return at.category > 0 ? { category: at.category - 1, index: sizes[at.category - 1]! - 1 } : at;
    case 'ArrowDown': {
      if (at.index + columns < size) return { category: at.category, index: at.index + columns };
      const lastRowStart = Math.floor((size - 1) / columns) * columns;
      if (at.index < lastRowStart) return { category: at.category, index: size - 1 };
      if (at.category === lastCategory) return at;
      return { category: at.category + 1, index: Math.min(column, sizes[at.category + 1]! - 1) };
    }
    case 'ArrowUp': {
      if (at.index - columns >= 0) return { category: at.category, index: at.index - columns };
      if (at.category === 0) return at;
      const previous = sizes[at.category - 1]!;
      return { category: at.category - 1, index: Math.min(Math.floor((previous - 1) / columns) * columns + column, previous - 1) };
    }
    case 'Home':
      return { category: 0, index: 0 };
    case 'End':
      return { category: lastCategory, index: sizes[lastCategory]! - 1 };
    default:
      return null;
  }
}
