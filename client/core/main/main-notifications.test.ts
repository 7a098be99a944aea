import { TestBed } from '@angular/core/testing';
import { Router } from '@angular/router';
import { renderShell, ShellTestHub } from '../../test-support/shell-fixture';
import { NotificationService } from '../notifications/notification.service';
import { AuthService } from '../session/auth.service';

describe('signed-in shell with the hub and the bell', () => {
  let hub: ShellTestHub;

  async function render() {
    const shell = await renderShell([{ id: 'n1', type: 'inbox', title: 'Inbox', createdAt: '2026-03-31T11:00:00Z', isRead: false, communityId: 'c1' }]);
    hub = shell.hub;
    return shell;
  }

  it('starts the hub, seeds the bell, adds live entries and stops the hub at sign-out', async () => {
    const { fixture, element } = await render();
    expect(hub.start).toHaveBeenCalled();
    expect(element.querySelector('app-top-navbar app-notification-bell .count')?.textContent?.trim()).toBe('1');
    hub.chatRoomNotification$.next({ roomId: 'r1', roomName: 'general', communityId: 'c1', authorName: 'Sam Stone', messageSnippet: 'hi' });
    fixture.detectChanges();
    expect(element.querySelector('app-notification-bell .count')?.textContent?.trim()).toBe('2');
    await TestBed.inject(AuthService).logout();
    expect(hub.stop).toHaveBeenCalled();
    expect(TestBed.inject(NotificationService).notifications()).toEqual([]);
  });

  it('carries out a click on an inbox entry', async () => {
    await render();
    const notifications = TestBed.inject(NotificationService);
    notifications.onNotificationClick(notifications.notifications()[0]!);
    await new Promise((resolve) => setTimeout(resolve));
    expect(TestBed.inject(Router).url).toBe('/app/community/c1/inbox');
    expect(notifications.unreadCount()).toBe(0);
  });

  it('opening the bell closes the user menu and the other way round', async () => {
    const { fixture, element } = await render();
    const click = (selector: string) => {
      element.querySelector<HTMLButtonElement>(selector)!.click();
      fixture.detectChanges();
    };
    click('.user-button');
    expect(element.querySelector('.user-menu')).not.toBeNull();
    click('app-notification-bell .bell');
    expect([element.querySelector('.user-menu'), element.querySelector('app-notification-bell .panel')].map(Boolean)).toEqual([false, true]);
    click('.user-button');
    expect([element.querySelector('.user-menu'), element.querySelector('app-notification-bell .panel')].map(Boolean)).toEqual([true, false]);
  });

  it('a shell destroyed while the hub is starting subscribes no handlers, so the next shell\'s entries come once', async () => {
    let finishStart: () => void = () => undefined;
    const { fixture, hub: startingHub } = await renderShell([], { hubStart: () => new Promise<void>((resolve) => (finishStart = resolve)) });
    fixture.destroy();
    finishStart();
    await new Promise((resolve) => setTimeout(resolve));
    startingHub.chatRoomNotification$.next({ roomId: 'r1', roomName: 'general', communityId: 'c1', authorName: 'Sam Stone', messageSnippet: 'hi' });
    expect(TestBed.inject(NotificationService).notifications()).toEqual([]);
  });

  it('joins the support-inbox administrator group of the administered community and leaves it when destroyed', async () => {
    const { fixture, hub: shellHub } = await renderShell([], { userRole: 2 });
    expect(shellHub.joinInboxAdmin.mock.calls).toEqual([['c1']]);
    fixture.destroy();
    await new Promise((resolve) => setTimeout(resolve));
    expect(shellHub.leaveInboxAdmin.mock.calls).toEqual([['c1']]);
    expect(shellHub.stop).toHaveBeenCalled();
  });

  it('the logo announces its navigation, which leaves direct-message mode', async () => {
    const { fixture, element } = await render();
    const announced: string[] = [];
    TestBed.inject(NotificationService).navLinkClick$.subscribe((path) => announced.push(path));
    element.querySelector<HTMLAnchorElement>('app-top-navbar a.logo')!.click();
    fixture.detectChanges();
    expect(announced).toEqual(['/app']);
  });
});
