export const MAX_EMAIL_LIMIT = 1000;

/** The typed daily e-mail limit when it can be sent: a whole number from 0 to 1000; else null. */
export function emailLimitValue(text: string): number | null {
  const trimmed = text.trim();
  if (!/^\d+$/.test(trimmed)) return null;
  const value = Number(trimmed);
  return value <= MAX_EMAIL_LIMIT ? value : null;
}
