const DAY_MS = 86_400_000;
const DEFAULT_DAYS = 30;

const key = (slug: string) => `ref_${slug}`;

type ReferralStorage = Pick<Storage, 'getItem' | 'removeItem'>;

/**
 * The referral code stored for a community's public address, while it is valid: an expired
 * record is deleted, an unreadable one ignored.
 */
export function storedReferralCode(storage: ReferralStorage, slug: string, durationDays: number | null | undefined, now: number): string | null {
  let record: unknown;
  try {
    const text = storage.getItem(key(slug));
    if (text === null) return null;
    record = JSON.parse(text);
  } catch {
    return null;
  }
  if (typeof record !== 'object' || record === null) return null;
  const { code, ts } = record as { code?: unknown; ts?: unknown };
  if (typeof code !== 'string' || !code || typeof ts !== 'number') return null;
  const days = typeof durationDays === 'number' && durationDays > 0 ? durationDays : DEFAULT_DAYS;
  if (now - ts > days * DAY_MS) {
    forgetReferral(storage, slug);
    return null;
  }
  return code;
}

export function forgetReferral(storage: Pick<Storage, 'removeItem'>, slug: string): void {
  try {
    storage.removeItem(key(slug));
  } catch {
    // Only the credit for the invitation is at stake.
  }
}
