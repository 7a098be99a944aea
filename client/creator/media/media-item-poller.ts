/**
 * Re-reads a page's items every few seconds while any of them is uploading or processing. One
 * timer per page: `watch` after every list change starts or stops it; when nothing is pending
 * any more `settled` runs once (the page reloads its counts). Failed reads are ignored.
 */
export class MediaItemPoller {
  private timer: ReturnType<typeof setInterval> | undefined;

  constructor(
    private readonly read: () => Promise<void>,
    private readonly settled: () => void,
    private readonly intervalMs = 5000,
  ) {}

  get running(): boolean {
    return this.timer !== undefined;
  }

  /** Call with whether the list now shown holds an item at status 1 or 2. */
  watch(pending: boolean): void {
    if (pending && !this.timer) {
      this.timer = setInterval(() => {
        this.read().catch(() => undefined);
      }, this.intervalMs);
    } else if (!pending && this.timer) {
      this.stop();
      this.settled();
    }
  }

  stop(): void {
    clearInterval(this.timer);
    this.timer = undefined;
  }
}
