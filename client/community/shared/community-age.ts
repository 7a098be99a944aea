const SIX_MONTHS = 6;

/**
 * "March 2025" for a community at least six calendar months old, else null: a young community's
 * founding date says little.
 */
export function foundedLabel(createdAt: string | null | undefined, now: Date = new Date()): string | null {
  if (!createdAt) return null;
  const created = new Date(createdAt);
  if (Number.isNaN(created.getTime())) return null;
  const sixMonthsLater = new Date(created.getFullYear(), created.getMonth() + SIX_MONTHS, created.getDate(), created.getHours(), created.getMinutes());
  if (sixMonthsLater > now) return null;
  return created.toLocaleDateString('en-US', { month: 'long', year: 'numeric' });
}
