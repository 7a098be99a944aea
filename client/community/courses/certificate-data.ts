/** What a certificate says; the pages fill it from a course or an earned certificate. */
export interface CertificateData {
  memberName: string;
  courseTitle: string;
  communityName: string;
  /** No "Instructed by" line without one. */
  instructorName?: string;
  /** Already formatted for reading, e.g. "March 5, 2026". */
  completionDate: string;
}
