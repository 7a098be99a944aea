/** A video's view count: the number below 1000, thousands ("9.5K", from 10,000 "25K"), millions ("1.2M"). */
export function viewCountText(count: number | null | undefined): string {
  const value = typeof count === 'number' && Number.isFinite(count) && count > 0 ? Math.floor(count) : 0;
  if (value < 1000) return String(value);
  if (value < 1_000_000) {
    const thousands = value / 1000;
    return `${value < 10_000 ? thousands.toFixed(1) : Math.floor(thousands)}K`;
  }
  return `${(value / 1_000_000).toFixed(1)}M`;
}
