import { Injectable } from '@angular/core';
import { Observable } from 'rxjs';
import { pathSegment, PlatformApi } from '../../core/api/platform-api';
import { ResultEnvelope } from '../../core/records/result-envelope';
import { LinkTree, LinkTreeAnswer, PublicLinkTreeAnswer } from './linktree-records';

/** A community's link page: the creator's editor and the page anyone can open. */
@Injectable({ providedIn: 'root' })
export class LinkTreeApi extends PlatformApi {
  getLinkTree(communityId: string): Observable<LinkTreeAnswer> {
    return this.get<LinkTreeAnswer>(`/community/${pathSegment(communityId)}/linktree`);
  }

  updateLinkTree(communityId: string, body: LinkTree): Observable<ResultEnvelope> {
    return this.put<ResultEnvelope>(`/community/${pathSegment(communityId)}/linktree`, body);
  }

  getPublicLinkTree(slug: string): Observable<PublicLinkTreeAnswer> {
    return this.get<PublicLinkTreeAnswer>(`/linktree/${pathSegment(slug)}`, { skipAuth: true });
  }
}
