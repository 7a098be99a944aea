import { Injectable } from '@angular/core';
import { Observable } from 'rxjs';
import { pathSegment, PlatformApi } from '../../core/api/platform-api';
import { queryParams } from '../../core/api/query-params';
import { ResultEnvelope } from '../../core/records/result-envelope';
import {
  DirectEmailBody,
  EmailHistoryAnswer,
  EmailHistoryDetailAnswer,
  EmailSequenceAnswer,
  EmailSequencesAnswer,
  SequenceBody,
  SequenceCreateBody,
  StepBody,
  StepPreviewAnswer,
} from './email-records';

/** The administered community's e-mails to members: direct broadcasts, their history and drip sequences. */
@Injectable({ providedIn: 'root' })
export class EmailApi extends PlatformApi {
  sendDirectEmail(communityId: string, body: DirectEmailBody): Observable<ResultEnvelope> {
    return this.post<ResultEnvelope>(broadcasts(communityId), body);
  }

  getEmailHistory(communityId: string, page = 1, pageSize = 20): Observable<EmailHistoryAnswer> {
    return this.get<EmailHistoryAnswer>(`${broadcasts(communityId)}/history`, { params: queryParams({ page, pageSize }) });
  }

  getEmailHistoryDetail(communityId: string, broadcastId: string): Observable<EmailHistoryDetailAnswer> {
    return this.get<EmailHistoryDetailAnswer>(`${broadcasts(communityId)}/history/${pathSegment(broadcastId)}`);
  }

  getEmailSequences(communityId: string): Observable<EmailSequencesAnswer> {
    return this.get<EmailSequencesAnswer>(sequences(communityId));
  }

  createEmailSequence(communityId: string, body: SequenceCreateBody): Observable<EmailSequenceAnswer> {
    return this.post<EmailSequenceAnswer>(sequences(communityId), body);
  }

  getEmailSequence(communityId: string, sequenceId: string): Observable<EmailSequenceAnswer> {
    return this.get<EmailSequenceAnswer>(sequence(communityId, sequenceId));
  }

  /** The whole settings, or only `isActive` to toggle. */
  updateEmailSequence(communityId: string, sequenceId: string, body: SequenceBody | { isActive: boolean }): Observable<EmailSequenceAnswer> {
    return this.put<EmailSequenceAnswer>(sequence(communityId, sequenceId), body);
  }

  deleteEmailSequence(communityId: string, sequenceId: string): Observable<ResultEnvelope> {
    return this.remove<ResultEnvelope>(sequence(communityId, sequenceId));
  }

  createEmailSequenceStep(communityId: string, sequenceId: string, body: StepBody): Observable<ResultEnvelope> {
    return this.post<ResultEnvelope>(`${sequence(communityId, sequenceId)}/steps`, body);
  }

  /** The whole step, or only `isActive` to toggle. */
  updateEmailSequenceStep(communityId: string, sequenceId: string, stepId: string, body: StepBody | { isActive: boolean }): Observable<ResultEnvelope> {
    return this.put<ResultEnvelope>(`${sequence(communityId, sequenceId)}/steps/${pathSegment(stepId)}`, body);
  }

  deleteEmailSequenceStep(communityId: string, sequenceId: string, stepId: string): Observable<ResultEnvelope> {
    return this.remove<ResultEnvelope>(`${sequence(communityId, sequenceId)}/steps/${pathSegment(stepId)}`);
  }

  reorderEmailSequenceSteps(communityId: string, sequenceId: string, stepIds: readonly string[]): Observable<EmailSequenceAnswer> {
    return this.put<EmailSequenceAnswer>(`${sequence(communityId, sequenceId)}/steps/reorder`, { stepIds });
  }

  previewEmailSequenceStep(communityId: string, sequenceId: string, stepId: string): Observable<StepPreviewAnswer> {
    return this.get<StepPreviewAnswer>(`${sequence(communityId, sequenceId)}/preview/${pathSegment(stepId)}`);
  }
}

function broadcasts(communityId: string): string {
  return `/community/${pathSegment(communityId)}/email-broadcast`;
}

function sequences(communityId: string): string {
  return `/community/${pathSegment(communityId)}/email-sequences`;
}

function sequence(communityId: string, sequenceId: string): string {
  return `${sequences(communityId)}/${pathSegment(sequenceId)}`;
}
