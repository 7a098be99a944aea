/**
 * The sandbox's idea of "now" for work that falls due over days (the e-mail allowance's day,
 * sequence steps). Tests move it forward instead of waiting; sign-in tokens keep to real time.
 */
export class SandboxClock {
  private offsetMs = 0;
  private readonly dueWork: (() => void)[] = [];

  now(): Date {
    return new Date(Date.now() + this.offsetMs);
  }

  /**
   * A moment recorded in real time (a subscription's start), placed on this clock as it stood
   * when the moment was first noticed, so that later moves of the clock count from it.
   */
  fromRealTime(iso: string): string {
    return new Date(Date.parse(iso) + this.offsetMs).toISOString();
  }

  /** Work that runs at each move of the clock, before the move is answered. */
  onAdvance(work: () => void): void {
    this.dueWork.push(work);
  }

  /** Moves forward; what was due before the move runs first, then what the move made due. */
  advance(ms: number): Date {
    if (!Number.isFinite(ms) || ms < 0) throw new RangeError('The clock only moves forward');
    for (const work of this.dueWork) work();
    this.offsetMs += ms;
    for (const work of this.dueWork) work();
    return this.now();
  }
}
