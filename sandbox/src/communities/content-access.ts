import { MemberRole } from './member-role.js';

/** Paid content opens from the Paid role up; a visitor who is no member counts as role 0. */
export function isLockedFor(isFree: boolean, role: number | null): boolean {
  return !isFree && (role ?? MemberRole.Member) < MemberRole.Paid;
}
