import { signal } from '@angular/core';
import { TestBed } from '@angular/core/testing';
import { ShellState } from '../../core/main/shell-state.service';
import { ChannelChatState } from './channel-chat-state';
import { ChannelListComponent } from './channel-list.component';
import { ChannelSidebar, ChatChannel } from './channel-records';

describe('app-channel-list', () => {
  function render() {
    const sidebar = signal<ChannelSidebar>({
      ungroupedRooms: [{ id: 'general', name: 'general' }],
      groups: [{ id: 'g', name: 'Trading Floor', rooms: [{ id: 'picks', name: 'pro-picks', emoji: '📈', isLocked: true }] }],
    });
    const collapsed = signal<ReadonlySet<string>>(new Set());
    const chat = {
      sidebar,
      roomsLoading: signal(false),
      collapsedChannelGroups: collapsed,
      unreadChannelIds: signal<ReadonlySet<string>>(new Set(['picks'])),
      notificationEnabledRoomIds: signal<ReadonlySet<string>>(new Set(['general'])),
      selectedChannel: signal<ChatChannel | null>({ id: 'general', name: 'general' }),
      chooseChannel: vi.fn(),
      toggleRoomNotifications: vi.fn(),
      toggleChannelGroup: (id: string) => collapsed.set(collapsed().has(id) ? new Set() : new Set([id])),
    };
    TestBed.configureTestingModule({
      providers: [
        { provide: ChannelChatState, useValue: chat },
        { provide: ShellState, useValue: { showsRoutedPage: signal(false) } },
      ],
    });
    const fixture = TestBed.createComponent(ChannelListComponent);
    fixture.detectChanges();
    const element = fixture.nativeElement as HTMLElement;
    const rows = () => [...element.querySelectorAll('.room')].map((row) => row.querySelector('.open')!.textContent!.replace(/\s+/g, ' ').trim());
    return { fixture, element, chat, rows };
  }

  it('lists ungrouped rooms, then each group under its name in capitals, with lock, unread and open marks', () => {
    const { element, rows } = render();
    expect(rows()).toEqual(['#general', '📈pro-picks🔒']);
    expect(element.querySelector('.group')?.textContent).toContain('TRADING FLOOR');
    expect([...element.querySelectorAll('.room')].map((row) => [row.classList.contains('active'), row.classList.contains('unread')])).toEqual([
      [true, false],
      [false, true],
    ]);
  });

  it('switches notifications without opening the room, and collapses a group', () => {
    const { fixture, element, chat, rows } = render();
    element.querySelector<HTMLButtonElement>('.room .bell')!.click();
    expect([chat.toggleRoomNotifications.mock.calls.length, chat.chooseChannel.mock.calls.length]).toEqual([1, 0]);
    element.querySelector<HTMLButtonElement>('.group')!.click();
    fixture.detectChanges();
    expect(rows()).toEqual(['#general']);
  });
});
