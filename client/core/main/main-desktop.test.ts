import { TestBed } from '@angular/core/testing';
import { Router } from '@angular/router';
import { FakeDesktopHost } from '../../test-support/fake-desktop-host';
import { renderShell, ShellTestHub } from '../../test-support/shell-fixture';

describe('signed-in shell inside the desktop host', () => {
  let host: FakeDesktopHost;
  let hub: ShellTestHub;

  async function render() {
    const shell = await renderShell();
    hub = shell.hub;
    // The desktop steps of the opening run after the first host answers.
    await new Promise((resolve) => setTimeout(resolve));
    shell.fixture.detectChanges();
    return shell;
  }

  beforeEach(() => {
    host = new FakeDesktopHost({
      'notification.isPermissionGranted': () => true, 'notification.notify': () => undefined,
      'event.listen': () => undefined, 'app.getVersion': () => '1.0.86', 'window.isMaximized': () => false,
    });
    host.install();
    vi.spyOn(globalThis, 'fetch').mockResolvedValue(new Response('{}'));
    vi.spyOn(console, 'log').mockImplementation(() => undefined);
  });

  afterEach(() => {
    FakeDesktopHost.uninstall();
    vi.restoreAllMocks();
  });

  it('opens with notifications, deep links, the version and its own window buttons', async () => {
    const { element } = await render();
    expect(host.commands()).toEqual(expect.arrayContaining(['notification.isPermissionGranted', 'app.getVersion']));
    expect(host.listening('deepLink.newUrl')).toBe(true);
    expect(element.querySelector('.version')?.textContent?.trim()).toBe('v1.0.86');
    const buttons = [...element.querySelectorAll('app-top-navbar app-window-buttons button')].map((b) => b.getAttribute('title'));
    expect(buttons).toEqual(['Minimize', 'Maximize', 'Close']);
  });

  it('mirrors each live entry as a desktop notification while the window is in the background', async () => {
    vi.spyOn(document, 'hasFocus').mockReturnValue(false);
    await render();
    hub.chatRoomNotification$.next({ roomId: 'r1', roomName: 'general', communityId: 'c1', authorName: 'Sam Stone', messageSnippet: 'hi' });
    await new Promise((resolve) => setTimeout(resolve));
    const shown = host.calls.filter((call) => call.command === 'notification.notify');
    expect(shown).toHaveLength(1);
    expect(String(shown[0]!.args['title'])).not.toBe('');
  });

  it('follows a deep link that arrives after sign-in', async () => {
    await render();
    host.emit('deepLink.newUrl', ['nestwick://app/notifications']);
    await new Promise((resolve) => setTimeout(resolve));
    expect(TestBed.inject(Router).url).toBe('/app/notifications');
  });
});
