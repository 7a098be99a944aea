/** A user's role in one community; admin rights start at Admin. */
export const MemberRole = { Member: 0, Paid: 1, Admin: 2, Owner: 3 } as const;
export type MemberRole = (typeof MemberRole)[keyof typeof MemberRole];

export function isAdminRole(role: number | null): boolean {
  return role !== null && role >= MemberRole.Admin;
}
