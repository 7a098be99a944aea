import { Component } from '@angular/core';
import { TestBed } from '@angular/core/testing';
import { provideRouter, Router } from '@angular/router';
import { of, Subject } from 'rxjs';
import { FakeDesktopHost } from '../../test-support/fake-desktop-host';
import { quietHub } from '../../test-support/quiet-hub';
import { storeSession, testUser } from '../../test-support/session-fixtures';
import { ChatHubService } from '../../messaging/hub/chat-hub.service';
import { HubRoomNotification } from '../../messaging/hub/hub-event-records';
import { ApiService } from '../api/api.service';
import { MainPage } from './main.page';

@Component({ template: '' })
class BlankPage {}

describe('signed-in shell inside the desktop host', () => {
  let host: FakeDesktopHost;
  let hub: ReturnType<typeof quietHub> & { chatRoomNotification$: Subject<HubRoomNotification> };

  async function render() {
    localStorage.clear();
    storeSession(testUser());
    hub = { ...quietHub(), chatRoomNotification$: new Subject<HubRoomNotification>() };
    TestBed.configureTestingModule({
      providers: [
        provideRouter([{ path: '**', component: BlankPage }]),
        {
          provide: ApiService,
          useValue: {
            getMyCommunities: () => of({ success: true, communities: [{ id: 'c1', name: 'Alpha', slug: 'alpha', memberCount: 5, userRole: 0 }] }),
            getProfile: () => of({ success: false }),
            getCommunityHome: () => of({ success: false }),
            getNotifications: () => of({ success: true, notifications: [] }),
          },
        },
        { provide: ChatHubService, useValue: hub },
      ],
    });
    const fixture = TestBed.createComponent(MainPage);
    await fixture.whenStable();
    await new Promise((resolve) => setTimeout(resolve));
    fixture.detectChanges();
    return { fixture, element: fixture.nativeElement as HTMLElement };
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
