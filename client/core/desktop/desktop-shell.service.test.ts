import { TestBed } from '@angular/core/testing';
import { Router, provideRouter } from '@angular/router';
import { FakeDesktopHost } from '../../test-support/fake-desktop-host';
import { decideDeepLink } from './deep-link-path';
import { DesktopShellService } from './desktop-shell.service';

describe('deep-link decisions', () => {
  it.each([
    ['nestwick://app/notifications', { kind: 'navigate', path: '/app/notifications' }],
    ['nestwick://app/community/42', { kind: 'navigate', path: '/app/community/42' }],
    ['https://nestwick.com/app/profile?x=1', { kind: 'navigate', path: '/app/profile?x=1' }],
    ['http://nestwick.com/c/trail-runners', { kind: 'navigate', path: '/c/trail-runners' }],
    ['nestwick://login', { kind: 'navigate', path: '/login' }],
    ['nestwick://', { kind: 'ignore' }],
    ['https://nestwick.com/', { kind: 'ignore' }],
    ['https://nestwick.com', { kind: 'ignore' }],
    ['no scheme at all', { kind: 'ignore' }],
    ['nestwick://settings/danger', { kind: 'blocked', path: '/settings/danger' }],
    ['https://nestwick.com//evil.example/app', { kind: 'blocked', path: '//evil.example/app' }],
    ['nestwick://c/', { kind: 'blocked', path: '/c/' }],
    ['nestwick://app%2F..%2Fadmin', { kind: 'blocked', path: '/app%2F..%2Fadmin' }],
  ])('%s', (url, decision) => {
    expect(decideDeepLink(url)).toEqual(decision);
  });
});

describe('DesktopShellService', () => {
  let host: FakeDesktopHost;
  let service: DesktopShellService;

  function inHost(answers: ConstructorParameters<typeof FakeDesktopHost>[0] = {}): void {
    host = new FakeDesktopHost(answers);
    host.install();
  }

  beforeEach(() => {
    TestBed.configureTestingModule({ providers: [provideRouter([])] });
    service = TestBed.inject(DesktopShellService);
    vi.spyOn(console, 'log').mockImplementation(() => undefined);
    vi.spyOn(console, 'warn').mockImplementation(() => undefined);
    vi.spyOn(console, 'error').mockImplementation(() => undefined);
  });

  afterEach(() => {
    FakeDesktopHost.uninstall();
    vi.restoreAllMocks();
  });

  it('follows allowed deep links once subscribed, and subscribes only once', async () => {
    inHost({ 'event.listen': () => undefined });
    const navigate = vi.spyOn(TestBed.inject(Router), 'navigateByUrl').mockResolvedValue(true);
    await service.initDeepLinks(TestBed.inject(Router));
    await service.initDeepLinks(TestBed.inject(Router));
    host.emit('deepLink.newUrl', ['nestwick://app/notifications', 'nestwick://settings/x', 'nestwick://', 42]);
    expect(navigate.mock.calls).toEqual([['/app/notifications']]);
    expect(service.deepLinksInitialized).toBe(true);
  });

  it('logs deep links without their query, which may carry one-time tokens', async () => {
    inHost({ 'event.listen': () => undefined });
    vi.spyOn(TestBed.inject(Router), 'navigateByUrl').mockResolvedValue(true);
    await service.initDeepLinks(TestBed.inject(Router));
    host.emit('deepLink.newUrl', ['nestwick://reset-password?token=secret-reset#x', 'nestwick://settings?token=secret-other']);
    const logged = JSON.stringify([...vi.mocked(console.log).mock.calls, ...vi.mocked(console.warn).mock.calls]);
    expect(logged).toContain('/reset-password');
    expect(logged).toContain('/settings');
    expect(logged).not.toContain('secret');
  });

  it('shows a desktop notification only after permission and while the window is unfocused', async () => {
    inHost({ 'notification.isPermissionGranted': () => false, 'notification.requestPermission': () => 'granted',
      'notification.notify': () => undefined });
    const focused = vi.spyOn(document, 'hasFocus');
    focused.mockReturnValue(false);
    await service.sendNotification('Before', 'init');
    await service.initNotifications();
    focused.mockReturnValue(true);
    await service.sendNotification('Focused', 'window');
    focused.mockReturnValue(false);
    await service.sendNotification('Chat', 'New message');
    expect(host.calls.filter((call) => call.command === 'notification.notify').map((call) => call.args))
      .toEqual([{ title: 'Chat', body: 'New message' }]);
  });

  it('asks for notification permission again after a refusal', async () => {
    inHost({ 'notification.isPermissionGranted': () => false, 'notification.requestPermission': () => 'denied' });
    await service.initNotifications();
    expect(service.notificationsInitialized).toBe(false);
    await service.initNotifications();
    expect(host.commands().filter((c) => c === 'notification.requestPermission')).toHaveLength(2);
  });

  it('gives false when the permission call fails, and nothing outside the host', async () => {
    expect(await service.requestNotificationPermission()).toBe(false);
    inHost({});
    expect(await service.requestNotificationPermission()).toBe(false);
  });

  it.each([
    ['https://checkout.example/pay', true],
    ['http://example.com', true],
    ['mailto:help@nestwick.com', true],
    ['tel:+15551234', true],
    ['javascript:alert(1)', false],
    ['data:text/html,<script>1</script>', false],
    ['file:///etc/passwd', false],
    ['nestwick-app://nestwick.localhost/', false],
  ])('inside the host, only web, mail and phone addresses reach the opener: %s', async (address, opened) => {
    inHost({ 'opener.openUrl': () => undefined });
    service.openUrl(address);
    service.navigateToUrl(address);
    await service.openExternal(address);
    await Promise.resolve();
    expect(host.calls.filter((call) => call.command === 'opener.openUrl')).toHaveLength(opened ? 3 : 0);
  });

  it('in a browser opens allowed addresses in a new window and refuses the rest', () => {
    const open = vi.spyOn(window, 'open').mockReturnValue(null);
    service.openUrl('https://example.com/file.pdf');
    service.openUrl('javascript:alert(document.cookie)');
    service.navigateToUrl('data:text/html,hi');
    expect(open.mock.calls).toEqual([['https://example.com/file.pdf', '_blank', 'noopener']]);
  });

  it('logs a failed host call and carries on', async () => {
    inHost({});
    await expect(service.openExternal('https://example.com')).resolves.toBeUndefined();
    expect(console.error).toHaveBeenCalled();
  });

  it('warms the API origin with an empty JSON POST to /health', async () => {
    inHost({});
    const fetch = vi.spyOn(globalThis, 'fetch').mockRejectedValue(new Error('offline'));
    await service.prewarmApiConnection();
    const [address, init] = fetch.mock.calls[0] as [string, RequestInit];
    expect(address).toMatch(/^https?:\/\/[^/]+(:\d+)?\/health$/);
    expect(init).toEqual({ method: 'POST', headers: { 'Content-Type': 'application/json' }, body: '{}' });
  });

  describe('saving a file the page made', () => {
    let clicked: { href: string; download: string }[];

    beforeEach(() => {
      clicked = [];
      vi.spyOn(HTMLAnchorElement.prototype, 'click').mockImplementation(function (this: HTMLAnchorElement) {
        clicked.push({ href: this.href, download: this.download });
      });
      URL.createObjectURL ??= () => '';
      URL.revokeObjectURL ??= () => undefined;
      vi.spyOn(URL, 'createObjectURL').mockReturnValue('blob:nestwick-app://nestwick.localhost/1');
    });

    it('in a browser clicks a download link under the name and resolves to the name', async () => {
      await expect(service.saveFile('Investing-Basics-Certificate.pdf', new Uint8Array([37, 80, 68, 70]), 'application/pdf')).resolves.toBe(
        'Investing-Basics-Certificate.pdf',
      );
      expect(clicked).toEqual([{ href: 'blob:nestwick-app://nestwick.localhost/1', download: 'Investing-Basics-Certificate.pdf' }]);
    });

    it('in the host resolves to where the host reports the file went, one save at a time', async () => {
      inHost({});
      const first = service.saveFile('a.pdf', new Uint8Array([1]), 'application/pdf');
      const second = service.saveFile('a.pdf', new Uint8Array([2]), 'application/pdf');
      await vi.waitFor(() => expect(clicked).toHaveLength(1));
      host.emit('download.finished', { fileName: 'a.pdf', path: '/home/u/Downloads/a.pdf', succeeded: true });
      await expect(first).resolves.toBe('/home/u/Downloads/a.pdf');
      await vi.waitFor(() => expect(clicked).toHaveLength(2));
      host.emit('download.finished', { fileName: 'a (1).pdf', succeeded: false, error: 'disk full' });
      await expect(second).resolves.toBeNull();
    });

    it('in the host gives up on a save it hears nothing about', async () => {
      inHost({});
      vi.useFakeTimers();
      try {
        const save = service.saveFile('a.pdf', new Uint8Array([1]), 'application/pdf');
        await vi.advanceTimersByTimeAsync(60_000);
        await expect(save).resolves.toBeNull();
      } finally {
        vi.useRealTimers();
      }
    });
  });
});
