import { Component, signal, viewChild } from '@angular/core';
import { ComponentFixture, TestBed } from '@angular/core/testing';
import { PULL_SETTLE_MS, PullToRefreshDirective } from './pull-to-refresh.directive';

@Component({
  imports: [PullToRefreshDirective],
  template: `<div class="scroller" appPullToRefresh [refreshing]="refreshing()" [disabled]="disabled()" (refresh)="refreshes = refreshes + 1"></div>`,
})
class PullHostComponent {
  readonly refreshing = signal(false);
  readonly disabled = signal(false);
  refreshes = 0;
  readonly pull = viewChild.required(PullToRefreshDirective);
}

function touch(type: string, ys: number[]): Event {
  const event = new Event(type, { bubbles: true, cancelable: true });
  Object.defineProperty(event, 'touches', { value: ys.map((clientY) => ({ clientY })) });
  return event;
}

describe('pull to refresh', () => {
  let fixture: ComponentFixture<PullHostComponent>;
  let host: PullHostComponent;
  let scroller: HTMLElement;

  beforeEach(() => {
    fixture = TestBed.createComponent(PullHostComponent);
    host = fixture.componentInstance;
    fixture.detectChanges();
    scroller = fixture.nativeElement.querySelector('.scroller');
  });

  afterEach(() => vi.useRealTimers());

  /** A one-finger pull from y 100 through the given points; the finger stays down. */
  function pullThrough(...ys: number[]): void {
    scroller.dispatchEvent(touch('touchstart', [100]));
    for (const y of ys) scroller.dispatchEvent(touch('touchmove', [y]));
  }

  const release = () => scroller.dispatchEvent(touch('touchend', []));

  it.each([
    [60, 30, false],
    [140, 70, true],
    [300, 110, true],
  ])('follows a travel of %s px at half (distance %s, ready %s), up to 110', (travel, distance, ready) => {
    pullThrough(100 + travel);
    expect(host.pull().distance()).toBe(distance);
    expect(host.pull().ready()).toBe(ready);
  });

  it('locks at 48 and asks for a refresh when let go from 70, and goes back over 300 ms when the refresh ends', () => {
    vi.useFakeTimers();
    pullThrough(200, 240);
    release();
    expect(host.refreshes).toBe(1);
    expect(host.pull().phase()).toBe('refreshing');
    expect(host.pull().distance()).toBe(48);

    host.refreshing.set(true);
    fixture.detectChanges();
    expect(host.pull().distance()).toBe(48);
    host.refreshing.set(false);
    fixture.detectChanges();
    expect(host.pull().distance()).toBe(0);
    expect(host.pull().phase()).toBe('settling');
    vi.advanceTimersByTime(PULL_SETTLE_MS);
    expect(host.pull().phase()).toBe('idle');
  });

  it('puts a short pull back without refreshing', () => {
    pullThrough(200, 238);
    release();
    expect(host.refreshes).toBe(0);
    expect(host.pull().distance()).toBe(0);
  });

  it('ends the pull when the finger moves up', () => {
    pullThrough(200, 260, 250, 300);
    expect(host.pull().distance()).toBe(0);
    release();
    expect(host.refreshes).toBe(0);
  });

  it.each([
    ['the container is not at the top', () => Object.defineProperty(scroller, 'scrollTop', { value: 40, configurable: true })],
    ['the gesture is disabled', (h: PullHostComponent) => h.disabled.set(true)],
  ])('does not start when %s', (_label, arrange) => {
    arrange(host);
    fixture.detectChanges();
    pullThrough(300);
    release();
    expect(host.pull().distance()).toBe(0);
    expect(host.refreshes).toBe(0);
  });

  it('ignores two fingers', () => {
    scroller.dispatchEvent(touch('touchstart', [100, 120]));
    scroller.dispatchEvent(touch('touchmove', [300, 320]));
    release();
    expect(host.refreshes).toBe(0);
    expect(host.pull().distance()).toBe(0);
  });
});
