import { WritableSignal } from '@angular/core';
import { addReaction, ReactionCount, removeReaction } from './reactions';

/** What a feed card shows of an item's reactions. */
export interface ReactionState {
  reactions: readonly ReactionCount[];
  myReaction: string | null;
  likeCount: number;
}

/** Shown at once when the user reacts with `key`; `likeCount` rises only for a first reaction. */
export function reacted(state: ReactionState, key: string): ReactionState {
  const previous = state.myReaction;
  return {
    myReaction: key,
    reactions: addReaction(state.reactions, key, previous),
    likeCount: previous ? state.likeCount : state.likeCount + 1,
  };
}

/** Undoes `reacted` after the server refused: `previous` was the reaction before. */
export function reactFailed(state: ReactionState, key: string, previous: string | null): ReactionState {
  return {
    myReaction: previous,
    reactions: previous ? addReaction(state.reactions, previous, key) : removeReaction(state.reactions, key),
    likeCount: previous ? state.likeCount : Math.max(0, state.likeCount - 1),
  };
}

/** Shown at once when the user takes back their reaction. */
export function unreacted(state: ReactionState): ReactionState {
  if (!state.myReaction) return state;
  return { myReaction: null, reactions: removeReaction(state.reactions, state.myReaction), likeCount: Math.max(0, state.likeCount - 1) };
}

/** Undoes `unreacted` after the server refused. */
export function unreactFailed(state: ReactionState, previous: string): ReactionState {
  return { myReaction: previous, reactions: addReaction(state.reactions, previous), likeCount: state.likeCount + 1 };
}

/**
 * The items whose reaction toggle is on its way to the server. While one is, further input on
 * that item is ignored: two answers crossing could otherwise leave counts that no click made.
 */
export class ReactionsInFlight {
  private readonly ids = new Set<string>();

  /** True when the toggle may start (and is now recorded as running). */
  start(id: string): boolean {
    if (this.ids.has(id)) return false;
    this.ids.add(id);
    return true;
  }

  finish(id: string): void {
    this.ids.delete(id);
  }

  has(id: string): boolean {
    return this.ids.has(id);
  }
}

/** An item a page shows one of: a post or a status post. */
export interface ReactableItem {
  id: string;
  reactions?: ReactionCount[] | null;
  myReaction?: string | null;
}

/** What the page shows at once: `key` replaces the current reaction, or null takes it back. */
export function pageReactionShown<T extends ReactableItem>(item: T, key: string | null): T {
  const current = item.myReaction ?? null;
  if (key === null) return current ? { ...item, myReaction: null, reactions: removeReaction(item.reactions, current) } : item;
  return { ...item, myReaction: key, reactions: addReaction(item.reactions, key, current) };
}

/**
 * The page rule of a reaction toggle: show the change at once, send it (the current key when
 * taking back), take the server's state on success, put the previous state back on failure.
 * `item` is read and written through the page's signal so a page that moved on is left alone.
 */
export async function togglePageReaction<T extends ReactableItem>(
  item: WritableSignal<T | null>,
  inFlight: ReactionsInFlight,
  key: string | null,
  send: (shown: T, key: string) => Promise<T | null>,
): Promise<void> {
  const before = item();
  const sent = key ?? before?.myReaction ?? null;
  if (!before || !sent || !inFlight.start(before.id)) return;
  item.set(pageReactionShown(before, key));
  let confirmed: T | null = null;
  try {
    confirmed = await send(before, sent);
  } finally {
    inFlight.finish(before.id);
  }
  const current = item();
  if (current?.id !== before.id) return;
  item.set(confirmed ?? { ...current, reactions: before.reactions, myReaction: before.myReaction });
}
