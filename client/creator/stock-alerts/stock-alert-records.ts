import { ResultEnvelope } from '../../core/records/result-envelope';
import { ClosedPosition, OpenPosition, PickEntry } from '../../community/member-tools/member-tools-records';

export interface PickList {
  id: string;
  name: string;
  description?: string;
  isFree?: boolean;
  planIds: string[];
  /** 0 draft, 1 published */
  status: number;
  notifyInApp: boolean;
  showStopLoss: boolean;
  notifyChatRoomIds: string[];
  openPositionCount: number;
  closedPositionCount: number;
}

export interface PickListsAnswer extends ResultEnvelope {
  lists?: PickList[];
}

export interface PickListBody {
  name: string;
  description?: string;
  isFree: boolean;
  planIds: string[];
  status: number;
  notifyInApp: boolean;
  showStopLoss: boolean;
  notifyChatRoomIds: string[];
}

/** An entry as the creator's detail gives it: with the pick's id for editing and deleting. */
export interface AdminPickEntry extends PickEntry {
  pickId: string;
}

export interface AdminOpenPosition extends Omit<OpenPosition, 'entries'> {
  entries: AdminPickEntry[];
}

export interface AdminClosedPosition extends Omit<ClosedPosition, 'entries'> {
  entries: AdminPickEntry[];
}

export interface PickListDetail {
  name: string;
  showStopLoss?: boolean;
  openPositions: AdminOpenPosition[];
  closedPositionsByYear: { year: number; positions: AdminClosedPosition[] }[];
}

export interface PickListDetailAnswer extends ResultEnvelope {
  list?: PickListDetail;
}

export interface PickBody {
  ticker: string;
  assetType: number;
  action: number;
  price: number;
  positionSizePercent: number;
  notes?: string;
  stopLossPrice?: number;
  isShort: boolean;
}
