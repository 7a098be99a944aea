import { ResultEnvelope } from '../../core/records/result-envelope';

/** A member's e-mail switches for one community. */
export interface EmailPreferences {
  postEmailsEnabled: boolean;
  eventEmailsEnabled: boolean;
}

/** Read from the answer itself; `success` is not always present. */
export interface EmailPreferencesAnswer extends Partial<EmailPreferences> {
  success?: boolean;
  message?: string;
}

export interface ReferralLinkAnswer extends ResultEnvelope {
  referralLink?: string;
  referralCode?: string;
}

export interface AffiliateStats {
  referralCount: number;
  conversionCount: number;
  availableEarnings: number;
  totalEarnings: number;
}

export interface AffiliateStatsAnswer extends ResultEnvelope {
  stats?: AffiliateStats;
}

export interface Commission {
  earnedAt?: string | null;
  referredMemberName: string;
  paymentAmount: number;
  commissionPercent: number;
  commissionAmount: number;
  /** "pending", "available", "approved", "paid", "rejected", "voided" in any case; others may come. */
  status: string;
}

export interface CommissionsAnswer extends ResultEnvelope {
  commissions?: Commission[];
}

export interface PayoutRequest {
  amount: number;
}

/** A pick entry's action: 0 Open, 1 Add, 2 Trim, 3 Close. */
export type PickAction = 0 | 1 | 2 | 3;

export interface PickEntry {
  action: PickAction;
  price: number;
  positionSizePercent: number;
  notes?: string | null;
  stopLossPrice?: number | null;
  createdAt: string;
}

export interface OpenPosition {
  ticker: string;
  isShort: boolean;
  assetType: number;
  avgEntryPrice: number;
  totalPositionSizePercent: number;
  stopLossPrice?: number | null;
  lastUpdated: string;
  entries: PickEntry[];
}

export interface ClosedPosition {
  ticker: string;
  isShort: boolean;
  assetType: number;
  priceChangePercent: number;
  avgEntryPrice: number;
  avgExitPrice: number;
  exitSizePercent: number;
  dateClosed: string;
  entries: PickEntry[];
}

export interface ClosedYear {
  year: number;
  positions: ClosedPosition[];
}

export interface PickListView {
  name: string;
  description?: string | null;
  showStopLoss: boolean;
  openPositions: OpenPosition[];
  closedPositionsByYear: ClosedYear[];
}

export interface PickListViewAnswer extends ResultEnvelope {
  list?: PickListView | null;
}

export interface PickPrice {
  lastPrice: number;
}

export interface WatchPrice {
  lastPrice: number;
  changePercent: number;
}

export interface PickPricesAnswer extends ResultEnvelope {
  prices?: Record<string, PickPrice>;
}

export interface WatchPricesAnswer extends ResultEnvelope {
  prices?: Record<string, WatchPrice>;
}

export interface WatchListItem {
  id: string;
  ticker: string;
  assetType: number;
  notes?: string | null;
  /** Written by the server ("3 days ago"), shown as it stands. */
  daysAgoLabel: string;
}

export interface WatchListAnswer extends ResultEnvelope {
  items?: WatchListItem[];
}

export interface WatchListItemAnswer extends ResultEnvelope {
  item?: WatchListItem;
}

export interface NewWatchListItem {
  ticker: string;
  assetType: number;
  notes?: string;
}

/** The creator's pick lists for the member sidebar; its shape is the server's own. */
export interface StockPickSidebarAnswer extends ResultEnvelope {
  [field: string]: unknown;
}
