import { signal } from '@angular/core';

/** A message that goes away by itself; showing it again starts its time over. */
export class TimedNotice {
  private readonly message = signal('');
  private timer: ReturnType<typeof setTimeout> | undefined;

  readonly text = this.message.asReadonly();

  constructor(private readonly durationMs: number) {}

  show(text: string): void {
    clearTimeout(this.timer);
    this.message.set(text);
    this.timer = setTimeout(() => this.message.set(''), this.durationMs);
  }

  clear(): void {
    clearTimeout(this.timer);
    this.message.set('');
  }
}
