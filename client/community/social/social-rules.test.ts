import { reactFailed, reacted, ReactionState, ReactionsInFlight, unreacted, unreactFailed } from './optimistic-reaction';
import { addReaction, reactionKind, removeReaction, totalReactions } from './reactions';
import { commentDate, feedDate, postDate } from './social-dates';

const state = (reactions: [string, number][], myReaction: string | null, likeCount: number): ReactionState => ({
  reactions: reactions.map(([emoji, count]) => ({ emoji, count })),
  myReaction,
  likeCount,
});

describe('reaction arithmetic', () => {
  it.each([
    ['adding a new key appends it', [['ThumbsUp', 2]], 'Heart', null, [['ThumbsUp', 2], ['Heart', 1]]],
    ['adding a present key raises it', [['Heart', 1]], 'Heart', null, [['Heart', 2]]],
    ['replacing the only Heart with Wow drops the Heart', [['Heart', 1]], 'Wow', 'Heart', [['Wow', 1]]],
    ['replacing lowers the old key', [['Heart', 3], ['Wow', 1]], 'Wow', 'Heart', [['Heart', 2], ['Wow', 2]]],
  ] as const)('%s', (_label, before, key, replacing, after) => {
    const list = before.map(([emoji, count]) => ({ emoji, count }));
    expect(addReaction(list, key, replacing)).toEqual(after.map(([emoji, count]) => ({ emoji, count })));
    expect(list).toEqual(before.map(([emoji, count]) => ({ emoji, count })));
  });

  it('removing drops a key at 0 and leaves absent keys alone', () => {
    expect(removeReaction([{ emoji: 'Heart', count: 1 }, { emoji: 'Sad', count: 2 }], 'Heart')).toEqual([{ emoji: 'Sad', count: 2 }]);
    expect(removeReaction([{ emoji: 'Sad', count: 2 }], 'Heart')).toEqual([{ emoji: 'Sad', count: 2 }]);
    expect(totalReactions([{ emoji: 'Sad', count: 2 }, { emoji: 'Wow', count: 3 }])).toBe(5);
  });

  it('shows an unknown key as a like', () => {
    expect(reactionKind('Party')).toEqual({ key: 'ThumbsUp', icon: '👍', label: 'Like' });
    expect(reactionKind('Wow').icon).toBe('😮');
  });
});

describe('optimistic reactions', () => {
  it.each([
    ['a first reaction', state([['ThumbsUp', 2]], null, 2), 'Heart', state([['ThumbsUp', 2], ['Heart', 1]], 'Heart', 3)],
    ['changing Heart to Wow keeps likeCount', state([['Heart', 1]], 'Heart', 1), 'Wow', state([['Wow', 1]], 'Wow', 1)],
  ] as const)('%s', (_label, before, key, after) => {
    const shown = reacted(before, key);
    expect(shown).toEqual(after);
    // A refusal puts back exactly what was there.
    expect(reactFailed(shown, key, before.myReaction)).toEqual(before);
  });

  it('unreacting at likeCount 0 keeps it at 0, and a refusal restores the reaction', () => {
    const before = state([['Sad', 1]], 'Sad', 0);
    const shown = unreacted(before);
    expect(shown).toEqual(state([], null, 0));
    expect(unreactFailed(shown, 'Sad')).toEqual(state([['Sad', 1]], 'Sad', 1));
    expect(unreacted(state([], null, 4))).toEqual(state([], null, 4));
  });

  it('lets one toggle per item run at a time', () => {
    const inFlight = new ReactionsInFlight();
    expect(inFlight.start('p1')).toBe(true);
    expect(inFlight.start('p1')).toBe(false);
    expect(inFlight.start('p2')).toBe(true);
    inFlight.finish('p1');
    expect(inFlight.start('p1')).toBe(true);
  });
});

describe('social dates', () => {
  // Local times, so that the rules are checked around the local midnight wherever the tests run.
  const now = new Date(2026, 2, 31, 0, 30);
  const at = (year: number, month: number, day: number, hour = 12) => new Date(year, month, day, hour).toISOString();

  it.each([
    ['a minute before midnight', at(2026, 2, 30, 23.98), 'Yesterday', 'Yesterday'],
    ['just after midnight', at(2026, 2, 31, 0.1), 'Today', 'Today'],
    ['in the future', at(2026, 3, 2), 'Just now', 'Today'],
    ['six days ago', at(2026, 2, 25), '6d ago', '6d ago'],
    ['seven days ago', at(2026, 2, 24), 'Mar 24, 2026', '1w ago'],
    ['29 days ago', at(2026, 2, 2), 'Mar 2, 2026', '4w ago'],
    ['30 days ago', at(2026, 2, 1), 'Mar 1, 2026', 'Mar 1'],
    ['last year', at(2025, 11, 24), 'Dec 24, 2025', 'Dec 24, 2025'],
  ])('%s: comment "%s", feed "%s"', (_label, value, comment, feed) => {
    expect(commentDate(value, now)).toBe(comment);
    expect(feedDate(value, now)).toBe(feed);
  });

  it('gives empty text for no date', () => {
    expect([postDate(''), commentDate(null), feedDate(undefined)]).toEqual(['', '', '']);
  });
});
