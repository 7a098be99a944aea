import type { Db } from '../db/database.js';
import { newOpaqueToken } from '../auth/opaque-token.js';

export interface LiveFeedToken {
  community_id: string;
  user_id: string;
}

/**
 * Private feed tokens, one live token per member and community. Unlike sign-in tokens the token
 * itself is kept: podcast apps cannot sign in, so the member is shown the same address again on
 * every visit until they regenerate it.
 */
export class PodcastFeedTokens {
  constructor(private readonly db: Db) {}

  /** The member's live token, made on first use. */
  liveToken(communityId: string, userId: string): string {
    return this.db.transaction(() => this.findLiveOf(communityId, userId) ?? this.issue(communityId, userId))();
  }

  /** Retires the live token, so that every address made from it stops working, and issues a new one. */
  regenerate(communityId: string, userId: string): string {
    return this.db.transaction(() => {
      this.db
        .prepare('UPDATE podcast_feed_tokens SET retired_at = ? WHERE community_id = ? AND user_id = ? AND retired_at IS NULL')
        .run(new Date().toISOString(), communityId, userId);
      return this.issue(communityId, userId);
    })();
  }

  findLive(token: string): LiveFeedToken | undefined {
    return this.db
      .prepare('SELECT community_id, user_id FROM podcast_feed_tokens WHERE token = ? AND retired_at IS NULL')
      .get(token) as LiveFeedToken | undefined;
  }

  private findLiveOf(communityId: string, userId: string): string | undefined {
    const row = this.db
      .prepare('SELECT token FROM podcast_feed_tokens WHERE community_id = ? AND user_id = ? AND retired_at IS NULL')
      .get(communityId, userId) as { token: string } | undefined;
    return row?.token;
  }

  private issue(communityId: string, userId: string): string {
    const token = newOpaqueToken();
    this.db
      .prepare('INSERT INTO podcast_feed_tokens (token, community_id, user_id, created_at) VALUES (?, ?, ?, ?)')
      .run(token, communityId, userId, new Date().toISOString());
    return token;
  }
}
