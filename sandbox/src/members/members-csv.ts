import { Readable } from 'node:stream';
import { stringify } from 'csv-stringify';
import { MemberRole } from '../communities/member-role.js';
import type { MemberDirectory } from './member-directory.js';
import type { MemberRow } from './member-row.js';
import { spreadsheetSafeText } from './spreadsheet-safe-text.js';

const roleLabels: Record<number, string> = {
  [MemberRole.Member]: 'Member',
  [MemberRole.Paid]: 'Paid',
  [MemberRole.Admin]: 'Admin',
  [MemberRole.Owner]: 'Owner',
};

export const memberCsvColumns = [
  'Membership ID',
  'User ID',
  'First Name',
  'Last Name',
  'Email',
  'Role',
  'Blocked',
  'Plan',
  'Total Revenue',
  'Joined At',
  'Blocked At',
  'Last Login At',
] as const;

/** Rows read per query: small enough to keep memory flat, large enough to keep the export quick. */
const batchSize = 500;

function csvRecord(row: MemberRow): string[] {
  return [
    row.id,
    row.user_id,
    row.first_name,
    row.last_name,
    row.email,
    roleLabels[row.role] ?? 'Unknown',
    row.blocked_at !== null ? 'Yes' : 'No',
    row.billing_plan_name ?? '',
    (Math.round(row.total_revenue * 100) / 100).toFixed(2),
    row.joined_at,
    row.blocked_at ?? '',
    row.last_login_at ?? '',
  ].map(spreadsheetSafeText);
}

async function* memberRecords(directory: MemberDirectory, communityId: string): AsyncGenerator<string[]> {
  let after: MemberRow | null = null;
  for (;;) {
    const rows = directory.batch(communityId, after, batchSize);
    for (const row of rows) yield csvRecord(row);
    if (rows.length < batchSize) return;
    after = rows[rows.length - 1]!;
  }
}

/**
 * The community's members as CSV (UTF-8 with a byte order mark, so spreadsheets read the names
 * right), produced batch by batch as the reader takes it.
 */
export function membersCsv(directory: MemberDirectory, communityId: string): Readable {
  const csv = stringify({ bom: true, header: true, columns: [...memberCsvColumns] });
  const source = Readable.from(memberRecords(directory, communityId));
  source.on('error', (error) => csv.destroy(error));
  return source.pipe(csv);
}
