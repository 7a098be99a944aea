import { badRequest } from '../http/api-error.js';

const referralCodePattern = /^[A-Za-z0-9_-]{1,64}$/;

/**
 * A referral code as members share it: up to 64 letters, digits, "_" and "-". Absent or empty is
 * no code; anything else is refused, so that what is kept for the affiliate program is always a
 * plain code.
 */
export function optionalReferralCode(value: unknown, field: string): string | undefined {
  if (value === undefined || value === null || value === '') return undefined;
  if (typeof value !== 'string' || !referralCodePattern.test(value)) {
    throw badRequest(`${field} must be up to 64 letters, digits, "_" or "-"`);
  }
  return value;
}
