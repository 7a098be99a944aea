import type { Db } from '../db/database.js';

/** Who follows whom; following twice or unfollowing someone not followed changes nothing. */
export class FollowStore {
  constructor(private readonly db: Db) {}

  follow(followerId: string, followedId: string): void {
    this.db
      .prepare('INSERT OR IGNORE INTO user_follows (follower_id, followed_id, followed_at) VALUES (?, ?, ?)')
      .run(followerId, followedId, new Date().toISOString());
  }

  unfollow(followerId: string, followedId: string): void {
    this.db.prepare('DELETE FROM user_follows WHERE follower_id = ? AND followed_id = ?').run(followerId, followedId);
  }

  isFollowing(followerId: string, followedId: string): boolean {
    return this.db.prepare('SELECT 1 AS found FROM user_follows WHERE follower_id = ? AND followed_id = ?').get(followerId, followedId) !== undefined;
  }

  counts(userId: string): { followerCount: number; followingCount: number } {
    return this.db
      .prepare(
        `SELECT (SELECT COUNT(*) FROM user_follows WHERE followed_id = @id) AS followerCount,
                (SELECT COUNT(*) FROM user_follows WHERE follower_id = @id) AS followingCount`,
      )
      .get({ id: userId }) as { followerCount: number; followingCount: number };
  }
}
