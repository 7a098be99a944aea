/** Counts of a thousand and more in thousands with one decimal: 1000 → "1K", 1250 → "1.3K". */
export function compactCount(count: number | null | undefined): string {
  const value = count ?? 0;
  if (value < 1000) return String(value);
  return `${(value / 1000).toFixed(1).replace(/\.0$/, '')}K`;
}
