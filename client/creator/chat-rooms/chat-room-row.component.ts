import { CdkDragHandle } from '@angular/cdk/drag-drop';
import { ChangeDetectionStrategy, Component, input, output } from '@angular/core';
import { CopyIdButtonComponent } from '../shared/copy-id-button.component';
import { AdminChatRoom } from './chat-room-admin.api';

/** One channel row of the Chat Rooms page; the page puts `cdkDrag` on it, the handle is inside. */
@Component({
  selector: 'app-chat-room-row',
  imports: [CdkDragHandle, CopyIdButtonComponent],
  template: `
    <span class="handle" cdkDragHandle aria-hidden="true" (click)="$event.stopPropagation()">⠿</span>
    <span class="name">
      <span class="emoji" aria-hidden="true">{{ room().emoji || '#' }}</span>
      <span class="room-name">{{ room().name }}</span>
      <app-copy-id-button [id]="room().id" [label]="'Copy the id of ' + room().name" />
    </span>
    <span>
      <span [class]="'nw-tone-badge ' + (room().isFree ? 'green' : 'yellow')" [title]="room().isFree ? '' : planNames()">{{ room().isFree ? 'Free' : 'Premium' }}</span>
    </span>
    <span class="description">{{ room().description || '—' }}</span>
    <span>{{ room().isActive ? 'Active' : 'Inactive' }}</span>
    <span class="row-actions" (click)="$event.stopPropagation()">
      @if (confirming()) {
        <button type="button" class="nw-button small danger" (click)="confirmDelete.emit()">Confirm Delete</button>
        <button type="button" class="nw-button small" (click)="cancelDelete.emit()">Cancel</button>
      } @else {
        <button type="button" class="nw-button small" (click)="edit.emit()">Edit</button>
        <button type="button" class="nw-button small" (click)="askDelete.emit()">Delete</button>
      }
    </span>
  `,
  styles: `
    :host {
      display: grid;
      grid-template-columns: 24px minmax(140px, 2fr) 84px minmax(90px, 3fr) 70px 180px;
      align-items: center;
      gap: 10px;
      padding: 8px 12px;
      border-bottom: 1px solid var(--border-color);
      background: var(--bg-elevated);
      cursor: pointer;
    }
    :host(:last-child) {
      border-bottom: none;
    }
    :host(:hover) {
      background: var(--bg-hover);
    }
    /* Switched off: greyed on a muted ground, without lowering the contrast of its texts. */
    :host(.dimmed) {
      background: var(--bg-input);
    }
    :host(.dimmed) .room-name,
    :host(.dimmed) .emoji {
      color: var(--text-secondary);
      font-style: italic;
    }
    .handle {
      cursor: grab;
      color: var(--text-secondary);
      text-align: center;
    }
    .name {
      display: flex;
      align-items: center;
      gap: 8px;
      min-width: 0;
    }
    .room-name {
      font-weight: 600;
      overflow: hidden;
      text-overflow: ellipsis;
      white-space: nowrap;
    }
    .description {
      color: var(--text-secondary);
      overflow: hidden;
      text-overflow: ellipsis;
      white-space: nowrap;
    }
    .row-actions {
      display: flex;
      justify-content: flex-end;
      gap: 6px;
    }
  `,
  host: { '[class.dimmed]': '!room().isActive' },
  changeDetection: ChangeDetectionStrategy.OnPush,
})
export class ChatRoomRowComponent {
  readonly room = input.required<AdminChatRoom>();
  readonly planNames = input('');
  readonly confirming = input(false);
  readonly edit = output<void>();
  readonly askDelete = output<void>();
  readonly confirmDelete = output<void>();
  readonly cancelDelete = output<void>();
}
