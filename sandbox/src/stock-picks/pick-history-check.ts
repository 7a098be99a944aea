import { PickAction } from './pick-action.js';
import type { PickEntryRow } from './pick-positions.js';

const actionNames = ['Open', 'Add', 'Trim', 'Close'] as const;
const epsilon = 1e-9;

/**
 * Whether one ticker's entries, in time order, make sense as trades: an Open only with no open
 * position, Add, Trim and Close only with one, a Trim no larger than the position. The refusal
 * text names the ticker, or null when the history holds.
 */
export function tickerHistoryProblem(entries: readonly Pick<PickEntryRow, 'symbol' | 'action' | 'position_size_percent'>[]): { status: 400 | 409; message: string } | null {
  let open = false;
  let size = 0;
  for (const entry of entries) {
    const name = actionNames[entry.action] ?? 'Open';
    if (entry.action === PickAction.Open) {
      if (open) return { status: 409, message: `${entry.symbol} already has an open position` };
      open = true;
      size = entry.position_size_percent;
      continue;
    }
    if (!open) return { status: 409, message: `${entry.symbol} has no open position to ${name.toLowerCase()}` };
    if (entry.action === PickAction.Add) size += entry.position_size_percent;
    else if (entry.action === PickAction.Trim) {
      if (entry.position_size_percent > size + epsilon) return { status: 400, message: `A trim of ${entry.position_size_percent}% is more than the ${round(size)}% ${entry.symbol} position` };
      size -= entry.position_size_percent;
    } else {
      open = false;
      size = 0;
    }
  }
  return null;
}

const round = (value: number) => Math.round(value * 10_000) / 10_000;
