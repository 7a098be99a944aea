import { ChatMessage, ChatReaction, isOptimisticId } from './chat-message';

/** Messages still on their way stay after the stored ones, in the order they were written. */
function splitPending(list: readonly ChatMessage[]): { stored: ChatMessage[]; pending: ChatMessage[] } {
  const stored: ChatMessage[] = [];
  const pending: ChatMessage[] = [];
  for (const message of list) (isOptimisticId(message.id) ? pending : stored).push(message);
  return { stored, pending };
}

function byCreation(a: ChatMessage, b: ChatMessage): number {
  return a.createdAt < b.createdAt ? -1 : a.createdAt > b.createdAt ? 1 : 0;
}

/** Puts a stored message at its place by creation time (a late arrival may be older than the last shown). */
export function insertStored(list: readonly ChatMessage[], message: ChatMessage): ChatMessage[] {
  const { stored, pending } = splitPending(list);
  let index = stored.length;
  while (index > 0 && byCreation(stored[index - 1]!, message) > 0) index--;
  stored.splice(index, 0, message);
  return [...stored, ...pending];
}

export interface LiveOutcome {
  list: ChatMessage[];
  /** The message was not shown before and now is. */
  added: boolean;
}

/**
 * A message delivered live for the open room. A shown one takes the new fields (a deletion keeps
 * the row, drawn as deleted). One not shown is added unless it is deleted or an edit (an edit of
 * a message outside the loaded pages must not appear as new). Only the user's own arrival
 * replaces one of their messages still on its way: the one with the same text, else the oldest.
 */
export function applyLiveMessage(list: readonly ChatMessage[], message: ChatMessage, myUserId: string | null, pendingIds: ReadonlySet<string>): LiveOutcome {
  const index = list.findIndex((shown) => shown.id === message.id);
  if (index >= 0) {
    const next = [...list];
    next[index] = { ...list[index]!, ...message };
    return { list: next, added: false };
  }
  if (message.isDeleted || message.editedAt) return { list: [...list], added: false };
  let rest: readonly ChatMessage[] = list;
  if (myUserId && message.author.userId === myUserId) {
    const waiting = list.filter((shown) => pendingIds.has(shown.id));
    const mine = waiting.find((shown) => shown.content === message.content) ?? waiting[0];
    if (mine) rest = list.filter((shown) => shown.id !== mine.id);
  }
  return { list: insertStored(rest, message), added: true };
}

export interface PageOutcome {
  list: ChatMessage[];
  /** The page did not reach the newest message shown: what was shown is dropped for the page. */
  replaced: boolean;
  added: number;
}

/**
 * The newest page fetched again (after a reconnection, while polling, back from the background).
 * When it no longer holds the newest stored message shown, more came meanwhile than a page holds:
 * the page replaces the list, so that no gap is shown as if nothing were missing. Otherwise each
 * record is applied as the server has it, and records newer than the oldest shown one that are
 * missing are put in their place (edited and deleted ones too: they were missed, not announced).
 */
export function applyNewestPage(list: readonly ChatMessage[], page: readonly ChatMessage[]): PageOutcome {
  const { stored, pending } = splitPending(list);
  const newest = stored[stored.length - 1];
  if (newest && page.length > 0 && !page.some((message) => message.id === newest.id)) {
    return { list: [...page, ...pending], replaced: true, added: page.length };
  }
  const oldest = stored[0];
  let next: ChatMessage[] = [...list];
  let added = 0;
  for (const message of page) {
    const index = next.findIndex((shown) => shown.id === message.id);
    if (index >= 0) {
      next[index] = { ...next[index]!, ...message };
    } else if (!oldest || message.createdAt >= oldest.createdAt) {
      next = insertStored(next, message);
      added++;
    }
  }
  return { list: next, replaced: false, added };
}

/** An older page goes before the list; records already shown are not doubled. */
export function prependPage(list: readonly ChatMessage[], page: readonly ChatMessage[]): ChatMessage[] {
  const shown = new Set(list.map((message) => message.id));
  return [...page.filter((message) => !shown.has(message.id)), ...list];
}

/** The user's reaction with an emoji goes if it was there, else comes; counts follow the users. */
export function toggleReactionLocally(reactions: readonly ChatReaction[], emoji: string, userId: string): ChatReaction[] {
  const entry = reactions.find((reaction) => reaction.emoji === emoji);
  if (!entry) return [...reactions, { emoji, count: 1, userIds: [userId] }];
  const had = entry.userIds.includes(userId);
  const userIds = had ? entry.userIds.filter((id) => id !== userId) : [...entry.userIds, userId];
  if (userIds.length === 0) return reactions.filter((reaction) => reaction !== entry);
  return reactions.map((reaction) => (reaction === entry ? { ...reaction, userIds, count: userIds.length } : reaction));
}

export const NEW_BLOCK_AFTER_SECONDS = 300;

/** A message gets its author's header when it starts the list, answers, changes author or follows a pause. */
export function startsBlock(previous: ChatMessage | undefined, message: ChatMessage): boolean {
  if (!previous || message.replyToMessageId) return true;
  if (previous.author.userId !== message.author.userId) return true;
  // A bot's message speaks in the name of the member who made its key, yet stands apart from theirs.
  if (Boolean(previous.isBot) !== Boolean(message.isBot)) return true;
  return Date.parse(message.createdAt) - Date.parse(previous.createdAt) > NEW_BLOCK_AFTER_SECONDS * 1000;
}

/** The message before which "NEW" stands: the first one written after the last read time, by someone else's hand or not. */
export function firstUnreadId(list: readonly ChatMessage[], lastReadAt: string | null): string | null {
  if (!lastReadAt) return null;
  const read = Date.parse(lastReadAt);
  const first = list.find((message) => !isOptimisticId(message.id) && Date.parse(message.createdAt) > read);
  return first?.id ?? null;
}
