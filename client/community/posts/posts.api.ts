import { Injectable } from '@angular/core';
import { Observable } from 'rxjs';
import { pathSegment, PlatformApi } from '../../core/api/platform-api';
import { queryParams } from '../../core/api/query-params';
import { ResultEnvelope } from '../../core/records/result-envelope';
import {
  CommentAnswer,
  MentionableMembersAnswer,
  PostCommentsAnswer,
  PostViewAnswer,
  ReactionAnswer,
} from '../social/post-records';
import { DEFAULT_REACTION } from '../social/reactions';
import { Report } from '../social/report';

/** Community posts as members read them: the post, its comments, reactions, mentions and reports. */
@Injectable({ providedIn: 'root' })
export class PostsApi extends PlatformApi {
  getPostView(communityId: string, postId: string): Observable<PostViewAnswer> {
    return this.get<PostViewAnswer>(`/community/${pathSegment(communityId)}/posts/${pathSegment(postId)}/view`);
  }

  getPostViewBySlug(communitySlug: string, postSlug: string): Observable<PostViewAnswer> {
    return this.get<PostViewAnswer>(`/community/by-slug/${pathSegment(communitySlug)}/posts/${pathSegment(postSlug)}/view`);
  }

  getPostComments(communityId: string, postId: string, page = 1, pageSize = 5): Observable<PostCommentsAnswer> {
    return this.get<PostCommentsAnswer>(`/community/${pathSegment(communityId)}/posts/${pathSegment(postId)}/comments`, {
      params: queryParams({ page, pageSize }),
    });
  }

  createComment(communityId: string, postId: string, content: string): Observable<CommentAnswer> {
    return this.post<CommentAnswer>(`/community/${pathSegment(communityId)}/posts/${pathSegment(postId)}/comments`, { content });
  }

  deleteComment(communityId: string, commentId: string): Observable<ResultEnvelope> {
    return this.remove<ResultEnvelope>(`/community/${pathSegment(communityId)}/comments/${pathSegment(commentId)}`);
  }

  togglePostReaction(communityId: string, postId: string, emoji: string = DEFAULT_REACTION): Observable<ReactionAnswer> {
    return this.post<ReactionAnswer>(`/community/${pathSegment(communityId)}/posts/${pathSegment(postId)}/like`, { emoji });
  }

  searchMentionableMembers(communityId: string, q: string): Observable<MentionableMembersAnswer> {
    return this.get<MentionableMembersAnswer>(`/community/${pathSegment(communityId)}/members/mentionable`, {
      params: queryParams({ q: q || undefined }),
    });
  }

  /** Empty details and community are left out. */
  submitReport(report: Report): Observable<ResultEnvelope> {
    const body: Report = { contentType: report.contentType, contentId: report.contentId, reason: report.reason };
    if (report.details?.trim()) body.details = report.details.trim();
    if (report.communityId) body.communityId = report.communityId;
    return this.post<ResultEnvelope>('/reports', body);
  }
}
