import { provideHttpClient } from '@angular/common/http';
import { HttpTestingController, provideHttpClientTesting } from '@angular/common/http/testing';
import { Component } from '@angular/core';
import { ComponentFixture, TestBed } from '@angular/core/testing';
import { provideRouter, Router } from '@angular/router';
import { TEST_API } from '../../test-support/session-fixtures';
import { API_BASE_URL } from '../api/api-base-url';
import { NotificationBellComponent } from './notification-bell.component';
import { NotificationEntry } from './notification-entry';
import { NotificationService } from './notification.service';

@Component({ template: '' })
class BlankPage {}

const unread = (count: number): NotificationEntry[] =>
  Array.from({ length: count }, (_, index) => ({ id: `n${index}`, type: 'chat', title: `Entry ${index}`, isUnread: true }));

describe('notification bell', () => {
  let fixture: ComponentFixture<NotificationBellComponent>;
  let service: NotificationService;
  let backend: HttpTestingController;

  beforeEach(() => {
    TestBed.configureTestingModule({
      providers: [
        provideHttpClient(),
        provideHttpClientTesting(),
        provideRouter([{ path: '**', component: BlankPage }]),
        { provide: API_BASE_URL, useValue: TEST_API },
      ],
    });
    service = TestBed.inject(NotificationService);
    backend = TestBed.inject(HttpTestingController);
    fixture = TestBed.createComponent(NotificationBellComponent);
  });

  afterEach(() => backend.verify());

  const host = () => fixture.nativeElement as HTMLElement;
  const text = (selector: string) => host().querySelector(selector)?.textContent?.trim();
  function openList(): void {
    host().querySelector<HTMLButtonElement>('.bell')!.click();
    fixture.detectChanges();
  }
  function clickButton(label: string): void {
    [...host().querySelectorAll<HTMLButtonElement>('button')].find((button) => button.textContent?.trim() === label)!.click();
    fixture.detectChanges();
  }

  it.each([
    [0, undefined],
    [1, '1'],
    [9, '9'],
    [10, '9+'],
    [12, '9+'],
  ])('with %i unread entries shows the badge %s', (count, badge) => {
    service.setNotifications(unread(count));
    fixture.detectChanges();
    expect(text('.count')).toBe(badge);
  });

  it('lists the first five entries and offers to mark all read', () => {
    service.setNotifications(unread(12));
    fixture.detectChanges();
    openList();
    expect([...host().querySelectorAll('.title')].map((title) => title.textContent)).toEqual(['Entry 0', 'Entry 1', 'Entry 2', 'Entry 3', 'Entry 4']);
    expect(text('h3')).toBe('Notifications');
    clickButton('Mark all read');
    expect(service.unreadCount()).toBe(0);
    const error = vi.spyOn(console, 'error').mockImplementation(() => undefined);
    backend.expectOne({ method: 'PATCH', url: `${TEST_API}/notifications/read-all` }).flush({}, { status: 500, statusText: 'Error' });
    expect(error.mock.calls[0]![0]).toBe('Failed to mark all notifications as read');
    // The bell stays read even though the server failed.
    expect(service.unreadCount()).toBe(0);
    vi.restoreAllMocks();
  });

  it('says so when there are no notifications', () => {
    fixture.detectChanges();
    openList();
    expect(text('.empty')).toBe('No notifications yet');
    expect(host().querySelector('.header .link')).toBeNull();
  });

  it('announces a click on an entry and closes the list', () => {
    const clicked: string[] = [];
    service.notificationClick$.subscribe((clickedEntry) => clicked.push(clickedEntry.id));
    service.setNotifications(unread(2));
    fixture.detectChanges();
    openList();
    host().querySelector<HTMLButtonElement>('.entry')!.click();
    fixture.detectChanges();
    expect(clicked).toEqual(['n0']);
    expect(host().querySelector('.panel')).toBeNull();
  });

  it('"View all notifications" announces the link and opens the page', async () => {
    const links: string[] = [];
    service.navLinkClick$.subscribe((path) => links.push(path));
    fixture.detectChanges();
    openList();
    clickButton('View all notifications');
    await fixture.whenStable();
    expect(links).toEqual(['/app/notifications']);
    expect(TestBed.inject(Router).url).toBe('/app/notifications');
  });
});
