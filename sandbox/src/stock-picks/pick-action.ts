/** What a pick-list entry does to its position. */
export const PickAction = { Open: 0, Add: 1, Trim: 2, Close: 3 } as const;
export type PickAction = (typeof PickAction)[keyof typeof PickAction];

/** Asset types run from 0 (stock) to 6 (put). */
export const maxAssetType = 6;
