/** What can be reported, as the platform names it. */
export type ReportContentType = 'post' | 'comment' | 'message' | 'user';

export interface ReportReason {
  value: string;
  label: string;
}

export const REPORT_REASONS: readonly ReportReason[] = [
  { value: 'spam', label: 'Spam or misleading' },
  { value: 'harassment', label: 'Harassment or bullying' },
  { value: 'inappropriate', label: 'Inappropriate or offensive content' },
  { value: 'misinformation', label: 'Misinformation' },
  { value: 'violence', label: 'Violence or dangerous content' },
  { value: 'other', label: 'Other' },
];

export interface Report {
  contentType: ReportContentType;
  contentId: string;
  reason: string;
  details?: string;
  communityId?: string;
}

/** What the report dialog hands its host. */
export interface ReportChoice {
  reason: string;
  details: string;
  communityId: string | null;
}
