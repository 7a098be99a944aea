import { memberDate, memberInitial } from '../members/member-display';
import { Dispute } from './dispute-records';

function parsed(value: string | null | undefined): Date | null {
  const time = value ? Date.parse(value) : Number.NaN;
  return Number.isNaN(time) ? null : new Date(time);
}

/** The payment service's reason code as words: "product_not_received" → "product not received". */
export function disputeReason(reason: string | null | undefined): string {
  return (reason ?? '').replaceAll('_', ' ');
}

/** The list's "Filed" and deadline dates: "Jan 5, 2027". */
export const disputeDate = memberDate;

/** The list's "Evidence due" cell: the deadline, else when the dispute was resolved, else "—". */
export function evidenceDueCell(dispute: Pick<Dispute, 'evidenceDueBy' | 'resolvedAt'>): string {
  const deadline = parsed(dispute.evidenceDueBy);
  if (deadline) return disputeDate(dispute.evidenceDueBy);
  const resolved = parsed(dispute.resolvedAt);
  if (resolved) return `resolved ${resolved.toLocaleDateString('en-US', { month: 'short', day: 'numeric' })}`;
  return '—';
}

/** The detail's times: "Jan 5, 2027, 3:04:05 PM"; "—" for none. */
export function disputeTime(value: string | null | undefined): string {
  return parsed(value)?.toLocaleString('en-US', { dateStyle: 'medium', timeStyle: 'medium' }) ?? '—';
}

/** The evidence deadline in full: "Tuesday, January 5, 2027". */
export function disputeDeadline(value: string | null | undefined): string {
  return parsed(value)?.toLocaleDateString('en-US', { dateStyle: 'full' }) ?? '—';
}

/** The avatar letter of the member behind the charge: of the name, else the e-mail, else "?". */
export function disputeMemberInitial(dispute: Pick<Dispute, 'memberName' | 'memberEmail'>): string {
  return memberInitial({ firstName: dispute.memberName, email: dispute.memberEmail });
}

/** Whether the charge could be traced to a member at all. */
export function disputeHasMember(dispute: Pick<Dispute, 'memberName' | 'memberEmail'>): boolean {
  return Boolean((dispute.memberName ?? '').trim() || (dispute.memberEmail ?? '').trim());
}
