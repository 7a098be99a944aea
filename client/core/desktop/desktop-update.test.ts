import { Component } from '@angular/core';
import { TestBed } from '@angular/core/testing';
import { provideRouter } from '@angular/router';
import { FakeDesktopHost } from '../../test-support/fake-desktop-host';
import { DesktopUpdate, DesktopUpdateSlots, updateSlots } from './desktop-update';
import {
  DesktopUpdateBannerComponent, RESTART_GRACE_MS, UPDATE_INSTALLED_REOPEN, UPDATE_NO_LONGER_AVAILABLE,
} from './desktop-update-banner.component';
import { DesktopUpdateCheckService, FIRST_UPDATE_CHECK_MS, UPDATE_CHECK_INTERVAL_MS } from './desktop-update-check.service';

const UPDATE: DesktopUpdate = { version: '1.0.87', currentVersion: '1.0.86', date: null, body: 'Fixes' };

function clearSlots(): void {
  const slots = updateSlots() as DesktopUpdateSlots & Record<string, unknown>;
  delete slots.pendingDesktopUpdate;
  delete slots.pendingDesktopUpdateVersion;
}

@Component({ imports: [DesktopUpdateBannerComponent], template: '<app-desktop-update-banner />' })
class BannerHost {}

describe('desktop updates', () => {
  let host: FakeDesktopHost;

  beforeEach(() => {
    vi.useFakeTimers();
    clearSlots();
    host = new FakeDesktopHost({ 'event.listen': () => undefined });
    host.install();
    TestBed.configureTestingModule({ providers: [provideRouter([])] });
    for (const level of ['log', 'warn', 'error'] as const) vi.spyOn(console, level).mockImplementation(() => undefined);
  });

  afterEach(() => {
    vi.useRealTimers();
    FakeDesktopHost.uninstall();
    clearSlots();
    vi.restoreAllMocks();
  });

  describe('the periodic check', () => {
    it('runs 5 seconds after start and then hourly, keeps a found update and announces it', async () => {
      let answer: DesktopUpdate | null = null;
      host.answer('updater.check', () => answer);
      const announced: string[] = [];
      window.addEventListener('desktop-update-ready', (e) => announced.push((e as CustomEvent).detail.version));
      TestBed.inject(DesktopUpdateCheckService).start();

      await vi.advanceTimersByTimeAsync(FIRST_UPDATE_CHECK_MS - 1);
      expect(host.commands()).toEqual([]);
      await vi.advanceTimersByTimeAsync(1);
      expect(host.commands()).toEqual(['updater.check']);

      answer = UPDATE;
      await vi.advanceTimersByTimeAsync(UPDATE_CHECK_INTERVAL_MS);
      expect(updateSlots().pendingDesktopUpdateVersion).toBe('1.0.87');
      expect(announced).toEqual(['1.0.87']);

      // While an update is pending the check asks nothing.
      await vi.advanceTimersByTimeAsync(UPDATE_CHECK_INTERVAL_MS * 2);
      expect(host.commands()).toEqual(['updater.check', 'updater.check']);
    });

    it('tries again at the next interval after a failed check', async () => {
      const check = vi.fn().mockRejectedValueOnce(new Error('offline')).mockResolvedValue(UPDATE);
      host.answer('updater.check', () => check());
      TestBed.inject(DesktopUpdateCheckService).start();
      await vi.advanceTimersByTimeAsync(FIRST_UPDATE_CHECK_MS);
      expect(updateSlots().pendingDesktopUpdate).toBeUndefined();
      await vi.advanceTimersByTimeAsync(UPDATE_CHECK_INTERVAL_MS);
      expect(updateSlots().pendingDesktopUpdate).toEqual(UPDATE);
    });
  });

  describe('the banner', () => {
    function render() {
      const fixture = TestBed.createComponent(BannerHost);
      fixture.detectChanges();
      const element = fixture.nativeElement as HTMLElement;
      const text = () => element.querySelector('.update-banner')?.textContent?.replace(/\s+/g, ' ').trim() ?? '';
      const click = async (selector: string) => {
        (element.querySelector(selector) as HTMLButtonElement).click();
        await vi.advanceTimersByTimeAsync(0);
        fixture.detectChanges();
      };
      return { fixture, text, click };
    }

    it('shows a pending update and goes away when dismissed', async () => {
      updateSlots().pendingDesktopUpdate = UPDATE;
      updateSlots().pendingDesktopUpdateVersion = UPDATE.version;
      const { text, click } = render();
      expect(text()).toContain('Nestwick v1.0.87 is available');
      expect(text()).toContain('Update & Restart');
      await click('.dismiss');
      expect(text()).toBe('');
    });

    it('appears when the check finds an update after the shell opened', () => {
      const { fixture, text } = render();
      expect(text()).toBe('');
      window.dispatchEvent(new CustomEvent('desktop-update-ready', { detail: { version: '2.0.0' } }));
      fixture.detectChanges();
      expect(text()).toContain('Nestwick v2.0.0 is available');
    });

    it('installs, restarts, and exits when still running after the grace period', async () => {
      updateSlots().pendingDesktopUpdate = UPDATE;
      updateSlots().pendingDesktopUpdateVersion = UPDATE.version;
      let release!: () => void;
      host.answer('updater.downloadAndInstall', (args) => {
        const channel = String(args['onEvent']);
        host.emit(channel, { event: 'Started', data: { contentLength: 3_000_000 } });
        for (let i = 0; i < 6; i++) host.emit(channel, { event: 'Progress', data: { chunkLength: 300_000 } });
        host.emit(channel, { event: 'Finished' });
        return new Promise<void>((resolve) => (release = resolve));
      });
      host.answer('process.restart', () => undefined);
      host.answer('process.exit', () => undefined);
      const { fixture, text, click } = render();
      await click('.install');
      expect(text()).toContain('Downloading & installing...');
      expect(text()).not.toContain('Update & Restart');
      expect(console.log).toHaveBeenCalledWith('[Update]', 'Download size: 2.9 MB');
      expect(vi.mocked(console.log).mock.calls.filter((call) => /^Downloaded/.test(String(call[1])))).toHaveLength(3);

      release();
      await vi.advanceTimersByTimeAsync(0);
      expect(host.commands()).toContain('process.restart');
      expect(host.commands()).not.toContain('process.exit');
      await vi.advanceTimersByTimeAsync(RESTART_GRACE_MS);
      expect(host.calls.at(-1)).toEqual({ command: 'process.exit', args: { code: 0 } });
      fixture.detectChanges();
    });

    it('says so when restart and exit both fail', async () => {
      updateSlots().pendingDesktopUpdate = UPDATE;
      updateSlots().pendingDesktopUpdateVersion = UPDATE.version;
      host.answer('updater.downloadAndInstall', () => undefined);
      const { fixture, text, click } = render();
      await click('.install');
      await vi.advanceTimersByTimeAsync(RESTART_GRACE_MS);
      fixture.detectChanges();
      expect(text()).toContain(UPDATE_INSTALLED_REOPEN);
      expect(text()).toContain('Update & Restart');
    });

    it.each([
      ['a message', new Error('signature mismatch'), 'Update failed: signature mismatch. Click "Update & Restart" to try again.'],
      ['a text', 'disk full', 'Update failed: disk full. Click "Update & Restart" to try again.'],
      ['nothing', {}, 'Update failed: Unknown error. Click "Update & Restart" to try again.'],
    ])('shows a failed install with %s and offers the button again', async (_, failure, shown) => {
      updateSlots().pendingDesktopUpdate = UPDATE;
      updateSlots().pendingDesktopUpdateVersion = UPDATE.version;
      host.answer('updater.downloadAndInstall', () => Promise.reject(failure));
      const { text, click } = render();
      await click('.install');
      expect(text()).toContain(shown);
      expect(text()).toContain('Update & Restart');
      expect(host.commands()).not.toContain('process.restart');
    });

    it('re-checks when nothing is pending and says when the update is gone', async () => {
      window.dispatchEvent(new CustomEvent('desktop-update-ready', { detail: { version: '1.0.87' } }));
      host.answer('updater.check', () => null);
      const { fixture, text, click } = render();
      window.dispatchEvent(new CustomEvent('desktop-update-ready', { detail: { version: '1.0.87' } }));
      fixture.detectChanges();
      await click('.install');
      expect(host.commands()).toContain('updater.check');
      expect(text()).toContain(UPDATE_NO_LONGER_AVAILABLE);
    });
  });
});
