import { Component, signal } from '@angular/core';
import { TestBed } from '@angular/core/testing';
import { ChatRoomMember } from '../channels/channel-records';
import { sortChannelMembers } from './channel-member-order';
import { ChatMembersPanelComponent } from './chat-members-panel.component';

const member = (userId: string, firstName: string, lastName: string, isOnline = false): ChatRoomMember => ({ userId, firstName, lastName, isOnline });

const MEMBERS = [member('z', 'Zoë', 'Adams'), member('e', 'émile', 'Roy'), member('s', 'Sam', 'Lee', true), member('a2', 'Ana', 'Silva'), member('a1', 'Ana', 'Cruz', true)];

describe('channel member order', () => {
  it('puts online members first, then orders by first and last name in language order', () => {
    expect(sortChannelMembers(MEMBERS, null).map((entry) => entry.userId)).toEqual(['a1', 's', 'a2', 'e', 'z']);
  });

  it('follows the live online set over the answer once there is one', () => {
    expect(sortChannelMembers(MEMBERS, new Set(['z'])).map((entry) => entry.userId)).toEqual(['z', 'a1', 'a2', 'e', 's']);
  });
});

@Component({
  imports: [ChatMembersPanelComponent],
  template: `
    <div style="position: relative">
      <app-chat-members-panel [members]="members()" [onlineUserIds]="online()" [loading]="loading()" [error]="error()" [locked]="locked()" (close)="closed = closed + 1" (openProfile)="opened.push($event)" />
    </div>
  `,
})
class PanelHost {
  readonly members = signal<ChatRoomMember[]>(MEMBERS);
  readonly online = signal<ReadonlySet<string> | null>(new Set(['s']));
  readonly loading = signal(false);
  readonly error = signal('');
  readonly locked = signal(false);
  readonly opened: string[] = [];
  closed = 0;
}

describe('app-chat-members-panel', () => {
  function render(set?: (host: PanelHost) => void) {
    const fixture = TestBed.createComponent(PanelHost);
    set?.(fixture.componentInstance);
    fixture.detectChanges();
    return { fixture, element: fixture.nativeElement as HTMLElement, host: fixture.componentInstance };
  }

  it('lists the count and the sorted rows with dots and profile titles, and reports a row and closing', () => {
    const { element, host } = render();
    expect(element.querySelector('h2')!.textContent!.replace(/\s+/g, ' ').trim()).toBe('MEMBERS — 5');
    const rows = Array.from(element.querySelectorAll<HTMLButtonElement>('.member'));
    expect(rows.map((row) => row.querySelector('.name')!.textContent)).toEqual(['Sam Lee', 'Ana Cruz', 'Ana Silva', 'émile Roy', 'Zoë Adams']);
    expect(rows.map((row) => row.querySelector('.dot')!.classList.contains('online'))).toEqual([true, false, false, false, false]);
    expect(rows[0]!.title).toBe("View Sam Lee's profile");
    rows[1]!.click();
    element.querySelector<HTMLElement>('.backdrop')!.click();
    document.dispatchEvent(new KeyboardEvent('keydown', { key: 'Escape' }));
    expect(host.opened).toEqual(['a1']);
    expect(host.closed).toBe(2);
  });

  it.each<[string, (host: PanelHost) => void, { spinner: boolean; rows: number; text: string }]>([
    ['loading with nothing cached shows a spinner', (host) => (host.members.set([]), host.loading.set(true)), { spinner: true, rows: 0, text: 'MEMBERS — 0' }],
    ['loading with a cached list shows the list', (host) => host.loading.set(true), { spinner: false, rows: 5, text: 'MEMBERS — 5' }],
    ['a failure is shown above the list', (host) => host.error.set('Could not load members'), { spinner: false, rows: 5, text: 'Could not load members' }],
    [
      'below a paid membership only the notice shows',
      (host) => host.locked.set(true),
      { spinner: false, rows: 0, text: 'Members ListViewing the members list is available to those with an active membership.' },
    ],
  ])('%s', (_label, set, expected) => {
    const { element } = render(set);
    expect(element.querySelector('.spinner') !== null).toBe(expected.spinner);
    expect(element.querySelectorAll('.member')).toHaveLength(expected.rows);
    expect(element.querySelector('.panel')!.textContent!.replace(/\s+/g, ' ').replace('×', '')).toContain(expected.text);
  });
});
