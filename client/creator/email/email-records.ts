import { ResultEnvelope } from '../../core/records/result-envelope';

export interface DirectEmailBody {
  subject: string;
  htmlBody: string;
  sendToAll: boolean;
  planIds?: string[];
}

export interface EmailHistoryItem {
  id: string;
  createdAt: string;
  contentType: string;
  contentTitle: string;
  recipientsCount: number;
  successCount: number;
  failureCount: number;
  status: string;
  authorName?: string;
  htmlBody?: string;
  contentExcerpt?: string;
}

export interface EmailHistoryAnswer extends ResultEnvelope {
  items?: EmailHistoryItem[];
  totalCount?: number;
}

export interface EmailHistoryDetailAnswer extends ResultEnvelope {
  item?: EmailHistoryItem;
}

export interface EmailSequence {
  id: string;
  name: string;
  isActive: boolean;
  targetAllPaid: boolean;
  planTargetIds?: string[];
  stepCount: number;
}

export interface EmailSequenceStep {
  id: string;
  subject: string;
  htmlBody: string;
  delayDays: number;
  isActive: boolean;
  sortOrder: number;
  sentCount: number;
}

export interface EmailSequencesAnswer extends ResultEnvelope {
  sequences?: EmailSequence[];
}

export interface EmailSequenceAnswer extends ResultEnvelope {
  sequence?: EmailSequence;
  steps?: EmailSequenceStep[];
}

export interface SequenceCreateBody {
  name: string;
  targetAllPaid: boolean;
  planTargetIds?: string[];
}

export interface SequenceBody extends SequenceCreateBody {
  isActive: boolean;
}

export interface StepBody {
  subject: string;
  htmlBody: string;
  delayDays: number;
  isActive: boolean;
}

export interface StepPreviewAnswer extends ResultEnvelope {
  subject?: string;
  htmlBody?: string;
}

/** A paid, active plan as the e-mail pages offer it. */
export interface EmailTier {
  id: string;
  name: string;
  priceMonthly: number;
}
