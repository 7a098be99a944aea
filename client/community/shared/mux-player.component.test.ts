import { Component } from '@angular/core';
import { TestBed } from '@angular/core/testing';
import { environment } from '../../core/environments/environment';
import { MUX_PLAYER_LOADER } from './mux-player-loader';
import { MuxPlayerComponent, PlayerTime } from './mux-player.component';
import { videoSource } from './video-source';

describe('videoSource', () => {
  it.each([
    ['', 'abc123', { kind: 'playback-id', playbackId: 'abc123' }],
    ['http://127.0.0.1:5080/stream', 'abc123', { kind: 'stream', src: 'http://127.0.0.1:5080/stream/abc123.m3u8' }],
    ['http://127.0.0.1:5080/stream/', 'abc123', { kind: 'stream', src: 'http://127.0.0.1:5080/stream/abc123.m3u8' }],
    ['http://127.0.0.1:5080/stream', '../x?y', { kind: 'stream', src: 'http://127.0.0.1:5080/stream/..%2Fx%3Fy.m3u8' }],
  ])('with the stream base %j, %s plays as %j', (base, id, expected) => {
    expect(videoSource(id, base)).toEqual(expected);
  });
});

@Component({
  imports: [MuxPlayerComponent],
  template: `<app-mux-player playbackId="Demo01" title="Devlog #1" (timeUpdate)="times.push($event)" />`,
})
class HostComponent {
  readonly times: PlayerTime[] = [];
}

@Component({
  imports: [MuxPlayerComponent],
  template: `<app-mux-player playbackId="Demo01" title="Devlog #1" [startOnClick]="true" />`,
})
class FeedHostComponent {}

describe('MuxPlayerComponent', () => {
  function render(loader: () => Promise<void>) {
    TestBed.configureTestingModule({ providers: [{ provide: MUX_PLAYER_LOADER, useValue: loader }] });
    const fixture = TestBed.createComponent(HostComponent);
    fixture.detectChanges();
    return fixture;
  }
  const settle = async (fixture: { whenStable(): Promise<unknown>; detectChanges(): void }) => {
    await fixture.whenStable();
    fixture.detectChanges();
  };

  it('holds a busy frame until the player is defined, then streams with analytics and cookies off', async () => {
    let release!: () => void;
    const fixture = render(() => new Promise<void>((resolve) => (release = resolve)));
    const root: HTMLElement = fixture.nativeElement;
    expect(root.querySelector('[aria-busy="true"]')).not.toBeNull();
    expect(root.querySelector('mux-player')).toBeNull();

    release();
    await settle(fixture);
    const player = root.querySelector('mux-player')!;
    expect(player.getAttribute('src')).toBe(`${environment.videoStreamBase}/Demo01.m3u8`);
    expect(player.hasAttribute('playback-id')).toBe(false);
    expect(player.getAttribute('accent-color')).toBe('#5865f2');
    expect(player.hasAttribute('disable-tracking')).toBe(true);
    expect(player.hasAttribute('disable-cookies')).toBe(true);
    expect(player.getAttribute('title')).toBe('Devlog #1');
  });

  it('in a feed fetches nothing until the play button is pressed, then plays at once', async () => {
    const loader = vi.fn(() => Promise.resolve());
    TestBed.configureTestingModule({ providers: [{ provide: MUX_PLAYER_LOADER, useValue: loader }] });
    const fixture = TestBed.createComponent(FeedHostComponent);
    fixture.detectChanges();
    const root: HTMLElement = fixture.nativeElement;
    const play = root.querySelector<HTMLButtonElement>('button[aria-label="Play video: Devlog #1"]')!;
    expect(loader).not.toHaveBeenCalled();
    play.click();
    await settle(fixture);
    expect(loader).toHaveBeenCalledTimes(1);
    expect(root.querySelector('mux-player')?.hasAttribute('autoplay')).toBe(true);
  });

  it('offers another try when the player cannot be fetched', async () => {
    let attempts = 0;
    const fixture = render(() => (++attempts === 1 ? Promise.reject(new Error('offline')) : Promise.resolve()));
    await settle(fixture);
    const root: HTMLElement = fixture.nativeElement;
    expect(root.querySelector('[role="alert"]')?.textContent).toContain('The video player could not be loaded.');

    (root.querySelector('button') as HTMLButtonElement).click();
    await settle(fixture);
    expect(attempts).toBe(2);
    expect(root.querySelector('mux-player')).not.toBeNull();
  });

  it("passes on the element's time updates with position and duration", async () => {
    const fixture = render(() => Promise.resolve());
    await settle(fixture);
    const player = (fixture.nativeElement as HTMLElement).querySelector('mux-player')!;
    Object.defineProperties(player, { currentTime: { value: 12.75, configurable: true }, duration: { value: 240.5, configurable: true } });
    player.dispatchEvent(new Event('timeupdate'));
    Object.defineProperty(player, 'duration', { value: Number.NaN, configurable: true });
    player.dispatchEvent(new Event('timeupdate'));
    const times = fixture.componentInstance.times;
    expect(times[0]).toEqual({ position: 12.75, duration: 240.5 });
    expect(times[1]?.duration).toBeNaN();
  });
});
