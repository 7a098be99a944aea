import { signal } from '@angular/core';
import { toggleFeedReaction } from './feed-reaction';
import { ReactionsInFlight } from './optimistic-reaction';
import { PostSummary } from './post-records';

const post = (id: string, reactions: [string, number][], myReaction: string | null, likeCount: number): PostSummary => ({
  id,
  title: id,
  reactions: reactions.map(([emoji, count]) => ({ emoji, count })),
  myReaction,
  likeCount,
});

function deferred<T>() {
  let resolve!: (value: T) => void;
  const promise = new Promise<T>((done) => (resolve = done));
  return { promise, resolve };
}

describe('feed reactions', () => {
  it('show the reaction at once and take the server state on success', async () => {
    const list = signal([post('a', [['ThumbsUp', 2]], null, 2), post('b', [], null, 0)]);
    const answer = deferred<{ reactions: { emoji: string; count: number }[]; myReaction: string } | null>();
    const done = toggleFeedReaction(list, new ReactionsInFlight(), 'a', 'Heart', () => answer.promise);
    expect(list()[0]).toMatchObject({ myReaction: 'Heart', likeCount: 3, reactions: [{ emoji: 'ThumbsUp', count: 2 }, { emoji: 'Heart', count: 1 }] });
    answer.resolve({ reactions: [{ emoji: 'Heart', count: 5 }], myReaction: 'Heart' });
    await done;
    expect(list()[0]).toMatchObject({ myReaction: 'Heart', reactions: [{ emoji: 'Heart', count: 5 }] });
    expect(list()[1]).toEqual(post('b', [], null, 0));
  });

  it.each([
    ['a first reaction', post('a', [['ThumbsUp', 2]], null, 2), 'Heart'],
    ['a changed reaction', post('a', [['Heart', 1]], 'Heart', 1), 'Wow'],
    ['a reaction taken back', post('a', [['Sad', 1]], 'Sad', 1), null],
  ] as const)('put %s back exactly when refused', async (_label, before, key) => {
    const list = signal([before]);
    let sent = '';
    await toggleFeedReaction(list, new ReactionsInFlight(), 'a', key, async (emoji) => {
      sent = emoji;
      return null;
    });
    expect(sent).toBe(key ?? before.myReaction);
    expect(list()[0]).toEqual({ ...before, reactions: before.reactions });
  });

  it('ignores input on a card whose toggle is running, and cards that left the list', async () => {
    const list = signal([post('a', [], null, 0)]);
    const inFlight = new ReactionsInFlight();
    const answer = deferred<null>();
    const send = vi.fn(() => answer.promise);
    const first = toggleFeedReaction(list, inFlight, 'a', 'Heart', send);
    await toggleFeedReaction(list, inFlight, 'a', 'Wow', send);
    expect(send).toHaveBeenCalledTimes(1);
    list.set([]);
    answer.resolve(null);
    await first;
    expect(list()).toEqual([]);
    await toggleFeedReaction(list, inFlight, 'gone', 'Heart', send);
    expect(send).toHaveBeenCalledTimes(1);
  });
});
