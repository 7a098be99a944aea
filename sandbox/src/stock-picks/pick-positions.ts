import { compactRecord } from '../http/compact-record.js';
import { PickAction } from './pick-action.js';

export interface PickEntryRow {
  id: string;
  symbol: string;
  action: number;
  price: number | null;
  position_size_percent: number;
  asset_type: number;
  is_short: number;
  notes: string | null;
  stop_loss_price: number | null;
  created_at: string;
}

export interface PickPositions {
  openPositions: Record<string, unknown>[];
  closedPositionsByYear: { year: number; positions: Record<string, unknown>[] }[];
}

const round = (value: number, digits: number) => Math.round(value * 10 ** digits) / 10 ** digits;

/** Size-weighted average price of the entries; equal weights when none has a size; 0 without prices. */
function averagePrice(entries: PickEntryRow[]): number {
  const priced = entries.filter((entry) => entry.price !== null);
  if (priced.length === 0) return 0;
  const size = priced.reduce((sum, entry) => sum + entry.position_size_percent, 0);
  const average =
    size > 0
      ? priced.reduce((sum, entry) => sum + entry.price! * entry.position_size_percent, 0) / size
      : priced.reduce((sum, entry) => sum + entry.price!, 0) / priced.length;
  return round(average, 6);
}

const isBuy = (entry: PickEntryRow) => entry.action === PickAction.Open || entry.action === PickAction.Add;
const isExit = (entry: PickEntryRow) => entry.action === PickAction.Trim || entry.action === PickAction.Close;
const sizeOf = (entries: PickEntryRow[]) => entries.reduce((sum, entry) => sum + entry.position_size_percent, 0);

function toEntry(entry: PickEntryRow): Record<string, unknown> {
  return compactRecord({
    id: entry.id,
    action: entry.action,
    price: entry.price ?? 0,
    positionSizePercent: entry.position_size_percent,
    notes: entry.notes ?? undefined,
    stopLossPrice: entry.stop_loss_price ?? undefined,
    createdAt: entry.created_at,
  });
}

function openPosition(entries: PickEntryRow[]): Record<string, unknown> {
  const first = entries[0]!;
  const buys = entries.filter(isBuy);
  const trimmed = sizeOf(entries.filter((entry) => entry.action === PickAction.Trim));
  const stopLoss = [...entries].reverse().find((entry) => entry.stop_loss_price !== null)?.stop_loss_price;
  return compactRecord({
    ticker: first.symbol,
    isShort: first.is_short === 1,
    assetType: first.asset_type,
    avgEntryPrice: averagePrice(buys),
    totalPositionSizePercent: round(Math.max(0, sizeOf(buys) - trimmed), 4),
    stopLossPrice: stopLoss ?? undefined,
    lastUpdated: entries[entries.length - 1]!.created_at,
    entries: entries.map(toEntry),
  });
}

function closedPosition(entries: PickEntryRow[]): Record<string, unknown> {
  const first = entries[0]!;
  const isShort = first.is_short === 1;
  const avgEntryPrice = averagePrice(entries.filter(isBuy));
  const exits = entries.filter(isExit);
  const avgExitPrice = averagePrice(exits);
  // A position bought at no price has no meaningful change.
  const change = avgEntryPrice > 0 ? ((isShort ? avgEntryPrice - avgExitPrice : avgExitPrice - avgEntryPrice) / avgEntryPrice) * 100 : 0;
  const exited = sizeOf(exits);
  return {
    ticker: first.symbol,
    isShort,
    assetType: first.asset_type,
    priceChangePercent: round(change, 2),
    avgEntryPrice,
    avgExitPrice,
    exitSizePercent: round(exited > 0 ? exited : sizeOf(entries.filter(isBuy)), 4),
    dateClosed: entries[entries.length - 1]!.created_at,
    entries: entries.map(toEntry),
  };
}

/**
 * Positions read from a list's entries: per ticker in time order, an entry starts a position when
 * none is open, Open and Add buy (their size-weighted average is the entry price), Trim sells part
 * and Close ends the position. Open positions come newest activity first; closed ones by the UTC
 * year they closed in, the latest year and close first.
 */
export function pickPositions(rows: readonly PickEntryRow[]): PickPositions {
  const byTicker = new Map<string, PickEntryRow[]>();
  const ordered = [...rows].sort((a, b) => a.created_at.localeCompare(b.created_at) || a.id.localeCompare(b.id));
  for (const row of ordered) byTicker.set(row.symbol, [...(byTicker.get(row.symbol) ?? []), row]);

  const open: Record<string, unknown>[] = [];
  const closed: Record<string, unknown>[] = [];
  for (const entries of byTicker.values()) {
    let current: PickEntryRow[] = [];
    for (const entry of entries) {
      current.push(entry);
      if (entry.action === PickAction.Close) {
        closed.push(closedPosition(current));
        current = [];
      }
    }
    if (current.length > 0) open.push(openPosition(current));
  }

  open.sort((a, b) => String(b.lastUpdated).localeCompare(String(a.lastUpdated)));
  closed.sort((a, b) => String(b.dateClosed).localeCompare(String(a.dateClosed)));
  const years = new Map<number, Record<string, unknown>[]>();
  for (const position of closed) {
    const year = new Date(String(position.dateClosed)).getUTCFullYear();
    years.set(year, [...(years.get(year) ?? []), position]);
  }
  return {
    openPositions: open,
    closedPositionsByYear: [...years.entries()].sort((a, b) => b[0] - a[0]).map(([year, positions]) => ({ year, positions })),
  };
}
