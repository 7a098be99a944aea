import { CommunityMember } from './member-records';

/** First and last name, else the e-mail address. */
export function memberDisplayName(member: Pick<CommunityMember, 'firstName' | 'lastName' | 'email'>): string {
  const name = `${member.firstName ?? ''} ${member.lastName ?? ''}`.trim();
  return name || (member.email ?? '');
}

/** The first letter of the first name, else of the e-mail, else "?". */
export function memberInitial(member: Pick<CommunityMember, 'firstName' | 'email'>): string {
  const source = (member.firstName ?? '').trim() || (member.email ?? '').trim();
  return (Array.from(source)[0] ?? '?').toUpperCase();
}

export interface RoleBadge {
  label: string;
  tone: 'grey' | 'yellow' | 'blue' | 'green';
}

const ROLE_BADGES: readonly RoleBadge[] = [
  { label: 'Member', tone: 'grey' },
  { label: 'Paid', tone: 'yellow' },
  { label: 'Admin', tone: 'blue' },
  { label: 'Owner', tone: 'green' },
];

export function roleBadge(role: number | null | undefined): RoleBadge {
  return (typeof role === 'number' && Number.isInteger(role) && ROLE_BADGES[role]) || { label: 'Unknown', tone: 'grey' };
}

/** "members-2027-01-31.csv", by the UTC date. */
export function membersCsvFileName(now: Date = new Date()): string {
  return `members-${now.toISOString().slice(0, 10)}.csv`;
}

/** Jan 5, 2027; "—" for none. */
export function memberDate(value: string | null | undefined): string {
  const time = value ? Date.parse(value) : Number.NaN;
  return Number.isNaN(time) ? '—' : new Date(time).toLocaleDateString('en-US', { month: 'short', day: 'numeric', year: 'numeric' });
}

export function memberCountText(total: number): string {
  return `${total} ${total === 1 ? 'member' : 'members'}`;
}
