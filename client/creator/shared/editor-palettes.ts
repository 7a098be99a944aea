/** One choice of a colour palette; a null colour removes the colour. */
export interface PaletteColour {
  readonly name: string;
  readonly colour: string | null;
}

export const TEXT_COLOURS: readonly PaletteColour[] = [
  { name: 'Default', colour: null },
  { name: 'Gray', colour: '#6b7280' },
  { name: 'Red', colour: '#ef4444' },
  { name: 'Orange', colour: '#f97316' },
  { name: 'Yellow', colour: '#eab308' },
  { name: 'Green', colour: '#22c55e' },
  { name: 'Blue', colour: '#3b82f6' },
  { name: 'Purple', colour: '#a855f7' },
  { name: 'Pink', colour: '#ec4899' },
];

export const HIGHLIGHT_COLOURS: readonly PaletteColour[] = [
  { name: 'None', colour: null },
  { name: 'Yellow', colour: '#fef08a' },
  { name: 'Green', colour: '#bbf7d0' },
  { name: 'Blue', colour: '#bfdbfe' },
  { name: 'Pink', colour: '#fbcfe8' },
  { name: 'Orange', colour: '#fed7aa' },
  { name: 'Purple', colour: '#e9d5ff' },
];
