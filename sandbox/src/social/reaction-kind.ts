/** The six reactions, in display order; the reaction lists of every item follow this order. */
export const reactionKinds = ['ThumbsUp', 'Heart', 'Laugh', 'Wow', 'Sad', 'Angry'] as const;
export type ReactionKind = (typeof reactionKinds)[number];

export const defaultReaction: ReactionKind = 'ThumbsUp';

export function isReactionKind(value: unknown): value is ReactionKind {
  return typeof value === 'string' && (reactionKinds as readonly string[]).includes(value);
}
