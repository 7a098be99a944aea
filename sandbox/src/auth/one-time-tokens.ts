import type { Db } from '../db/database.js';
import { hashToken, newOpaqueToken } from './opaque-token.js';

export type OneTimePurpose = 'verify-email' | 'reset-password';

/** Tokens sent by e-mail: stored hashed, valid for a limited time, good for one use. */
export class OneTimeTokens {
  constructor(
    private readonly db: Db,
    private readonly lifetimeMinutes: number,
  ) {}

  issue(userId: string, purpose: OneTimePurpose): string {
    const token = newOpaqueToken();
    this.db
      .prepare('INSERT INTO one_time_tokens (token_hash, user_id, purpose, expires_at) VALUES (?, ?, ?, ?)')
      .run(hashToken(token), userId, purpose, Date.now() + this.lifetimeMinutes * 60_000);
    return token;
  }

  /** Spends the token and returns its user, or null when it is unknown, spent, expired or for another purpose. */
  consume(token: string, purpose: OneTimePurpose): string | null {
    return this.db.transaction(() => {
      const row = this.db
        .prepare('SELECT user_id AS userId, expires_at AS expiresAt, used_at AS usedAt FROM one_time_tokens WHERE token_hash = ? AND purpose = ?')
        .get(hashToken(token), purpose) as { userId: string; expiresAt: number; usedAt: number | null } | undefined;
      if (!row || row.usedAt !== null || row.expiresAt <= Date.now()) return null;
      this.db.prepare('UPDATE one_time_tokens SET used_at = ? WHERE token_hash = ?').run(Date.now(), hashToken(token));
      return row.userId;
    })();
  }

  /** Test control: pushes the user's open tokens of this purpose past their expiry. */
  expireAllOf(userId: string): void {
    this.db.prepare('UPDATE one_time_tokens SET expires_at = ? WHERE user_id = ? AND used_at IS NULL').run(Date.now() - 1000, userId);
  }
}
