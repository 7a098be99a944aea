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

/** What a room's form sends; empty description, emoji and group are left out. */
export interface ChatRoomBody {
  name: string;
  description?: string;
  emoji?: string;
  groupId?: string;
  isActive: boolean;
  isAdminOnly: boolean;
  isFree: boolean;
  planIds: string[];
}

/** One room's place in a reorder; ungrouped rooms carry no `groupId`. */
export interface ChatRoomPlacement {
  id: string;
  groupId?: string;
  sortOrder: number;
}

export interface AdminChatRoomsAnswer extends ResultEnvelope {
  rooms?: AdminChatRoom[] | null;
  groups?: AdminChatRoomGroup[] | null;
}

/** The administered community's chat rooms and room groups. */
@Injectable({ providedIn: 'root' })
export class ChatRoomAdminApi extends PlatformApi {
  getChatRooms(communityId: string): Observable<AdminChatRoomsAnswer> {
    return this.get<AdminChatRoomsAnswer>(rooms(communityId));
  }

  createChatRoom(communityId: string, body: ChatRoomBody): Observable<ResultEnvelope> {
    return this.post<ResultEnvelope>(rooms(communityId), body);
  }

  updateChatRoom(communityId: string, roomId: string, body: ChatRoomBody): Observable<ResultEnvelope> {
    return this.put<ResultEnvelope>(`${rooms(communityId)}/${pathSegment(roomId)}`, body);
  }

  deleteChatRoom(communityId: string, roomId: string): Observable<ResultEnvelope> {
    return this.remove<ResultEnvelope>(`${rooms(communityId)}/${pathSegment(roomId)}`);
  }

  reorderChatRooms(communityId: string, items: ChatRoomPlacement[]): Observable<AdminChatRoomsAnswer> {
    return this.put<AdminChatRoomsAnswer>(`${rooms(communityId)}/reorder`, { items });
  }

  createChatRoomGroup(communityId: string, body: { name: string }): Observable<ResultEnvelope> {
    return this.post<ResultEnvelope>(`${rooms(communityId)}/groups`, body);
  }

  updateChatRoomGroup(communityId: string, groupId: string, body: { name: string; isActive: boolean }): Observable<ResultEnvelope> {
    return this.put<ResultEnvelope>(`${rooms(communityId)}/groups/${pathSegment(groupId)}`, body);
  }

  deleteChatRoomGroup(communityId: string, groupId: string): Observable<ResultEnvelope> {
    return this.remove<ResultEnvelope>(`${rooms(communityId)}/groups/${pathSegment(groupId)}`);
  }

  reorderChatRoomGroups(communityId: string, groupIds: string[]): Observable<AdminChatRoomsAnswer> {
    return this.put<AdminChatRoomsAnswer>(`${rooms(communityId)}/groups/reorder`, { groupIds });
  }
}

function rooms(communityId: string): string {
  return `/community/${pathSegment(communityId)}/chatrooms`;
}
