import { Component } from '@angular/core';
import { TestBed } from '@angular/core/testing';
import { Router, provideRouter } from '@angular/router';
import { FakeDesktopHost } from '../../test-support/fake-desktop-host';
import { PUBLIC_WEB_SITE } from '../platform/platform-hosts';
import { ExternalLinksDirective } from './external-links.directive';
import { MAXIMIZED_RECHECK_MS } from './window-buttons.component';
import { WindowControlsComponent } from './window-controls.component';

@Component({
  imports: [ExternalLinksDirective],
  template: `
    <div appExternalLinks>
      <a id="web-blank" href="https://example.com/a" target="_blank"><span>web</span></a>
      <a id="web-download" href="https://example.com/file.pdf" download>file</a>
      <a id="web-same" href="https://example.com/b">same window</a>
      <a id="relative-blank" href="/c/trail-runners" target="_blank">community</a>
      <a id="relative-same" href="/app/notifications">in app</a>
      <a id="script-blank" href="javascript:alert(1)" target="_blank">script</a>
      <a id="mail-blank" href="mailto:caleb@example.com" target="_blank">mail</a>
      <span id="plain">text</span>
    </div>
  `,
})
class LinksHost {}

@Component({ template: '' })
class Blank {}

/**
 * Clicks like a user. True when the page took the click over: cancelled and stopped before
 * the document, where the host's own link rule listens. (Clicks that get through are
 * cancelled there, as jsdom cannot navigate.)
 */
function click(target: Element): boolean {
  let reachedDocument = false;
  const observe = (event: Event) => {
    reachedDocument = true;
    event.preventDefault();
  };
  document.addEventListener('click', observe);
  const notCancelled = target.dispatchEvent(new MouseEvent('click', { bubbles: true, cancelable: true }));
  document.removeEventListener('click', observe);
  return !notCancelled && !reachedDocument;
}

describe('desktop window chrome', () => {
  let host: FakeDesktopHost;

  beforeEach(() => {
    vi.useFakeTimers();
    host = new FakeDesktopHost({
      'opener.openUrl': () => undefined, 'event.listen': () => undefined, 'window.isMaximized': () => maximized,
      'window.maximize': () => { maximized = true; }, 'window.unmaximize': () => { maximized = false; },
      'window.minimize': () => undefined, 'window.hide': () => undefined,
    });
    maximized = false;
    TestBed.configureTestingModule({ providers: [provideRouter([{ path: '**', component: Blank }])] });
  });

  afterEach(() => {
    vi.useRealTimers();
    FakeDesktopHost.uninstall();
  });

  let maximized = false;

  it.each([
    ['#web-blank span', 'https://example.com/a'],
    ['#web-download', 'https://example.com/file.pdf'],
    ['#relative-blank', `${PUBLIC_WEB_SITE}/c/trail-runners`],
    ['#web-same', null],
    ['#relative-same', null],
    ['#script-blank', null],
    ['#mail-blank', 'mailto:caleb@example.com'],
    ['#plain', null],
  ])('in the host, a click on %s opens %s in the browser', async (selector, opened) => {
    host.install();
    const fixture = TestBed.createComponent(LinksHost);
    fixture.detectChanges();
    const target = (fixture.nativeElement as HTMLElement).querySelector(selector) as HTMLElement;
    const takenOver = click(target);
    await vi.advanceTimersByTimeAsync(0);
    const urls = host.calls.filter((call) => call.command === 'opener.openUrl').map((call) => call.args['url']);
    expect(urls).toEqual(opened ? [opened] : []);
    expect(takenOver).toBe(opened !== null);
  });

  it('leaves links to the browser outside the host', () => {
    const fixture = TestBed.createComponent(LinksHost);
    fixture.detectChanges();
    expect(click((fixture.nativeElement as HTMLElement).querySelector('#web-blank')!)).toBe(false);
  });

  it('shows the drag strip with its buttons in the host outside /app only', async () => {
    host.install();
    const fixture = TestBed.createComponent(WindowControlsComponent);
    const router = TestBed.inject(Router);
    const strip = () => (fixture.nativeElement as HTMLElement).querySelector('[data-window-drag-region]');
    await router.navigateByUrl('/login');
    fixture.detectChanges();
    expect(strip()).not.toBeNull();
    expect([...strip()!.querySelectorAll('button')].map((b) => b.title)).toEqual(['Minimize', 'Maximize', 'Close']);
    await router.navigateByUrl('/app/notifications');
    fixture.detectChanges();
    expect(strip()).toBeNull();
  });

  it('is not shown in a browser', async () => {
    const fixture = TestBed.createComponent(WindowControlsComponent);
    await TestBed.inject(Router).navigateByUrl('/login');
    fixture.detectChanges();
    expect((fixture.nativeElement as HTMLElement).querySelector('[data-window-drag-region]')).toBeNull();
  });

  it('toggles maximise, re-reads the state, and hides on close', async () => {
    host.install();
    const fixture = TestBed.createComponent(WindowControlsComponent);
    await TestBed.inject(Router).navigateByUrl('/login');
    fixture.detectChanges();
    await vi.advanceTimersByTimeAsync(0);
    const button = (title: string) =>
      (fixture.nativeElement as HTMLElement).querySelector(`button[title="${title}"]`) as HTMLButtonElement;
    button('Maximize').click();
    await vi.advanceTimersByTimeAsync(MAXIMIZED_RECHECK_MS);
    fixture.detectChanges();
    expect(button('Restore')).not.toBeNull();
    button('Restore').click();
    await vi.advanceTimersByTimeAsync(MAXIMIZED_RECHECK_MS);
    fixture.detectChanges();
    expect(button('Maximize')).not.toBeNull();
    button('Minimize').click();
    button('Close').click();
    await vi.advanceTimersByTimeAsync(0);
    expect(host.commands()).toEqual(expect.arrayContaining(['window.unmaximize', 'window.minimize', 'window.hide']));
  });
});
