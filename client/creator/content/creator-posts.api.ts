import { Injectable } from '@angular/core';
import { Observable } from 'rxjs';
import { pathSegment, PlatformApi } from '../../core/api/platform-api';
import { queryParams } from '../../core/api/query-params';
import { ResultEnvelope } from '../../core/records/result-envelope';
import {
  ContentImageAnswer,
  CreatorPostAnswer,
  CreatorPostBody,
  CreatorPostsAnswer,
  CreatorPostsQuery,
  EmailBroadcastStatus,
  PostUploadUrlAnswer,
} from './creator-post-records';

/** A creator's posts: the list, writing, images, the day's e-mail quota and the post video. */
@Injectable({ providedIn: 'root' })
export class CreatorPostsApi extends PlatformApi {
  getPosts(communityId: string, query: CreatorPostsQuery): Observable<CreatorPostsAnswer> {
    return this.get<CreatorPostsAnswer>(posts(communityId), {
      params: queryParams({ search: query.search, status: query.status, page: query.page, pageSize: query.pageSize }),
    });
  }

  getPost(communityId: string, postId: string): Observable<CreatorPostAnswer> {
    return this.get<CreatorPostAnswer>(post(communityId, postId));
  }

  createPost(communityId: string, body: CreatorPostBody): Observable<CreatorPostAnswer> {
    return this.post<CreatorPostAnswer>(posts(communityId), body);
  }

  updatePost(communityId: string, postId: string, body: CreatorPostBody): Observable<CreatorPostAnswer> {
    return this.put<CreatorPostAnswer>(post(communityId, postId), body);
  }

  deletePost(communityId: string, postId: string): Observable<ResultEnvelope> {
    return this.remove<ResultEnvelope>(post(communityId, postId));
  }

  /** The administration pages' one image upload: editor images, post covers, course thumbnails. */
  uploadContentImage(communityId: string, file: Blob): Observable<ContentImageAnswer> {
    return this.upload<ContentImageAnswer>(`${posts(communityId)}/upload-image`, file);
  }

  getEmailBroadcastStatus(communityId: string): Observable<EmailBroadcastStatus> {
    return this.get<EmailBroadcastStatus>(`/community/${pathSegment(communityId)}/email-broadcast-status`);
  }

  getPostUploadUrl(communityId: string, postId: string): Observable<PostUploadUrlAnswer> {
    return this.post<PostUploadUrlAnswer>(`${post(communityId, postId)}/upload-url`);
  }

  markPostUploadComplete(communityId: string, postId: string): Observable<ResultEnvelope> {
    return this.post<ResultEnvelope>(`${post(communityId, postId)}/upload-complete`);
  }

  resetPostVideoStatus(communityId: string, postId: string): Observable<ResultEnvelope> {
    return this.post<ResultEnvelope>(`${post(communityId, postId)}/reset-video`);
  }
}

function posts(communityId: string): string {
  return `/community/${pathSegment(communityId)}/posts`;
}

function post(communityId: string, postId: string): string {
  return `${posts(communityId)}/${pathSegment(postId)}`;
}
