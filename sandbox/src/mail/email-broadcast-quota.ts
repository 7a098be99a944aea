import type { SandboxClock } from '../clock/sandbox-clock.js';
import type { Db } from '../db/database.js';

/** How many broadcast e-mails one community may send per UTC day unless its own limit says otherwise. */
export const defaultDailyBroadcastLimit = 6;
/** The highest allowance a community can be given. */
export const maxDailyBroadcastLimit = 1000;

export interface BroadcastQuota {
  used: number;
  limit: number;
  remaining: number;
}

function utcDay(at: Date): string {
  return at.toISOString().slice(0, 10);
}

/** The daily allowance of member broadcasts, shared by every feature that sends them; a day's count starts again at the sandbox clock's UTC midnight. */
export class EmailBroadcastQuota {
  constructor(
    private readonly db: Db,
    private readonly clock: SandboxClock,
  ) {}

  limitOf(communityId: string): number {
    const row = this.db.prepare('SELECT email_broadcast_limit AS n FROM communities WHERE id = ?').get(communityId) as { n: number } | undefined;
    return row?.n ?? defaultDailyBroadcastLimit;
  }

  setLimit(communityId: string, limit: number): void {
    this.db.prepare('UPDATE communities SET email_broadcast_limit = ? WHERE id = ?').run(limit, communityId);
  }

  status(communityId: string): BroadcastQuota {
    const row = this.db.prepare('SELECT used FROM email_broadcast_days WHERE community_id = ? AND day = ?').get(communityId, utcDay(this.clock.now())) as
      | { used: number }
      | undefined;
    const used = row?.used ?? 0;
    const limit = this.limitOf(communityId);
    return { used, limit, remaining: Math.max(0, limit - used) };
  }

  /** Takes one send of today's allowance; false, and nothing taken, when none is left. */
  trySpend(communityId: string): boolean {
    const spent = this.db
      .prepare(
        `INSERT INTO email_broadcast_days (community_id, day, used) SELECT @communityId, @day, 1 WHERE @limit > 0
         ON CONFLICT (community_id, day) DO UPDATE SET used = used + 1 WHERE used < @limit`,
      )
      .run({ communityId, day: utcDay(this.clock.now()), limit: this.limitOf(communityId) });
    return spent.changes > 0;
  }

  /** Test control: today's count as given. */
  setUsed(communityId: string, used: number): void {
    this.db
      .prepare('INSERT INTO email_broadcast_days (community_id, day, used) VALUES (?, ?, ?) ON CONFLICT (community_id, day) DO UPDATE SET used = excluded.used')
      .run(communityId, utcDay(this.clock.now()), used);
  }
}
