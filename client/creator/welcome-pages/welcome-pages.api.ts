import { Injectable } from '@angular/core';
import { Observable } from 'rxjs';
import { pathSegment, PlatformApi } from '../../core/api/platform-api';
import { queryParams } from '../../core/api/query-params';
import { ResultEnvelope } from '../../core/records/result-envelope';
import { UploadUrlAnswer, WelcomePageAnswer, WelcomePagesAnswer } from './welcome-page-records';

const pages = (communityId: string) => `/community/${pathSegment(communityId)}/welcome-pages`;

/** The administered community's welcome pages, one per audience, and their videos. */
@Injectable({ providedIn: 'root' })
export class WelcomePagesApi extends PlatformApi {
  getWelcomePages(communityId: string): Observable<WelcomePagesAnswer> {
    return this.get<WelcomePagesAnswer>(pages(communityId));
  }

  /** The audience's page (made when it has none); no plan id for visitors who are not signed in. */
  getOrCreateWelcomePage(communityId: string, planId: string | null): Observable<WelcomePageAnswer> {
    return this.get<WelcomePageAnswer>(`${pages(communityId)}/edit`, { params: queryParams({ planId }) });
  }

  updateWelcomePage(communityId: string, welcomePageId: string, body: { content: string; isEnabled: boolean }): Observable<WelcomePageAnswer> {
    return this.put<WelcomePageAnswer>(`${pages(communityId)}/${pathSegment(welcomePageId)}`, body);
  }

  getWelcomePageUploadUrl(communityId: string, welcomePageId: string): Observable<UploadUrlAnswer> {
    return this.post<UploadUrlAnswer>(`${pages(communityId)}/${pathSegment(welcomePageId)}/upload-url`);
  }

  markWelcomePageUploadComplete(communityId: string, welcomePageId: string): Observable<ResultEnvelope> {
    return this.post<ResultEnvelope>(`${pages(communityId)}/${pathSegment(welcomePageId)}/upload-complete`);
  }

  resetWelcomePageVideo(communityId: string, welcomePageId: string): Observable<ResultEnvelope> {
    return this.post<ResultEnvelope>(`${pages(communityId)}/${pathSegment(welcomePageId)}/reset-video`);
  }
}
