import { ChangeDetectionStrategy, Component, inject } from '@angular/core';
import { DmAvatarComponent } from './dm-avatar.component';
import { dmFullName } from './direct-message-records';
import { DirectMessagesState } from './direct-messages-state';

/** "New Message": people the member may write to, searched 300 ms after the last keystroke. */
@Component({
  selector: 'app-dm-user-picker',
  imports: [DmAvatarComponent],
  template: `
    <div class="nw-dialog-backdrop" (click)="dm.closeUserPicker()">
      <div class="picker" role="dialog" aria-modal="true" aria-labelledby="dm-picker-title" (click)="$event.stopPropagation()" (keydown.escape)="dm.closeUserPicker()">
        <header>
          <h2 id="dm-picker-title">New Message</h2>
          <button type="button" class="close" aria-label="Close" (click)="dm.closeUserPicker()">✕</button>
        </header>
        <input #search type="search" placeholder="Search for a user..." [value]="dm.userSearch()" (input)="dm.onSearchInput(search.value)" autofocus />
        <div class="results">
          @if (dm.userSearchLoading()) {
            <div class="state" role="status"><span class="spinner" aria-hidden="true"></span></div>
          } @else if (dm.userSearchResults().length === 0) {
            <div class="state">No users found</div>
          } @else {
            @for (user of dm.userSearchResults(); track user.userId) {
              <button type="button" class="user" (click)="dm.startWithUser(user.userId)">
                <app-dm-avatar [user]="user" [size]="32" />
                <span>{{ fullName(user) }}</span>
              </button>
            }
          }
        </div>
      </div>
    </div>
  `,
  styles: `
    .picker {
      width: min(420px, calc(100vw - 32px));
      max-height: min(520px, calc(100vh - 64px));
      display: flex;
      flex-direction: column;
      gap: 12px;
      padding: 16px;
      border-radius: 12px;
      background: var(--bg-primary);
      color: var(--text-primary);
    }
    header {
      display: flex;
      align-items: center;
      justify-content: space-between;
    }
    h2 {
      margin: 0;
      font-size: 18px;
    }
    .close {
      border: none;
      background: none;
      cursor: pointer;
      font-size: 16px;
      color: var(--text-secondary);
    }
    input {
      padding: 8px 10px;
      border-radius: 8px;
      border: 1px solid var(--border-color);
      background: var(--bg-input);
      color: var(--text-primary);
    }
    .results {
      overflow-y: auto;
      min-height: 80px;
    }
    .state {
      padding: 24px;
      text-align: center;
      color: var(--text-muted);
    }
    .user {
      display: flex;
      align-items: center;
      gap: 10px;
      width: 100%;
      padding: 8px;
      border: none;
      border-radius: 8px;
      background: none;
      color: inherit;
      cursor: pointer;
      text-align: left;
    }
    .user:hover {
      background: var(--bg-hover);
    }
    .spinner {
      display: inline-block;
      width: 20px;
      height: 20px;
      border: 3px solid var(--border-color);
      border-top-color: var(--text-secondary);
      border-radius: 50%;
      animation: spin 0.8s linear infinite;
    }
    @keyframes spin {
      to {
        transform: rotate(360deg);
      }
    }
  `,
  changeDetection: ChangeDetectionStrategy.OnPush,
})
export class DmUserPickerComponent {
  protected readonly dm = inject(DirectMessagesState);
  protected readonly fullName = dmFullName;
}
