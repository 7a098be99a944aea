export const PROGRESS_REPORT_INTERVAL_MS = 10_000;

export type ProgressReport = (positionSeconds: number, durationSeconds: number) => void;

/**
 * The one repeating progress report of the video on screen. `begin` binds it to a video (stopping
 * the previous one's); the first time update with a duration above 0 starts the timer, which then
 * reports the player's last values every 10 seconds whether the video plays or is paused. Time
 * updates after `stop` or before `begin` are ignored, so an old video's player never reports for
 * the next one.
 */
export class WatchProgressTimer {
  private timer: ReturnType<typeof setInterval> | null = null;
  private report: ProgressReport | null = null;
  private position = Number.NaN;
  private duration = Number.NaN;

  begin(report: ProgressReport): void {
    this.stop();
    this.report = report;
  }

  timeUpdate(position: number, duration: number): void {
    if (!this.report) return;
    this.position = position;
    this.duration = duration;
    if (this.timer === null && Number.isFinite(duration) && duration > 0) {
      this.timer = setInterval(() => this.tick(), PROGRESS_REPORT_INTERVAL_MS);
    }
  }

  stop(): void {
    if (this.timer !== null) clearInterval(this.timer);
    this.timer = null;
    this.report = null;
    this.position = Number.NaN;
    this.duration = Number.NaN;
  }

  get running(): boolean {
    return this.timer !== null;
  }

  private tick(): void {
    if (this.report && Number.isFinite(this.position) && Number.isFinite(this.duration) && this.duration > 0) {
      this.report(this.position, this.duration);
    }
  }
}
