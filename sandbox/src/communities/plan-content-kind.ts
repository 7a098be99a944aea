import { postContentType } from '../shop/sold-content-kind.js';
import { ContentKind } from './content-kind.js';

/**
 * A kind of item a billing plan can open: the relation's content type, the list names it is read
 * and written under, and where its items are kept. `items` gives id, name and is_free of the
 * community's items (bound: community id, then a JSON list of ids).
 */
export interface PlanContentKind {
  contentType: string;
  /** list of items in the plan's content */
  listName: 'posts' | 'courses' | 'fileFolders' | 'chatRooms' | 'events';
  /** list of ids when the plan's content is written */
  idsName: 'postIds' | 'courseIds' | 'fileFolderIds' | 'chatRoomIds' | 'eventIds';
  /** which field carries the item's name where it is listed */
  nameField: 'title' | 'name';
  items: string;
}

const among = 'community_id = ? AND id IN (SELECT value FROM json_each(?))';

export const chatRoomContentType = 'chat-room';

export const planContentKinds: readonly PlanContentKind[] = [
  { contentType: postContentType, listName: 'posts', idsName: 'postIds', nameField: 'title', items: `SELECT id, title AS name, is_free FROM posts WHERE ${among}` },
  { contentType: 'course', listName: 'courses', idsName: 'courseIds', nameField: 'title', items: `SELECT id, title AS name, is_free FROM courses WHERE ${among}` },
  {
    contentType: ContentKind.FileFolder,
    listName: 'fileFolders',
    idsName: 'fileFolderIds',
    nameField: 'name',
    items: `SELECT id, title AS name, is_free FROM community_content WHERE kind = '${ContentKind.FileFolder}' AND ${among}`,
  },
  {
    contentType: chatRoomContentType,
    listName: 'chatRooms',
    idsName: 'chatRoomIds',
    nameField: 'name',
    // A room open to every member is what a free item is elsewhere.
    items: `SELECT id, name, is_free FROM chat_rooms WHERE ${among}`,
  },
  { contentType: 'event', listName: 'events', idsName: 'eventIds', nameField: 'title', items: `SELECT id, title AS name, is_free FROM community_events WHERE ${among}` },
];

export function planContentKind(contentType: string): PlanContentKind | undefined {
  return planContentKinds.find((kind) => kind.contentType === contentType);
}
