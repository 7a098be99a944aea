import { randomUUID } from 'node:crypto';
import type { Db } from '../db/database.js';
import { hashToken, newOpaqueToken } from './opaque-token.js';
import type { AuthenticatedUser } from './authenticated-user.js';

export interface TokenPair {
  token: string;
  refreshToken: string;
}

export interface SessionLifetimes {
  accessTokenSeconds: number;
  refreshTokenDays: number;
}

export interface OpenSessionRow {
  id: string;
  device_name: string;
  ip_address: string;
  created_at: string;
  last_active_at: string;
}

export type AccessCheck = { kind: 'valid'; user: AuthenticatedUser } | { kind: 'expired' } | { kind: 'unknown' };

export type RefreshOutcome = { kind: 'rotated'; pair: TokenPair; userId: string } | { kind: 'refused'; reason: string };

/** Told the ids of sessions that have just ended, after the change is stored. */
export type SessionsEndedListener = (sessionIds: readonly string[]) => void;

/**
 * One session per signed-in device. Access tokens are short-lived; refresh tokens rotate:
 * each works once, and presenting a spent one again ends the whole session, since only a
 * copied token can be presented twice.
 */
export class SessionStore {
  private readonly endedListeners: SessionsEndedListener[] = [];

  constructor(
    private readonly db: Db,
    private readonly lifetimes: SessionLifetimes,
  ) {}

  /** Whatever holds on to a session beyond single requests (a live hub connection) lets go of it here. */
  onSessionsEnded(listener: SessionsEndedListener): void {
    this.endedListeners.push(listener);
  }

  open(userId: string, deviceName: string, ipAddress: string): TokenPair {
    const sessionId = randomUUID();
    const now = new Date().toISOString();
    return this.db.transaction(() => {
      this.db
        .prepare(
          `INSERT INTO sessions (id, user_id, device_name, ip_address, created_at, last_active_at)
           VALUES (?, ?, ?, ?, ?, ?)`,
        )
        .run(sessionId, userId, deviceName.slice(0, 200), ipAddress, now, now);
      return this.issuePair(sessionId, userId);
    })();
  }

  checkAccessToken(token: string): AccessCheck {
    const row = this.db
      .prepare(
        `SELECT a.user_id AS userId, a.session_id AS sessionId, a.expires_at AS expiresAt, s.revoked_at AS revokedAt
         FROM access_tokens a JOIN sessions s ON s.id = a.session_id
         WHERE a.token_hash = ?`,
      )
      .get(hashToken(token)) as { userId: string; sessionId: string; expiresAt: number; revokedAt: string | null } | undefined;
    if (!row || row.revokedAt) return { kind: 'unknown' };
    if (row.expiresAt <= Date.now()) return { kind: 'expired' };
    return { kind: 'valid', user: { userId: row.userId, sessionId: row.sessionId } };
  }

  refresh(refreshToken: string): RefreshOutcome {
    let endedSession: string | undefined;
    const outcome = this.db.transaction((): RefreshOutcome => {
      const row = this.db
        .prepare(
          `SELECT r.session_id AS sessionId, r.expires_at AS expiresAt, r.used_at AS usedAt,
                  s.user_id AS userId, s.revoked_at AS revokedAt
           FROM refresh_tokens r JOIN sessions s ON s.id = r.session_id
           WHERE r.token_hash = ?`,
        )
        .get(hashToken(refreshToken)) as
        | { sessionId: string; expiresAt: number; usedAt: number | null; userId: string; revokedAt: string | null }
        | undefined;
      if (!row || row.revokedAt) return { kind: 'refused', reason: 'Invalid refresh token' };
      if (row.usedAt !== null) {
        if (this.markRevoked(row.sessionId)) endedSession = row.sessionId;
        return { kind: 'refused', reason: 'Refresh token was already used' };
      }
      if (row.expiresAt <= Date.now()) return { kind: 'refused', reason: 'Refresh token has expired' };
      this.db.prepare('UPDATE refresh_tokens SET used_at = ? WHERE token_hash = ?').run(Date.now(), hashToken(refreshToken));
      this.db.prepare('UPDATE sessions SET last_active_at = ? WHERE id = ?').run(new Date().toISOString(), row.sessionId);
      return { kind: 'rotated', pair: this.issuePair(row.sessionId, row.userId), userId: row.userId };
    })();
    if (endedSession) this.announceEnded([endedSession]);
    return outcome;
  }

  /** Ends the session a refresh token belongs to; unknown tokens are ignored. */
  closeByRefreshToken(refreshToken: string): void {
    const row = this.db
      .prepare(
        `SELECT r.session_id AS sessionId FROM refresh_tokens r JOIN sessions s ON s.id = r.session_id
         WHERE r.token_hash = ?`,
      )
      .get(hashToken(refreshToken)) as { sessionId: string } | undefined;
    if (row) this.revoke(row.sessionId);
  }

  revoke(sessionId: string): void {
    if (this.markRevoked(sessionId)) this.announceEnded([sessionId]);
  }

  revokeAllOf(userId: string): void {
    this.revokeAllBut(userId, null);
  }

  /** Ends every session of the user but the one given: signed out everywhere else. */
  revokeAllBut(userId: string, keptSessionId: string | null): void {
    const ended = this.db.transaction(() => {
      const ids = this.db
        .prepare('SELECT id FROM sessions WHERE user_id = ? AND revoked_at IS NULL AND id IS NOT ?')
        .all(userId, keptSessionId)
        .map((row) => (row as { id: string }).id);
      const revoke = this.db.prepare('UPDATE sessions SET revoked_at = ? WHERE id = ?');
      const now = new Date().toISOString();
      for (const id of ids) revoke.run(now, id);
      return ids;
    })();
    if (ended.length > 0) this.announceEnded(ended);
  }

  /** Ends one of the user's own sessions; false when the user has no such live session. */
  revokeOwn(userId: string, sessionId: string): boolean {
    const owned = this.db.prepare('SELECT 1 AS found FROM sessions WHERE id = ? AND user_id = ? AND revoked_at IS NULL').get(sessionId, userId);
    if (!owned) return false;
    this.revoke(sessionId);
    return true;
  }

  /** The user's sessions that can still be used, the most recently active first. */
  openSessionsOf(userId: string): OpenSessionRow[] {
    return this.db
      .prepare(
        `SELECT s.id, s.device_name, s.ip_address, s.created_at, s.last_active_at FROM sessions s
         WHERE s.user_id = ? AND s.revoked_at IS NULL
           AND EXISTS (SELECT 1 FROM refresh_tokens r WHERE r.session_id = s.id AND r.used_at IS NULL AND r.expires_at > ?)
         ORDER BY s.last_active_at DESC, s.created_at DESC`,
      )
      .all(userId, Date.now()) as OpenSessionRow[];
  }

  /** Ends every session of the user and forgets them with their tokens (the account is going). */
  removeAllOf(userId: string): void {
    this.revokeAllOf(userId);
    this.db.prepare('DELETE FROM sessions WHERE user_id = ?').run(userId);
  }

  /** Makes every access token of the user expired at once (and, when asked, every refresh token). */
  expireTokensOf(userId: string, includeRefreshTokens: boolean): void {
    const past = Date.now() - 1000;
    this.db.prepare('UPDATE access_tokens SET expires_at = ? WHERE user_id = ?').run(past, userId);
    if (includeRefreshTokens) {
      this.db
        .prepare('UPDATE refresh_tokens SET expires_at = ? WHERE session_id IN (SELECT id FROM sessions WHERE user_id = ?)')
        .run(past, userId);
    }
  }

  /** True when this call ended the session, false when it had already ended or never existed. */
  private markRevoked(sessionId: string): boolean {
    const result = this.db
      .prepare('UPDATE sessions SET revoked_at = ? WHERE id = ? AND revoked_at IS NULL')
      .run(new Date().toISOString(), sessionId);
    return result.changes > 0;
  }

  private announceEnded(sessionIds: readonly string[]): void {
    for (const listener of this.endedListeners) listener(sessionIds);
  }

  private issuePair(sessionId: string, userId: string): TokenPair {
    const token = newOpaqueToken();
    const refreshToken = newOpaqueToken();
    const now = Date.now();
    this.db
      .prepare('INSERT INTO access_tokens (token_hash, session_id, user_id, expires_at) VALUES (?, ?, ?, ?)')
      .run(hashToken(token), sessionId, userId, now + this.lifetimes.accessTokenSeconds * 1000);
    this.db
      .prepare('INSERT INTO refresh_tokens (token_hash, session_id, expires_at) VALUES (?, ?, ?)')
      .run(hashToken(refreshToken), sessionId, now + this.lifetimes.refreshTokenDays * 86_400_000);
    return { token, refreshToken };
  }
}
