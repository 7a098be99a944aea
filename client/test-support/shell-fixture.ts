import { DirectMessagesApi } from '../messaging/direct/direct-messages.api';
import { quietDirectMessagesApi } from './quiet-direct-messages-api';
import { Component } from '@angular/core';
import { TestBed } from '@angular/core/testing';
import { provideRouter } from '@angular/router';
import { of, Subject } from 'rxjs';
import { ApiService } from '../core/api/api.service';
import { MainPage } from '../core/main/main.page';
import { ChatHubService } from '../messaging/hub/chat-hub.service';
import { HubRoomNotification } from '../messaging/hub/hub-event-records';
import { quietHub } from './quiet-hub';
import { InboxApi } from '../messaging/inbox/inbox.api';
import { storeSession, testUser } from './session-fixtures';

@Component({ template: '' })
class BlankPage {}

export type ShellTestHub = ReturnType<typeof quietHub> & { chatRoomNotification$: Subject<HubRoomNotification> };

/**
 * The signed-in shell of a member of one community ("Alpha", id c1), with a quiet hub whose
 * room notifications the test sends, and the given stored notifications.
 */
export async function renderShell(storedNotifications: object[] = [], options: { userRole?: number; hubStart?: () => Promise<void> } = {}) {
  localStorage.clear();
  storeSession(testUser());
  const hub: ShellTestHub = { ...quietHub(), chatRoomNotification$: new Subject<HubRoomNotification>() };
  if (options.hubStart) hub.start = vi.fn(options.hubStart);
  TestBed.configureTestingModule({
    imports: [MainPage],
    providers: [
      provideRouter([{ path: '**', component: BlankPage }]),
      {
        provide: ApiService,
        useValue: {
          getMyCommunities: () => of({ success: true, communities: [{ id: 'c1', name: 'Alpha', slug: 'alpha', memberCount: 5, userRole: options.userRole ?? 0 }] }),
          getProfile: () => of({ success: false }),
          getCommunityHome: () => of({ success: false }),
          getNotifications: () => of({ success: true, notifications: storedNotifications }),
        },
      },
      { provide: ChatHubService, useValue: hub },
      { provide: DirectMessagesApi, useValue: quietDirectMessagesApi() },
      { provide: InboxApi, useValue: { getInboxUnreadCount: () => of({ success: true, unreadCount: 0 }), getMyInboxThread: () => of({ success: true }) } },
    ],
  });
  // The chat view is deferred: its component must be resolved first.
  await TestBed.compileComponents();
  const fixture = TestBed.createComponent(MainPage);
  await fixture.whenStable();
  fixture.detectChanges();
  return { fixture, element: fixture.nativeElement as HTMLElement, hub };
}
