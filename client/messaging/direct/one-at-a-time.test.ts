import { OneAtATime } from './one-at-a-time';

describe('one load at a time', () => {
  it('runs once more after the running one however often it was asked meanwhile', async () => {
    const finishers: (() => void)[] = [];
    let started = 0;
    const runner = new OneAtATime(() => {
      started++;
      return new Promise<void>((resolve) => finishers.push(resolve));
    });
    const first = runner.run();
    const waiting = [runner.run(), runner.run(), runner.run()];
    expect(started).toBe(1);
    finishers[0]!();
    await first;
    await Promise.resolve();
    expect(started).toBe(2);
    finishers[1]!();
    await Promise.all(waiting);
    expect(started).toBe(2);
  });
});
