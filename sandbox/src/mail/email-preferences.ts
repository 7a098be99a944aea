import type { Db } from '../db/database.js';

export interface EmailPreferences {
  postEmailsEnabled: boolean;
  eventEmailsEnabled: boolean;
}

/**
 * A member's e-mail switches of one community, kept as the opt-outs that unsubscribe links write:
 * a switch is on unless its kind ("posts", "events") is opted out.
 */
export class EmailPreferenceStore {
  constructor(private readonly db: Db) {}

  read(userId: string, communityId: string): EmailPreferences {
    const rows = this.db.prepare('SELECT content_type FROM email_opt_outs WHERE user_id = ? AND community_id = ?').all(userId, communityId) as {
      content_type: string;
    }[];
    const off = new Set(rows.map((row) => row.content_type));
    return { postEmailsEnabled: !off.has('posts'), eventEmailsEnabled: !off.has('events') };
  }

  save(userId: string, communityId: string, preferences: EmailPreferences): void {
    const optOut = this.db.prepare('INSERT OR IGNORE INTO email_opt_outs (user_id, community_id, content_type, opted_out_at) VALUES (?, ?, ?, ?)');
    const optIn = this.db.prepare('DELETE FROM email_opt_outs WHERE user_id = ? AND community_id = ? AND content_type = ?');
    const now = new Date().toISOString();
    this.db.transaction(() => {
      for (const [contentType, enabled] of [['posts', preferences.postEmailsEnabled], ['events', preferences.eventEmailsEnabled]] as const) {
        if (enabled) optIn.run(userId, communityId, contentType);
        else optOut.run(userId, communityId, contentType, now);
      }
    })();
  }
}
