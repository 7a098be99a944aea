import { Injectable } from '@angular/core';
import { Observable } from 'rxjs';
import { pathSegment, PlatformApi } from '../../core/api/platform-api';
import { ResultEnvelope } from '../../core/records/result-envelope';

/** A chat room as its admins manage it, inactive ones included. */
export interface AdminChatRoom {
  id: string;
  name: string;
  description?: string | null;
  emoji?: string | null;
  groupId?: string | null;
  isActive: boolean;
  isAdminOnly: boolean;
  isFree: boolean;
  planIds?: string[] | null;
  sortOrder: number;
}

export interface AdminChatRoomGroup {
  id: string;
  name: string;
  isActive: boolean;
  sortOrder: number;
  rooms?: AdminChatRoom[] | null;
}

export interface AdminChatRoomsAnswer extends ResultEnvelope {
  rooms?: AdminChatRoom[] | null;
  groups?: AdminChatRoomGroup[] | null;
}

/** The administered community's chat rooms and room groups. */
@Injectable({ providedIn: 'root' })
export class ChatRoomAdminApi extends PlatformApi {
  getChatRooms(communityId: string): Observable<AdminChatRoomsAnswer> {
    return this.get<AdminChatRoomsAnswer>(`/community/${pathSegment(communityId)}/chatrooms`);
  }
}
