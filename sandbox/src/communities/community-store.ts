import type { Db } from '../db/database.js';
import { MemberRole } from './member-role.js';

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
  affiliate_commission_percent: number;
}

export interface MembershipRow {
  role: number;
  billing_plan_id: string | null;
  has_used_trial: number;
  referral_code: string | null;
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
  group_id: string | null;
  is_active: number;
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
      .prepare('SELECT role, billing_plan_id, has_used_trial, referral_code FROM memberships WHERE community_id = ? AND user_id = ?')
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

  /** Adds the member unless already there; true when added. A referral code is kept only with a new membership. */
  addMember(communityId: string, userId: string, role: number, referralCode: string | null = null): boolean {
    return (
      this.db
        .prepare('INSERT OR IGNORE INTO memberships (community_id, user_id, role, joined_at, referral_code) VALUES (?, ?, ?, ?, ?)')
        .run(communityId, userId, role, new Date().toISOString(), referralCode).changes === 1
    );
  }

  /**
   * A paid subscription started: the member (added when missing) pays on the plan. Staff keep their
   * role and stay without plan; a referral code counts only where the member has none yet.
   */
  startPaidPlan(communityId: string, userId: string, planId: string, options: { usedTrial: boolean; referralCode: string | null }): void {
    this.db
      .prepare(
        `INSERT INTO memberships (community_id, user_id, role, joined_at, billing_plan_id, has_used_trial, referral_code)
         VALUES (@communityId, @userId, @paid, @now, @planId, @usedTrial, @referralCode)
         ON CONFLICT (community_id, user_id) DO UPDATE SET
           role = MAX(role, excluded.role),
           billing_plan_id = CASE WHEN role >= @admin THEN billing_plan_id ELSE excluded.billing_plan_id END,
           has_used_trial = MAX(has_used_trial, excluded.has_used_trial),
           referral_code = COALESCE(referral_code, excluded.referral_code)`,
      )
      .run({
        communityId,
        userId,
        planId,
        paid: MemberRole.Paid,
        admin: MemberRole.Admin,
        now: new Date().toISOString(),
        usedTrial: options.usedTrial ? 1 : 0,
        referralCode: options.referralCode,
      });
  }

  /** A paying member moved to another plan; staff are left alone. */
  followPlanChange(communityId: string, userId: string, planId: string): void {
    this.db
      .prepare('UPDATE memberships SET billing_plan_id = ? WHERE community_id = ? AND user_id = ? AND role = ?')
      .run(planId, communityId, userId, MemberRole.Paid);
  }

  /** A subscription ended: a paying member becomes a free one; staff are left alone. */
  endPaidPlan(communityId: string, userId: string): void {
    this.db
      .prepare('UPDATE memberships SET role = ?, billing_plan_id = NULL WHERE community_id = ? AND user_id = ? AND role = ?')
      .run(MemberRole.Member, communityId, userId, MemberRole.Paid);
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
}
