import { ChangeDetectionStrategy, Component, input, output } from '@angular/core';
import { CommunityChatRoom } from './community-home-records';
import { COMMUNITY_ROW_STYLES } from './community-rows-tab.styles';

@Component({
  selector: 'app-community-chat-tab',
  template: `
    <div class="rows">
      @for (room of rooms(); track room.id) {
        <button type="button" class="row nw-card" (click)="room.isLocked ? locked.emit() : open.emit(room)">
          <span class="icon" aria-hidden="true">{{ room.emoji || '#' }}</span>
          <span class="text">
            <span class="name">{{ room.name }}</span>
            @if (room.description) {
              <span class="description">{{ room.description }}</span>
            }
            @if (room.isLocked) {
              <span class="unlock"> Subscribe to unlock </span>
            }
          </span>
          <span class="pill" [class.free]="room.isFree">{{ room.isFree ? 'Free' : 'Premium' }}</span>
        </button>
      }
    </div>
  `,
  styles: COMMUNITY_ROW_STYLES,
  changeDetection: ChangeDetectionStrategy.OnPush,
})
export class CommunityChatTabComponent {
  readonly rooms = input.required<CommunityChatRoom[]>();
  readonly open = output<CommunityChatRoom>();
  readonly locked = output<void>();
}
