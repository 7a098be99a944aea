import { signal } from '@angular/core';
import { TestBed } from '@angular/core/testing';
import { of } from 'rxjs';
import { CheckoutApi } from '../../community/checkout/checkout.api';
import { ShellState } from '../../core/main/shell-state.service';
import { AdminChatRoom, ChatRoomAdminApi } from './chat-room-admin.api';
import { moveRoom, reorderPayload, roomLists } from './chat-room-order';
import { ChatRoomsPage } from './chat-rooms.page';

const room = (id: string, fields: Partial<AdminChatRoom> = {}): AdminChatRoom => ({ id, name: id, isActive: true, isAdminOnly: false, isFree: true, sortOrder: 0, groupId: null, planIds: [], ...fields });

describe('chat room order', () => {
  const rooms = [room('a', { sortOrder: 1 }), room('b', { sortOrder: 0 }), room('c', { groupId: 'g1', sortOrder: 0 }), room('d', { groupId: 'g2', sortOrder: 0 })];

  it('a room dragged into a group is sent with every room: ungrouped first without groupId, then each group counted from 0', () => {
    const lists = roomLists(rooms, ['g1', 'g2']);
    expect(lists.ungrouped.map((r) => r.id)).toEqual(['b', 'a']);
    const moved = moveRoom(lists, 'ungrouped', 0, 'group-g1', 1);
    expect(reorderPayload(moved)).toEqual([
      { id: 'a', sortOrder: 0 },
      { id: 'c', groupId: 'g1', sortOrder: 0 },
      { id: 'b', groupId: 'g1', sortOrder: 1 },
      { id: 'd', groupId: 'g2', sortOrder: 0 },
    ]);
  });

  it('the last room dragged out of a group leaves it empty; one dropped into the ungrouped list loses its group', () => {
    const moved = moveRoom(roomLists(rooms, ['g1', 'g2']), 'group-g2', 0, 'ungrouped', 0);
    expect(moved.groups.find((g) => g.id === 'g2')!.rooms).toEqual([]);
    expect(reorderPayload(moved)[0]).toEqual({ id: 'd', sortOrder: 0 });
  });
});

describe('ChatRoomsPage', () => {
  function render() {
    const api = {
      getChatRooms: vi.fn(() => of({ success: true, rooms: [room('general')], groups: [{ id: 'g1', name: 'Trading Floor', isActive: true, sortOrder: 0, rooms: [] }] })),
      createChatRoom: vi.fn(() => of({ success: true })),
    };
    TestBed.configureTestingModule({
      imports: [ChatRoomsPage],
      providers: [
        { provide: ChatRoomAdminApi, useValue: api },
        { provide: CheckoutApi, useValue: { getBillingPlans: () => of({ success: true, plans: [{ id: 'p1', name: 'Pro', priceMonthly: 19, isFree: false }] }) } },
        { provide: ShellState, useValue: { selectedAdminCommunity: signal({ id: 'c1', name: 'C', slug: 'c', memberCount: 1, userRole: 3 }) } },
      ],
    });
    const fixture = TestBed.createComponent(ChatRoomsPage);
    fixture.detectChanges();
    const element = fixture.nativeElement as HTMLElement;
    const text = () => {
      fixture.detectChanges();
      return (element.textContent ?? '').replace(/\s+/g, ' ');
    };
    const button = (label: string) => [...element.querySelectorAll('button')].find((b) => b.textContent?.trim() === label)!;
    const submit = () => {
      element.querySelector('#room-form')!.dispatchEvent(new Event('submit'));
      fixture.detectChanges();
    };
    return { api, element, text, button, submit, fixture };
  }
  const settle = () => new Promise((resolve) => setTimeout(resolve));

  it('a new channel starts active, not admin-only and without access; a blank name and a paid room without a plan send nothing', async () => {
    const { api, element, text, button, submit } = render();
    await settle();
    expect(text()).toContain('No channels in this group. Drag one here or create one.');
    button('Add Room').click();
    text();
    expect(element.querySelector<HTMLSelectElement>('#room-group')!.value).toBe('g1');
    expect(element.querySelector<HTMLInputElement>('input[name="isActive"]')!.checked).toBe(true);
    expect(element.querySelector<HTMLInputElement>('input[name="isAdminOnly"]')!.checked).toBe(false);
    submit();
    expect(text()).toContain('Name is required');
    const name = element.querySelector<HTMLInputElement>('#room-name')!;
    name.value = ' vip ';
    name.dispatchEvent(new Event('input'));
    submit();
    expect(text()).toContain('Please select an access level');
    element.querySelectorAll<HTMLButtonElement>('app-access-selector [role="radio"]')[1]!.click();
    submit();
    expect(text()).toContain('Please select at least one plan');
    expect(api.createChatRoom).not.toHaveBeenCalled();
    element.querySelector<HTMLInputElement>('app-access-selector input[type="checkbox"]')!.click();
    submit();
    expect(api.createChatRoom).toHaveBeenCalledWith('c1', { name: 'vip', groupId: 'g1', isActive: true, isAdminOnly: false, isFree: false, planIds: ['p1'] });
  });
});
