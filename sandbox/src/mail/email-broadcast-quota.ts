import type { Db } from '../db/database.js';

/** How many broadcast e-mails one community may send per UTC day, across every feature that sends them. */
export const dailyBroadcastLimit = 6;

export interface BroadcastQuota {
  used: number;
  limit: number;
  remaining: number;
}

function utcDay(at: Date): string {
  return at.toISOString().slice(0, 10);
}

/** The daily allowance of member broadcasts; a day's count starts again at UTC midnight. */
export class EmailBroadcastQuota {
  constructor(private readonly db: Db) {}

  status(communityId: string, at = new Date()): BroadcastQuota {
    const row = this.db.prepare('SELECT used FROM email_broadcast_days WHERE community_id = ? AND day = ?').get(communityId, utcDay(at)) as
      | { used: number }
      | undefined;
    const used = row?.used ?? 0;
    return { used, limit: dailyBroadcastLimit, remaining: Math.max(0, dailyBroadcastLimit - used) };
  }

  /** Takes one send of today's allowance; false, and nothing taken, when none is left. */
  trySpend(communityId: string, at = new Date()): boolean {
    const day = utcDay(at);
    const spent = this.db
      .prepare(
        `INSERT INTO email_broadcast_days (community_id, day, used) VALUES (@communityId, @day, 1)
         ON CONFLICT (community_id, day) DO UPDATE SET used = used + 1 WHERE used < @limit`,
      )
      .run({ communityId, day, limit: dailyBroadcastLimit });
    return spent.changes > 0;
  }

  /** Test control: today's count as given. */
  setUsed(communityId: string, used: number, at = new Date()): void {
    this.db
      .prepare('INSERT INTO email_broadcast_days (community_id, day, used) VALUES (?, ?, ?) ON CONFLICT (community_id, day) DO UPDATE SET used = excluded.used')
      .run(communityId, utcDay(at), used);
  }
}
