/**
 * A reload that runs one at a time: asked for while running, it runs once more afterwards, however
 * often it was asked meanwhile. A burst of live messages costs at most two loads.
 */
export class OneAtATime {
  private running: Promise<void> | null = null;
  private queued: Promise<void> | null = null;

  constructor(private readonly task: () => Promise<void>) {}

  run(): Promise<void> {
    if (this.queued) return this.queued;
    if (this.running) {
      this.queued = this.running.then(() => {
        this.queued = null;
        return this.start();
      });
      return this.queued;
    }
    return this.start();
  }

  private start(): Promise<void> {
    const running = this.task()
      .catch(() => undefined)
      .finally(() => {
        if (this.running === running) this.running = null;
      });
    this.running = running;
    return running;
  }
}
