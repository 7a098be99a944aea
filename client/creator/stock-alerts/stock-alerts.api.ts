import { Injectable } from '@angular/core';
import { Observable } from 'rxjs';
import { pathSegment, PlatformApi } from '../../core/api/platform-api';
import { ResultEnvelope } from '../../core/records/result-envelope';
import { PickBody, PickListBody, PickListDetailAnswer, PickListsAnswer } from './stock-alert-records';

const lists = (communityId: string) => `/community/${pathSegment(communityId)}/stock-picks`;

/** The administered community's pick lists and their trade entries. */
@Injectable({ providedIn: 'root' })
export class StockAlertsApi extends PlatformApi {
  getStockPickLists(communityId: string): Observable<PickListsAnswer> {
    return this.get<PickListsAnswer>(lists(communityId));
  }

  createStockPickList(communityId: string, body: PickListBody): Observable<ResultEnvelope> {
    return this.post<ResultEnvelope>(lists(communityId), body);
  }

  updateStockPickList(communityId: string, listId: string, body: PickListBody): Observable<ResultEnvelope> {
    return this.put<ResultEnvelope>(`${lists(communityId)}/${pathSegment(listId)}`, body);
  }

  deleteStockPickList(communityId: string, listId: string): Observable<ResultEnvelope> {
    return this.remove<ResultEnvelope>(`${lists(communityId)}/${pathSegment(listId)}`);
  }

  reorderStockPickLists(communityId: string, listIds: string[]): Observable<ResultEnvelope> {
    return this.put<ResultEnvelope>(`${lists(communityId)}/reorder`, { listIds });
  }

  getStockPickListDetail(communityId: string, listId: string): Observable<PickListDetailAnswer> {
    return this.get<PickListDetailAnswer>(`${lists(communityId)}/${pathSegment(listId)}`);
  }

  createStockPick(communityId: string, listId: string, body: PickBody): Observable<ResultEnvelope> {
    return this.post<ResultEnvelope>(`${lists(communityId)}/${pathSegment(listId)}/picks`, body);
  }

  updateStockPick(communityId: string, pickId: string, body: PickBody): Observable<ResultEnvelope> {
    return this.put<ResultEnvelope>(`${lists(communityId)}/picks/${pathSegment(pickId)}`, body);
  }

  deleteStockPick(communityId: string, pickId: string): Observable<ResultEnvelope> {
    return this.remove<ResultEnvelope>(`${lists(communityId)}/picks/${pathSegment(pickId)}`);
  }
}
