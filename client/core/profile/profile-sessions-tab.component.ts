import { ChangeDetectionStrategy, Component, inject } from '@angular/core';
import { DeviceSession } from '../api/platform-answers';
import { DeviceSessionsState } from './device-sessions-state';
import { lastActiveText } from './profile-dates';

/** Phones and tablets by their system's name. */
export function isMobileSystem(operatingSystem: string | null | undefined): boolean {
  const name = (operatingSystem ?? '').toLowerCase();
  return name === 'android' || name === 'ios';
}

/** The sessions tab: one card per signed-in device, each but this one can be signed out. */
@Component({
  selector: 'app-profile-sessions-tab',
  template: `
    <section class="nw-card section">
      <h2>Active Sessions</h2>
      <p class="lead">Manage your logged-in devices. You can sign out of any session to revoke access.</p>
      @if (state.loading() && state.sessions().length === 0) {
        <p class="state"><span class="spinner" aria-hidden="true"></span> Loading sessions...</p>
      } @else if (state.sessions().length === 0) {
        <p class="state">No active sessions found.</p>
      } @else {
        <ul class="sessions">
          @for (session of state.sessions(); track session.id) {
            <li class="session" [class.current]="session.isCurrent">
              <span class="device" aria-hidden="true">{{ mobile(session) ? '📱' : '🖥️' }}</span>
              <div class="info">
                <div class="name">
                  {{ ' ' + session.browser + ' on ' + session.operatingSystem + ' ' }}
                  @if (session.isCurrent) {
                    <span class="this-device">This device</span>
                  }
                </div>
                <div class="meta">
                  @if (session.ipAddress) {
                    <span>{{ session.ipAddress }}</span> <span aria-hidden="true">·</span>
                  }
                  <span>Last active {{ lastActive(session) }}</span>
                </div>
              </div>
              @if (!session.isCurrent) {
                <button type="button" class="nw-button small sign-out" [disabled]="state.revoking().has(session.id)" (click)="state.revoke(session)">
                  {{ state.revoking().has(session.id) ? 'Signing out...' : ' Sign Out ' }}
                </button>
              }
            </li>
          }
        </ul>
        @if (state.sessions().length > 1) {
          <button type="button" class="nw-button danger sign-out-all" [disabled]="state.revokingOthers()" (click)="state.revokeOthers()">
            {{ state.revokingOthers() ? 'Signing out...' : 'Sign Out All Other Devices' }}
          </button>
        }
      }
    </section>
  `,
  styles: `
    .section {
      padding: 20px;
      text-align: left;
      display: flex;
      flex-direction: column;
      gap: 14px;
    }
    h2 {
      margin: 0;
      font-size: 18px;
    }
    .lead,
    .state {
      margin: 0;
      color: var(--text-secondary);
    }
    .sessions {
      list-style: none;
      margin: 0;
      padding: 0;
      display: flex;
      flex-direction: column;
      gap: 10px;
    }
    .session {
      display: flex;
      align-items: center;
      gap: 14px;
      padding: 14px;
      border: 1px solid var(--border-color);
      border-radius: 10px;
    }
    .session.current {
      border-color: var(--accent-blue);
      background: rgba(88, 101, 242, 0.1);
    }
    .device {
      font-size: 26px;
    }
    .info {
      flex: 1 1 auto;
      min-width: 0;
    }
    .name {
      font-weight: 600;
      overflow-wrap: anywhere;
    }
    .this-device {
      margin-left: 8px;
      padding: 2px 8px;
      border-radius: 10px;
      background: var(--accent-blue);
      color: #fff;
      font-size: 12px;
    }
    .meta {
      display: flex;
      flex-wrap: wrap;
      gap: 6px;
      color: var(--text-muted);
      font-size: 13px;
    }
    .sign-out-all {
      align-self: flex-start;
    }
  `,
  changeDetection: ChangeDetectionStrategy.OnPush,
})
export class ProfileSessionsTabComponent {
  protected readonly state = inject(DeviceSessionsState);

  protected mobile(session: DeviceSession): boolean {
    return isMobileSystem(session.operatingSystem);
  }

  protected lastActive(session: DeviceSession): string {
    return lastActiveText(session.lastUsedAt || session.createdAt);
  }
}
