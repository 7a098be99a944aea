/** Where a report stands: waiting for a moderator, or handled one of two ways. */
export const reportStatuses = ['Pending', 'Resolved', 'Dismissed'] as const;
export type ReportStatus = (typeof reportStatuses)[number];

/** The two ways a moderator settles a report. */
export const reportOutcomes = ['Resolved', 'Dismissed'] as const;
export type ReportOutcome = (typeof reportOutcomes)[number];

export function isReportStatus(value: string): value is ReportStatus {
  return (reportStatuses as readonly string[]).includes(value);
}

export function isReportOutcome(value: string): value is ReportOutcome {
  return (reportOutcomes as readonly string[]).includes(value);
}
