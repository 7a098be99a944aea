import type { Db } from '../db/database.js';

export interface CommunityRow {
  id: string;
  name: string;
  slug: string;
  description: string | null;
  category: string | null;
  icon_url: string | null;
  banner_color: string | null;
  custom_domain: string | null;
  default_theme: string | null;
  owner_id: string;
  created_at: string;
  banner_url: string | null;
  support_inbox_enabled: number;
  support_inbox_label: string | null;
  affiliate_enabled: number;
}

export interface MembershipRow {
  role: number;
  billing_plan_id: string | null;
  has_used_trial: number;
}

export interface ChatRoomRow {
  id: string;
  community_id: string;
  name: string;
  min_role: number;
  sort_order: number;
  emoji: string | null;
  description: string | null;
  is_admin_only: number;
}

export interface MentionableMemberRow {
  id: string;
  first_name: string;
  last_name: string;
  profile_image_url: string | null;
}

export class CommunityStore {
  constructor(private readonly db: Db) {}

  findById(id: string): CommunityRow | undefined {
    return this.db.prepare('SELECT * FROM communities WHERE id = ?').get(id) as CommunityRow | undefined;
  }

  findBySlug(slug: string): CommunityRow | undefined {
    return this.db.prepare('SELECT * FROM communities WHERE slug = ?').get(slug) as CommunityRow | undefined;
  }

  findByDomain(domain: string): CommunityRow | undefined {
    return this.db.prepare('SELECT * FROM communities WHERE custom_domain = ?').get(domain) as CommunityRow | undefined;
  }

  /** The user's role in the community, or null when not a member. */
  roleOf(userId: string, communityId: string): number | null {
    const row = this.db
      .prepare('SELECT role FROM memberships WHERE community_id = ? AND user_id = ?')
      .get(communityId, userId) as { role: number } | undefined;
    return row ? row.role : null;
  }

  membershipOf(userId: string, communityId: string): MembershipRow | undefined {
    return this.db
      .prepare('SELECT role, billing_plan_id, has_used_trial FROM memberships WHERE community_id = ? AND user_id = ?')
      .get(communityId, userId) as MembershipRow | undefined;
  }

  /** Every community the user belongs to, with the role, oldest membership first. */
  listForMember(userId: string): (CommunityRow & { role: number; member_count: number })[] {
    return this.db
      .prepare(
        `SELECT c.*, m.role AS role,
                (SELECT COUNT(*) FROM memberships x WHERE x.community_id = c.id) AS member_count
         FROM memberships m JOIN communities c ON c.id = m.community_id
         WHERE m.user_id = ?
         ORDER BY m.joined_at, c.name`,
      )
      .all(userId) as (CommunityRow & { role: number; member_count: number })[];
  }

  addMember(communityId: string, userId: string, role: number): void {
    this.db
      .prepare('INSERT OR IGNORE INTO memberships (community_id, user_id, role, joined_at) VALUES (?, ?, ?, ?)')
      .run(communityId, userId, role, new Date().toISOString());
  }

  /**
   * Members other than `excludeUserId` whose first name, last name or full name starts with
   * `prefix` in any letter case, by name, at most `limit`.
   */
  mentionableMembers(communityId: string, excludeUserId: string, prefix: string, limit: number): MentionableMemberRow[] {
    const rows = this.db
      .prepare(
        `SELECT u.id, u.first_name, u.last_name, u.profile_image_url FROM memberships m JOIN users u ON u.id = m.user_id
         WHERE m.community_id = ? AND m.user_id <> ? ORDER BY u.first_name COLLATE NOCASE, u.last_name COLLATE NOCASE, u.id`,
      )
      .all(communityId, excludeUserId) as MentionableMemberRow[];
    const wanted = prefix.toLocaleLowerCase();
    const starts = (name: string) => name.toLocaleLowerCase().startsWith(wanted);
    return rows.filter((row) => starts(row.first_name) || starts(row.last_name) || starts(`${row.first_name} ${row.last_name}`)).slice(0, limit);
  }

  findRoom(roomId: string): ChatRoomRow | undefined {
    return this.db.prepare('SELECT * FROM chat_rooms WHERE id = ?').get(roomId) as ChatRoomRow | undefined;
  }

  isConversationParticipant(conversationId: string, userId: string): boolean {
    const row = this.db
      .prepare('SELECT 1 AS found FROM dm_conversations WHERE id = ? AND (first_user_id = ? OR second_user_id = ?)')
      .get(conversationId, userId, userId);
    return row !== undefined;
  }
}
