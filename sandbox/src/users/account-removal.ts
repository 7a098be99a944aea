import type { SessionStore } from '../auth/session-store.js';
import type { Db } from '../db/database.js';

/** What authored content shows for the author of a deleted account. */
export const deletedUserName = { first: 'Deleted', last: 'user.' } as const;

/**
 * Deletes an account: the user row stays, emptied of everything personal, so that posts, comments,
 * messages, payments and owned communities keep their author; signing in, sessions, interests,
 * memberships, follows, blocks and e-mail choices go. Live hub connections of the account close.
 */
export class AccountRemoval {
  constructor(
    private readonly db: Db,
    private readonly sessions: SessionStore,
  ) {}

  remove(userId: string): void {
    this.sessions.removeAllOf(userId);
    const now = new Date().toISOString();
    this.db.transaction(() => {
      this.db
        .prepare(
          `UPDATE users SET email = ?, password_hash = '!', first_name = ?, last_name = ?, username = NULL, display_name = NULL,
             bio = NULL, profile_image_url = NULL, hero_image_url = NULL, profile_color = NULL, location = NULL, website = NULL,
             social_links = '{}', email_confirmed = 0, master_access = 0, deleted_at = ? WHERE id = ?`,
        )
        // An address no mailbox can have; the id keeps it unique.
        .run(`deleted-${userId}@deleted.invalid`, deletedUserName.first, deletedUserName.last, now, userId);
      for (const statement of [
        'DELETE FROM user_interests WHERE user_id = @id',
        'DELETE FROM memberships WHERE user_id = @id',
        'DELETE FROM user_follows WHERE follower_id = @id OR followed_id = @id',
        'DELETE FROM user_blocks WHERE blocker_id = @id OR blocked_id = @id',
        'DELETE FROM email_opt_outs WHERE user_id = @id',
        'DELETE FROM email_unsubscribe_tokens WHERE user_id = @id',
        'DELETE FROM chat_room_subscriptions WHERE user_id = @id',
        'DELETE FROM one_time_tokens WHERE user_id = @id',
        'DELETE FROM podcast_feed_tokens WHERE user_id = @id',
      ]) {
        this.db.prepare(statement).run({ id: userId });
      }
    })();
  }
}
