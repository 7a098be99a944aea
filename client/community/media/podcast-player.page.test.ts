import { HttpErrorResponse } from '@angular/common/http';
import { Component } from '@angular/core';
import { TestBed } from '@angular/core/testing';
import { provideRouter, Router } from '@angular/router';
import { RouterTestingHarness } from '@angular/router/testing';
import { Observable, of, throwError } from 'rxjs';
import { MediaLibraryApi } from './media-library.api';
import { PodcastEpisodeView, PodcastEpisodeViewAnswer } from './media-view-records';
import { episodeAudioSource, forwardTarget, rewindTarget, seekTarget, volumeIcon, volumeValue } from './podcast-controls';
import { PodcastPlayerPage } from './podcast-player.page';

@Component({ template: '<p class="elsewhere">elsewhere</p>' })
class BlankPage {}

describe('podcast controls', () => {
  it.each([
    [{ audioUrl: 'http://a.test/e.wav', muxPlaybackId: 'p1' }, 'http://s.test/stream', 'http://a.test/e.wav'],
    [{ muxPlaybackId: 'p 1' }, 'http://s.test/stream/', 'http://s.test/stream/p%201/audio.m4a'],
    [{ muxPlaybackId: 'p1' }, '', 'https://stream.mux.com/p1/audio.m4a'],
    [{}, 'http://s.test/stream', null],
  ])('%j with stream base %j plays %j', (episode, base, expected) => {
    expect(episodeAudioSource(episode, base)).toBe(expected);
  });

  it.each([
    [10, 100, 0, 25],
    [50, 100, 35, 65],
    [90, 100, 75, 100],
    [100, 100, 85, 100],
    [Number.NaN, 100, 0, 15],
    [5, Number.NaN, 0, 5],
  ])('at %s of %s: back to %s, forward to %s', (position, duration, back, forward) => {
    expect(rewindTarget(position)).toBe(back);
    expect(forwardTarget(position, duration)).toBe(forward);
  });

  it.each([
    [0.5, 200, 100],
    [-1, 200, 0],
    [2, 200, 200],
    [0.5, 0, null],
    [0.5, Number.NaN, null],
  ])('a click at %s of a %s-second bar seeks to %s', (fraction, duration, target) => {
    expect(seekTarget(fraction, duration)).toBe(target);
  });

  it.each([
    [0.52, 0.5],
    [0.53, 0.55],
    [0.05, 0.05],
    [1.4, 1],
    [-0.2, 0],
  ])('volume %s sits on the step %s', (value, stepped) => {
    expect(volumeValue(value)).toBe(stepped);
  });

  it.each([
    [0, false, 'muted'],
    [0.8, true, 'muted'],
    [0.45, false, 'low'],
    [0.5, false, 'high'],
  ] as const)('volume %s, muted %s shows %s', (volume, muted, icon) => {
    expect(volumeIcon(volume, muted)).toBe(icon);
  });
});

function episode(id: string, fields: Partial<PodcastEpisodeView> = {}): PodcastEpisodeView {
  return { id, title: `Episode ${id}`, description: 'Talk', audioUrl: `http://a.test/${id}.wav`, coverImageUrl: null, categoryCoverImageUrl: 'http://a.test/show.svg', ...fields };
}

describe('podcast page', () => {
  let api: Record<string, ReturnType<typeof vi.fn>>;

  async function open(path: string) {
    TestBed.configureTestingModule({
      providers: [
        provideRouter([{ path: 'app/community/:id/podcasts/:episodeId', component: PodcastPlayerPage }, { path: '**', component: BlankPage }]),
        { provide: MediaLibraryApi, useValue: api },
      ],
    });
    const harness = await RouterTestingHarness.create();
    await harness.navigateByUrl(path);
    await vi.advanceTimersByTimeAsync(0);
    harness.detectChanges();
    const element = () => harness.routeNativeElement as HTMLElement;
    const audio = () => element().querySelector('audio')!;
    return { harness, element, audio };
  }

  /** Counts the listeners on an element, by event. */
  function watchListeners(target: HTMLElement) {
    const live = new Map<string, Set<unknown>>();
    const add = (type: string, handler: EventListenerOrEventListenerObject) => EventTarget.prototype.addEventListener.call(target, type, handler);
    const remove = (type: string, handler: EventListenerOrEventListenerObject) => EventTarget.prototype.removeEventListener.call(target, type, handler);
    vi.spyOn(target, 'addEventListener').mockImplementation((type: string, handler: EventListenerOrEventListenerObject) => {
      if (!live.has(type)) live.set(type, new Set());
      live.get(type)!.add(handler);
      add(type, handler);
    });
    vi.spyOn(target, 'removeEventListener').mockImplementation((type: string, handler: EventListenerOrEventListenerObject) => {
      live.get(type)?.delete(handler);
      remove(type, handler);
    });
    return () => Array.from(live.values()).reduce((total, handlers) => total + handlers.size, 0);
  }

  /** jsdom plays nothing: the element's media state is set by hand. */
  function media(audio: HTMLAudioElement, currentTime: number, duration: number) {
    let time = currentTime;
    Object.defineProperties(audio, {
      currentTime: { get: () => time, set: (value: number) => (time = value), configurable: true },
      duration: { value: duration, configurable: true },
      buffered: { value: { length: 1, start: () => 0, end: () => Math.min(duration, currentTime + 30) }, configurable: true },
    });
  }

  beforeEach(() => {
    vi.useFakeTimers({ toFake: ['setTimeout', 'clearTimeout'] });
    api = { getPodcastEpisodeView: vi.fn((_c: string, id: string): Observable<PodcastEpisodeViewAnswer> => of({ success: true, episode: episode(id) })) };
  });

  afterEach(() => vi.useRealTimers());

  it('attaches its five listeners 300 ms after the episode loads and removes all five on the next load and on leaving', async () => {
    const { harness, audio } = await open('/app/community/c1/podcasts/e1');
    const first = audio();
    const listening = watchListeners(first);
    await vi.advanceTimersByTimeAsync(299);
    expect(listening()).toBe(0);
    await vi.advanceTimersByTimeAsync(1);
    expect(listening()).toBe(5);
    // The attach after the first render finds the same element and adds nothing.
    await vi.advanceTimersByTimeAsync(500);
    expect(listening()).toBe(5);

    await TestBed.inject(Router).navigateByUrl('/app/community/c1/podcasts/e2');
    expect(listening()).toBe(0);
    await vi.advanceTimersByTimeAsync(0);
    harness.detectChanges();
    const second = audio();
    const listeningSecond = watchListeners(second);
    await vi.advanceTimersByTimeAsync(300);
    expect(listeningSecond()).toBe(5);
    expect(second.getAttribute('src')).toBe('http://a.test/e2.wav');

    await TestBed.inject(Router).navigateByUrl('/elsewhere');
    await vi.advanceTimersByTimeAsync(1000);
    expect(listeningSecond()).toBe(0);
    expect(listening()).toBe(0);
  });

  it('seeks 15 seconds back and forth within the episode and reads the time from the element', async () => {
    const { harness, element, audio } = await open('/app/community/c1/podcasts/e1');
    media(audio(), 10, 200);
    await vi.advanceTimersByTimeAsync(300);
    audio().dispatchEvent(new Event('timeupdate'));
    harness.detectChanges();
    expect(element().querySelector('.current-time')?.textContent).toBe('0:10');
    expect(element().querySelector('.duration')?.textContent).toBe('3:20');

    const button = (label: string) => element().querySelector<HTMLButtonElement>(`button[aria-label="${label}"]`)!;
    button('Rewind 15 seconds').click();
    expect(audio().currentTime).toBe(0);
    audio().currentTime = 190;
    button('Forward 15 seconds').click();
    expect(audio().currentTime).toBe(200);
    audio().currentTime = 100;
    button('Forward 15 seconds').click();
    expect(audio().currentTime).toBe(115);
  });

  it('mutes, and shows a volume of 0 as muted', async () => {
    const { harness, element, audio } = await open('/app/community/c1/podcasts/e1');
    await vi.advanceTimersByTimeAsync(300);
    const mute = () => element().querySelector<HTMLButtonElement>('.mute')!;
    expect(mute().getAttribute('data-icon')).toBe('high');
    mute().click();
    harness.detectChanges();
    expect(audio().muted).toBe(true);
    expect(mute().getAttribute('data-icon')).toBe('muted');
    mute().click();
    const slider = element().querySelector<HTMLInputElement>('input[type="range"]')!;
    expect(slider.step).toBe('0.05');
    slider.value = '0';
    slider.dispatchEvent(new Event('input'));
    harness.detectChanges();
    expect(audio().volume).toBe(0);
    expect(mute().getAttribute('data-icon')).toBe('muted');
    slider.value = '0.3';
    slider.dispatchEvent(new Event('input'));
    harness.detectChanges();
    expect(mute().getAttribute('data-icon')).toBe('low');
  });

  it('shows the show cover when the episode has none, and a player without source when there is nothing to play', async () => {
    api['getPodcastEpisodeView'] = vi.fn(() => of({ success: true, episode: episode('e1', { audioUrl: null, muxPlaybackId: null }) }));
    const { element, audio } = await open('/app/community/c1/podcasts/e1');
    expect(element().querySelector('.cover img')?.getAttribute('src')).toBe('http://a.test/show.svg');
    expect(audio().hasAttribute('src')).toBe(false);
    expect(element().querySelector('.current-time')?.textContent).toBe('0:00');
  });

  it.each([
    ['a 403', () => throwError(() => new HttpErrorResponse({ status: 403 }))],
    ['a 400', () => throwError(() => new HttpErrorResponse({ status: 400 }))],
    ['a refusal naming Upgrade', () => of({ success: false, message: 'Upgrade to access this episode' })],
  ])('%s leads to the sales page', async (_label, answer) => {
    api['getPodcastEpisodeView'] = vi.fn(answer);
    await open('/app/community/c1/podcasts/e1');
    expect(TestBed.inject(Router).url).toBe('/app/community/c1/upgrade');
  });

  it.each([
    ['a refusal', () => of({ success: false, message: 'Episode removed' }), 'Episode removed'],
    ['a refusal without message', () => of({ success: false }), 'Episode not found'],
    ['a failure with a message', () => throwError(() => new HttpErrorResponse({ status: 500, error: { message: 'boom' } })), 'Failed to load episode'],
  ])('%s shows its text with Back to Podcasts', async (_label, answer, text) => {
    api['getPodcastEpisodeView'] = vi.fn(answer);
    const { element } = await open('/app/community/c1/podcasts/e1');
    expect(element().querySelector('[role="alert"] p')?.textContent).toBe(text);
    expect(element().textContent).toContain('Back to Podcasts');
  });
});
