/** A percentage with its sign: "+" at zero and above, two decimals ("+0.00%", "-3.25%"). */
export function signedPercent(value: number): string {
  return `${value >= 0 ? '+' : ''}${value.toFixed(2)}%`;
}

/** Zero and gains are drawn as gains (green), losses in red. */
export type GainTone = 'gain' | 'loss';

export function gainTone(value: number): GainTone {
  return value >= 0 ? 'gain' : 'loss';
}

/**
 * Unrealised gain in percent of the average entry: a long position gains as the price rises, a
 * short one as it falls. Without a usable price or entry (none, not a number, an entry of 0)
 * there is no figure.
 */
export function unrealisedPercent(isShort: boolean, avgEntryPrice: number, lastPrice: number | null | undefined): number | null {
  if (lastPrice == null || !Number.isFinite(lastPrice) || !Number.isFinite(avgEntryPrice) || avgEntryPrice === 0) return null;
  const change = isShort ? avgEntryPrice - lastPrice : lastPrice - avgEntryPrice;
  return (change / avgEntryPrice) * 100;
}
