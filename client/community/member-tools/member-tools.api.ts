import { Injectable } from '@angular/core';
import { Observable } from 'rxjs';
import { pathSegment, PlatformApi } from '../../core/api/platform-api';
import { ResultEnvelope } from '../../core/records/result-envelope';
import {
  AffiliateStatsAnswer,
  CommissionsAnswer,
  EmailPreferences,
  EmailPreferencesAnswer,
  NewWatchListItem,
  PickListViewAnswer,
  PickPricesAnswer,
  ReferralLinkAnswer,
  StockPickSidebarAnswer,
  WatchListAnswer,
  WatchListItemAnswer,
  WatchPricesAnswer,
} from './member-tools-records';

/** A member's e-mail preferences, referral program and the creator's pick lists (with their watch lists). */
@Injectable({ providedIn: 'root' })
export class MemberToolsApi extends PlatformApi {
  getEmailPreferences(communityId: string): Observable<EmailPreferencesAnswer> {
    return this.get<EmailPreferencesAnswer>(`${communityPath(communityId)}/email-preferences`);
  }

  /** Both switches always travel together. */
  updateEmailPreferences(communityId: string, preferences: EmailPreferences): Observable<ResultEnvelope> {
    const body: EmailPreferences = { postEmailsEnabled: preferences.postEmailsEnabled, eventEmailsEnabled: preferences.eventEmailsEnabled };
    return this.put<ResultEnvelope>(`${communityPath(communityId)}/email-preferences`, body);
  }

  getMyReferralLink(communityId: string): Observable<ReferralLinkAnswer> {
    return this.get<ReferralLinkAnswer>(`${affiliatePath(communityId)}/my-link`);
  }

  getMyAffiliateStats(communityId: string): Observable<AffiliateStatsAnswer> {
    return this.get<AffiliateStatsAnswer>(`${affiliatePath(communityId)}/my-stats`);
  }

  getMyCommissions(communityId: string): Observable<CommissionsAnswer> {
    return this.get<CommissionsAnswer>(`${affiliatePath(communityId)}/my-commissions`);
  }

  requestAffiliatePayout(communityId: string, amount: number): Observable<ResultEnvelope> {
    return this.post<ResultEnvelope>(`${affiliatePath(communityId)}/request-payout`, { amount });
  }

  getStockPickSidebar(communityId: string): Observable<StockPickSidebarAnswer> {
    return this.get<StockPickSidebarAnswer>(`${communityPath(communityId)}/stock-picks/sidebar`);
  }

  getStockPickListView(communityId: string, listId: string): Observable<PickListViewAnswer> {
    return this.get<PickListViewAnswer>(`${listPath(communityId, listId)}/view`);
  }

  markStockPickListRead(communityId: string, listId: string): Observable<ResultEnvelope> {
    return this.post<ResultEnvelope>(`${listPath(communityId, listId)}/mark-read`, {});
  }

  getStockPickPrices(communityId: string, listId: string): Observable<PickPricesAnswer> {
    return this.get<PickPricesAnswer>(`${listPath(communityId, listId)}/prices`);
  }

  getWatchList(communityId: string, listId: string): Observable<WatchListAnswer> {
    return this.get<WatchListAnswer>(`${listPath(communityId, listId)}/watchlist`);
  }

  getWatchListPrices(communityId: string, listId: string): Observable<WatchPricesAnswer> {
    return this.get<WatchPricesAnswer>(`${listPath(communityId, listId)}/watchlist/prices`);
  }

  /** Tickers are stored trimmed and in upper case; empty notes are left out. */
  addWatchListItem(communityId: string, listId: string, item: NewWatchListItem): Observable<WatchListItemAnswer> {
    const body: NewWatchListItem = { ticker: item.ticker.trim().toUpperCase(), assetType: item.assetType };
    if (item.notes) body.notes = item.notes;
    return this.post<WatchListItemAnswer>(`${listPath(communityId, listId)}/watchlist`, body);
  }

  updateWatchListItem(communityId: string, listId: string, itemId: string, notes: string): Observable<WatchListItemAnswer> {
    return this.put<WatchListItemAnswer>(watchItemPath(communityId, listId, itemId), notes ? { notes } : {});
  }

  removeWatchListItem(communityId: string, listId: string, itemId: string): Observable<ResultEnvelope> {
    return this.remove<ResultEnvelope>(watchItemPath(communityId, listId, itemId));
  }
}

function communityPath(communityId: string): string {
  return `/community/${pathSegment(communityId)}`;
}

function affiliatePath(communityId: string): string {
  return `/affiliate/${pathSegment(communityId)}`;
}

function listPath(communityId: string, listId: string): string {
  return `${communityPath(communityId)}/stock-picks/${pathSegment(listId)}`;
}

function watchItemPath(communityId: string, listId: string, itemId: string): string {
  return `${listPath(communityId, listId)}/watchlist/${pathSegment(itemId)}`;
}
