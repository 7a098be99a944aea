import { signedPercent, unrealisedPercent } from '../../community/member-tools/market-numbers';
import { formatMarketPrice } from '../../community/shared/price';
import { PickBody, PickListBody } from './stock-alert-records';

/** The forms' numbers as typed: empty is absent, anything else a finite number or nothing. */
export function typedNumber(text: string): number | null {
  const trimmed = text.trim();
  if (trimmed === '') return null;
  const value = Number(trimmed);
  return Number.isFinite(value) ? value : null;
}

export function listBody(fields: {
  name: string;
  description: string;
  isFree: boolean;
  planIds: readonly string[];
  status: number;
  notifyInApp: boolean;
  showStopLoss: boolean;
  notifyChatRoomIds: readonly string[];
}): PickListBody {
  const description = fields.description.trim();
  return {
    name: fields.name.trim(),
    ...(description ? { description } : {}),
    isFree: fields.isFree,
    planIds: fields.isFree ? [] : [...fields.planIds],
    status: fields.status,
    notifyInApp: fields.notifyInApp,
    showStopLoss: fields.showStopLoss,
    notifyChatRoomIds: [...fields.notifyChatRoomIds],
  };
}

/**
 * A pick as the dialogs send it. `isShort` is the position's own side for actions and edits
 * (never a default), the size 0 when left empty, notes and stop loss only when given.
 */
export function pickBody(fields: {
  ticker: string;
  assetType: number;
  action: number;
  price: number;
  size: string;
  notes: string;
  stopLoss: string;
  isShort: boolean;
}): PickBody {
  const notes = fields.notes.trim();
  const stopLoss = typedNumber(fields.stopLoss);
  return {
    ticker: fields.ticker.trim(),
    assetType: fields.assetType,
    action: fields.action,
    price: fields.price,
    positionSizePercent: typedNumber(fields.size) ?? 0,
    ...(notes ? { notes } : {}),
    ...(stopLoss !== null ? { stopLossPrice: stopLoss } : {}),
    isShort: fields.isShort,
  };
}

/** "$" and the market price rule, or "—" without a quote. */
export function lastPriceText(price: number | null | undefined): string {
  return price == null ? '—' : `$${formatMarketPrice(price)}`;
}

/** The unrealised P/L with its sign, or "N/A" without a quote or with an entry of 0. */
export function plText(isShort: boolean, avgEntryPrice: number, lastPrice: number | null | undefined): string {
  const value = unrealisedPercent(isShort, avgEntryPrice, lastPrice);
  return value === null ? 'N/A' : signedPercent(value);
}

/** Medium date ("Jan 2, 2027"), "Today" on the same local day. */
export function updatedText(value: string, now: Date = new Date()): string {
  const date = new Date(value);
  if (Number.isNaN(date.getTime())) return '—';
  if (date.toDateString() === now.toDateString()) return 'Today';
  return mediumDate(date);
}

export function mediumDate(value: Date | string): string {
  const date = typeof value === 'string' ? new Date(value) : value;
  return Number.isNaN(date.getTime()) ? '—' : date.toLocaleDateString('en-US', { month: 'short', day: 'numeric', year: 'numeric' });
}

export function positionCountText(count: number): string {
  return `${count} ${count === 1 ? 'position' : 'positions'}`;
}

/** Asset types the position and watch forms offer. */
export const FORM_ASSET_TYPES: readonly { value: number; label: string }[] = [
  { value: 0, label: 'Stock' },
  { value: 1, label: 'ETF' },
  { value: 2, label: 'Futures' },
  { value: 3, label: 'Crypto' },
  { value: 4, label: 'Other' },
];
