import { AssetType, assetType } from './asset-types';
import { ClosedPosition, ClosedYear, OpenPosition, PickEntry, PickListView } from './member-tools-records';

const ACTION_LABELS = ['Open', 'Add', 'Trim', 'Close'] as const;

export function actionLabel(action: number): string {
  return ACTION_LABELS[action] ?? '';
}

export type EntryLabel = 'Entry' | 'Avg Entry';

/** An open card averages every entry it holds. */
export function openEntryLabel(position: OpenPosition): EntryLabel {
  return (position.entries?.length ?? 0) > 1 ? 'Avg Entry' : 'Entry';
}

/** A closed card averages only its buys (Open and Add); trims and the close are sales. */
export function closedEntryLabel(position: ClosedPosition): EntryLabel {
  return (position.entries ?? []).filter(isBuy).length > 1 ? 'Avg Entry' : 'Entry';
}

function isBuy(entry: PickEntry): boolean {
  return entry.action === 0 || entry.action === 1;
}

export interface TypeChip extends AssetType {
  type: number;
  /** Positions of this type, open and closed, whatever the filter hides. */
  count: number;
}

/** One chip per asset type among all positions, in ascending type order. */
export function typeChips(list: PickListView): TypeChip[] {
  const counts = new Map<number, number>();
  const all = [...list.openPositions, ...list.closedPositionsByYear.flatMap((year) => year.positions)];
  for (const position of all) counts.set(position.assetType, (counts.get(position.assetType) ?? 0) + 1);
  return [...counts.entries()].sort(([a], [b]) => a - b).map(([type, count]) => ({ type, count, ...assetType(type) }));
}

export function visibleOpenPositions(list: PickListView, hiddenTypes: ReadonlySet<number>): OpenPosition[] {
  return list.openPositions.filter((position) => !hiddenTypes.has(position.assetType));
}

/** Closed positions of the shown types; a year left without any disappears. */
export function visibleClosedYears(list: PickListView, hiddenTypes: ReadonlySet<number>): ClosedYear[] {
  return list.closedPositionsByYear
    .map((year) => ({ year: year.year, positions: year.positions.filter((position) => !hiddenTypes.has(position.assetType)) }))
    .filter((year) => year.positions.length > 0);
}

/** The list with every collection present, whatever the answer left out. */
export function readPickListView(list: PickListView): PickListView {
  const years = Array.isArray(list.closedPositionsByYear) ? list.closedPositionsByYear : [];
  return {
    ...list,
    openPositions: (Array.isArray(list.openPositions) ? list.openPositions : []).map((position) => ({ ...position, entries: position.entries ?? [] })),
    closedPositionsByYear: years.map((year) => ({
      year: year.year,
      positions: (Array.isArray(year.positions) ? year.positions : []).map((position) => ({ ...position, entries: position.entries ?? [] })),
    })),
  };
}

/** Expansion key of a closed card: a ticker may close more than once. */
export function closedKey(position: ClosedPosition): string {
  return `${position.ticker}|${position.dateClosed}`;
}

export function watchKey(itemId: string): string {
  return `watch_${itemId}`;
}
