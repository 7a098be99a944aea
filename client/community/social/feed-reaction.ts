import { WritableSignal } from '@angular/core';
import { ReactionsInFlight, reacted, reactFailed, ReactionState, unreacted, unreactFailed } from './optimistic-reaction';
import { ReactionCount } from './reactions';

/** A card of a feed list: a post summary or anything shaped like one. */
export interface FeedReactable {
  id: string;
  reactions?: ReactionCount[] | null;
  myReaction?: string | null;
  likeCount?: number | null;
}

function stateOf(item: FeedReactable): ReactionState {
  return { reactions: item.reactions ?? [], myReaction: item.myReaction ?? null, likeCount: item.likeCount ?? 0 };
}

function withState<T extends FeedReactable>(item: T, state: ReactionState): T {
  return { ...item, reactions: [...state.reactions], myReaction: state.myReaction, likeCount: state.likeCount };
}

/**
 * The feed rule of a reaction toggle on one card of a list: `key` reacts, null takes the current
 * reaction back. The card changes at once; the server's reactions replace it on success and the
 * change is undone on failure. The list is read again after the answer, so cards added or removed
 * meanwhile are left as they are; input on a card whose toggle is running is ignored.
 */
export async function toggleFeedReaction<T extends FeedReactable>(
  list: WritableSignal<T[]>,
  inFlight: ReactionsInFlight,
  itemId: string,
  key: string | null,
  send: (key: string) => Promise<{ reactions?: ReactionCount[] | null; myReaction?: string | null } | null>,
): Promise<void> {
  const before = list().find((item) => item.id === itemId);
  if (!before) return;
  const previous = before.myReaction ?? null;
  const sent = key ?? previous;
  if (!sent || !inFlight.start(itemId)) return;
  const shown = key === null ? unreacted(stateOf(before)) : reacted(stateOf(before), key);
  const update = (change: (item: T) => T) => list.update((items) => items.map((item) => (item.id === itemId ? change(item) : item)));
  update((item) => withState(item, shown));
  let answer: Awaited<ReturnType<typeof send>> = null;
  try {
    answer = await send(sent);
  } finally {
    inFlight.finish(itemId);
  }
  if (answer) {
    update((item) => ({ ...item, reactions: answer.reactions ?? [], myReaction: answer.myReaction ?? null }));
  } else if (key === null) {
    update((item) => withState(item, unreactFailed(stateOf(item), previous!)));
  } else {
    update((item) => withState(item, reactFailed(stateOf(item), key, previous)));
  }
}
