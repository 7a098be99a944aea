/** What one status read found: keep waiting, the video reached an end state, or the read failed. */
export type PollResult = 'waiting' | 'finished' | 'failed';

export interface PollerPolicy {
  intervalMs: number;
  /** Consecutive failed reads after which polling gives up; null never gives up (it logs and goes on). */
  maxFailures: number | null;
}

export const POST_VIDEO_POLLING: PollerPolicy = { intervalMs: 5000, maxFailures: 3 };
export const LESSON_VIDEO_POLLING: PollerPolicy = { intervalMs: 5000, maxFailures: null };

/**
 * Asks for a video's status every few seconds until it is ready or failed. There is only ever
 * one timer: starting again stops the previous round, and a read that answers after a stop or
 * a restart is ignored.
 */
export class VideoStatusPoller {
  private timer: ReturnType<typeof setTimeout> | undefined;
  private round = 0;
  private failures = 0;

  constructor(private readonly policy: PollerPolicy) {}

  get running(): boolean {
    return this.timer !== undefined;
  }

  start(read: () => Promise<PollResult>, onGiveUp: () => void): void {
    this.stop();
    const round = this.round;
    const tick = async () => {
      this.timer = undefined;
      let result: PollResult;
      try {
        result = await read();
      } catch (error) {
        console.error('[Video] status read failed:', error);
        result = 'failed';
      }
      if (round !== this.round) return;
      if (result === 'finished') return;
      if (result === 'failed') {
        this.failures++;
        if (this.policy.maxFailures !== null && this.failures >= this.policy.maxFailures) {
          onGiveUp();
          return;
        }
      } else {
        this.failures = 0;
      }
      this.timer = setTimeout(tick, this.policy.intervalMs);
    };
    this.timer = setTimeout(tick, this.policy.intervalMs);
  }

  stop(): void {
    this.round++;
    this.failures = 0;
    clearTimeout(this.timer);
    this.timer = undefined;
  }
}
