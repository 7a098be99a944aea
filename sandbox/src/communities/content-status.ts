/** Where a piece of content stands with its creator; members see published pieces only. */
export const ContentStatus = { Draft: 0, Published: 1, Archived: 2 } as const;
export type ContentStatus = (typeof ContentStatus)[keyof typeof ContentStatus];
