import { Injectable } from '@angular/core';
import { Observable } from 'rxjs';
import { pathSegment, PlatformApi } from '../../core/api/platform-api';
import { queryParams } from '../../core/api/query-params';
import { ResultEnvelope } from '../../core/records/result-envelope';
import { DEFAULT_REACTION } from './reactions';
import {
  StatusImageAnswer,
  StatusPostAnswer,
  StatusPostCommentAnswer,
  StatusPostCommentsAnswer,
  StatusPostsAnswer,
} from './status-post';

/** Members' personal posts under `/status-posts`. */
@Injectable({ providedIn: 'root' })
export class StatusPostService extends PlatformApi {
  /** Picture addresses are left out when there are none. */
  create(content: string, imageUrls: readonly string[] = []): Observable<StatusPostAnswer> {
    return this.post<StatusPostAnswer>('/status-posts', imageUrls.length > 0 ? { content, imageUrls } : { content });
  }

  getById(id: string): Observable<StatusPostAnswer> {
    return this.get<StatusPostAnswer>(`/status-posts/${pathSegment(id)}`);
  }

  delete(id: string): Observable<ResultEnvelope> {
    return this.remove<ResultEnvelope>(`/status-posts/${pathSegment(id)}`);
  }

  toggleReaction(id: string, emoji: string = DEFAULT_REACTION): Observable<StatusPostAnswer> {
    return this.post<StatusPostAnswer>(`/status-posts/${pathSegment(id)}/like`, { emoji });
  }

  getComments(id: string, page = 1, pageSize = 20): Observable<StatusPostCommentsAnswer> {
    return this.get<StatusPostCommentsAnswer>(`/status-posts/${pathSegment(id)}/comments`, { params: queryParams({ page, pageSize }) });
  }

  addComment(id: string, content: string): Observable<StatusPostCommentAnswer> {
    return this.post<StatusPostCommentAnswer>(`/status-posts/${pathSegment(id)}/comments`, { content });
  }

  deleteComment(id: string, commentId: string): Observable<ResultEnvelope> {
    return this.remove<ResultEnvelope>(`/status-posts/${pathSegment(id)}/comments/${pathSegment(commentId)}`);
  }

  uploadImage(file: Blob): Observable<StatusImageAnswer> {
    return this.upload<StatusImageAnswer>('/status-posts/upload-image', file);
  }

  getByUser(userId: string, page = 1, pageSize = 10): Observable<StatusPostsAnswer> {
    return this.get<StatusPostsAnswer>(`/status-posts/user/${pathSegment(userId)}`, { params: queryParams({ page, pageSize }) });
  }
}
