import { inject, Injectable, signal } from '@angular/core';
import { ApiService } from '../api/api.service';
import { DeviceSession } from '../api/platform-answers';
import { settle } from '../api/request-state';

/** The signed-in devices of the sessions tab, loaded when the profile page opens. */
@Injectable()
export class DeviceSessionsState {
  private readonly api = inject(ApiService);

  readonly sessions = signal<DeviceSession[]>([]);
  readonly loading = signal(false);
  /** Ids of sessions being signed out. */
  readonly revoking = signal<ReadonlySet<string>>(new Set());
  readonly revokingOthers = signal(false);

  async load(): Promise<void> {
    this.loading.set(true);
    const outcome = await settle(this.api.getSessions(), (answer) => answer.sessions ?? [], { fallback: 'Failed to load sessions' });
    this.loading.set(false);
    if (outcome.ok) this.sessions.set(outcome.value);
  }

  async revoke(session: DeviceSession): Promise<void> {
    if (session.isCurrent || this.revoking().has(session.id)) return;
    this.revoking.update((ids) => new Set(ids).add(session.id));
    const outcome = await settle(this.api.revokeSession(session.id), () => true, { fallback: '' });
    this.revoking.update((ids) => {
      const next = new Set(ids);
      next.delete(session.id);
      return next;
    });
    if (outcome.ok) this.sessions.update((sessions) => sessions.filter((entry) => entry.id !== session.id));
  }

  async revokeOthers(): Promise<void> {
    if (this.revokingOthers()) return;
    this.revokingOthers.set(true);
    const outcome = await settle(this.api.revokeAllOtherSessions(), () => true, { fallback: '' });
    this.revokingOthers.set(false);
    if (outcome.ok) this.sessions.update((sessions) => sessions.filter((entry) => entry.isCurrent));
  }
}
