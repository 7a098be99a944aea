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
