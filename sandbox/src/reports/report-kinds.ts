/** What can be reported, by the lower-case word clients send. */
export const reportContentTypes = ['post', 'comment', 'message', 'user'] as const;
export type ReportContentType = (typeof reportContentTypes)[number];

export const reportReasons = ['spam', 'harassment', 'inappropriate', 'misinformation', 'violence', 'other'] as const;
export type ReportReason = (typeof reportReasons)[number];

export function isReportContentType(value: string): value is ReportContentType {
  return (reportContentTypes as readonly string[]).includes(value);
}

export function isReportReason(value: string): value is ReportReason {
  return (reportReasons as readonly string[]).includes(value);
}
