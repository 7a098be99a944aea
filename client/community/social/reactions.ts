/** One reaction key with how many gave it; lists never hold a count of 0. */
export interface ReactionCount {
  emoji: string;
  count: number;
}

export interface ReactionKind {
  key: string;
  icon: string;
  label: string;
}

/** The six reactions, in display order. */
export const REACTION_KINDS: readonly ReactionKind[] = [
  { key: 'ThumbsUp', icon: '👍', label: 'Like' },
  { key: 'Heart', icon: '❤️', label: 'Love' },
  { key: 'Laugh', icon: '😂', label: 'Laugh' },
  { key: 'Wow', icon: '😮', label: 'Wow' },
  { key: 'Sad', icon: '😢', label: 'Sad' },
  { key: 'Angry', icon: '😡', label: 'Angry' },
];

export const DEFAULT_REACTION = 'ThumbsUp';

/** The kind of a key; an unknown key shows as a like. */
export function reactionKind(key: string | null | undefined): ReactionKind {
  return REACTION_KINDS.find((kind) => kind.key === key) ?? REACTION_KINDS[0]!;
}

export function totalReactions(reactions: readonly ReactionCount[] | null | undefined): number {
  return (reactions ?? []).reduce((sum, entry) => sum + entry.count, 0);
}

function lower(list: ReactionCount[], key: string): ReactionCount[] {
  return list.flatMap((entry) => (entry.emoji !== key ? [entry] : entry.count > 1 ? [{ ...entry, count: entry.count - 1 }] : []));
}

/** Adds `key`, taking back `replacing` first when given. */
export function addReaction(reactions: readonly ReactionCount[] | null | undefined, key: string, replacing?: string | null): ReactionCount[] {
  let list = [...(reactions ?? [])];
  if (replacing) list = lower(list, replacing);
  const index = list.findIndex((entry) => entry.emoji === key);
  if (index < 0) return [...list, { emoji: key, count: 1 }];
  list[index] = { ...list[index]!, count: list[index]!.count + 1 };
  return list;
}

export function removeReaction(reactions: readonly ReactionCount[] | null | undefined, key: string): ReactionCount[] {
  return lower([...(reactions ?? [])], key);
}
