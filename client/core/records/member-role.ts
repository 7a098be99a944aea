/** A user's role in one community. */
export enum MemberRole {
  Member = 0,
  Paid = 1,
  Admin = 2,
  Owner = 3,
}

export const MEMBER_ROLE_LABELS: Readonly<Record<MemberRole, string>> = {
  [MemberRole.Member]: 'Member',
  [MemberRole.Paid]: 'Paid',
  [MemberRole.Admin]: 'Admin',
  [MemberRole.Owner]: 'Owner',
};

/** A missing or unreadable role counts as a plain member. */
export function roleOf(record: { userRole?: number | null } | null | undefined): number {
  const role = record?.userRole;
  return typeof role === 'number' && Number.isFinite(role) ? role : MemberRole.Member;
}

export function isAdminRole(role: number | null | undefined): boolean {
  return (role ?? MemberRole.Member) >= MemberRole.Admin;
}

export function isPaidOrAbove(role: number | null | undefined): boolean {
  return (role ?? MemberRole.Member) >= MemberRole.Paid;
}
