import type { Db } from '../db/database.js';
import { MemberRole } from './member-role.js';
import type { CommunitySettings } from './community-settings.js';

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
  affiliate_cookie_days: number;
  affiliate_recurring: number;
  /** JSON object of the community's social handles and addresses (CommunitySocialLinks) */
  social_links: string;
  comments_enabled: number;
  custom_domain_verified: number;
  /** the TXT record value that proves the custom domain; null without a domain */
  custom_domain_token: string | null;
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
  /** readable by every member; otherwise by the members of its plans (plan_ids), and admins */
  is_free: number;
  /** JSON list of the billing plans that open a paid room */
  plan_ids: string;
  /** the room's group is switched on (1 for ungrouped rooms) */
  group_active: number;
}

/** Rooms with their plans and their group's switch, as the room access rule reads them; add WHERE and ORDER BY. */
export const chatRoomSelect = `SELECT r.*,
    COALESCE((SELECT json_group_array(p.plan_id) FROM plan_content_access p WHERE p.content_type = 'chat-room' AND p.content_id = r.id), '[]') AS plan_ids,
    COALESCE(g.is_active, 1) AS group_active
  FROM chat_rooms r LEFT JOIN chat_room_groups g ON g.id = r.group_id`;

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

  /** The user's role in the community, or null when not a member (a blocked one is none). */
  roleOf(userId: string, communityId: string): number | null {
    const row = this.db
      .prepare('SELECT role FROM memberships WHERE community_id = ? AND user_id = ? AND blocked_at IS NULL')
      .get(communityId, userId) as { role: number } | undefined;
    return row ? row.role : null;
  }

  /** A blocked membership is none: whatever serves members must not serve that person. */
  membershipOf(userId: string, communityId: string): MembershipRow | undefined {
    return this.db
      .prepare('SELECT role, billing_plan_id, has_used_trial, referral_code FROM memberships WHERE community_id = ? AND user_id = ? AND blocked_at IS NULL')
      .get(communityId, userId) as MembershipRow | undefined;
  }

  /** One community with its size and the user's role in it (null when not a member). */
  findCounted(id: string, userId: string): (CommunityRow & { role: number | null; member_count: number }) | undefined {
    return this.db
      .prepare(
        `SELECT c.*, (SELECT role FROM memberships m WHERE m.community_id = c.id AND m.user_id = ? AND m.blocked_at IS NULL) AS role,
                (SELECT COUNT(*) FROM memberships x WHERE x.community_id = c.id) AS member_count
         FROM communities c WHERE c.id = ?`,
      )
      .get(userId, id) as (CommunityRow & { role: number | null; member_count: number }) | undefined;
  }

  /** Every community the user belongs to, with the role, oldest membership first. */
  listForMember(userId: string): (CommunityRow & { role: number; member_count: number })[] {
    return this.db
      .prepare(
        `SELECT c.*, m.role AS role,
                (SELECT COUNT(*) FROM memberships x WHERE x.community_id = c.id) AS member_count
         FROM memberships m JOIN communities c ON c.id = m.community_id
         WHERE m.user_id = ? AND m.blocked_at IS NULL
         ORDER BY m.joined_at, c.name`,
      )
      .all(userId) as (CommunityRow & { role: number; member_count: number })[];
  }

  /** Whether the user was blocked from the community; such a person may not join it again. */
  isBlockedFrom(userId: string, communityId: string): boolean {
    return this.db.prepare('SELECT 1 FROM memberships WHERE community_id = ? AND user_id = ? AND blocked_at IS NOT NULL').get(communityId, userId) !== undefined;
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

  /**
   * Paid access given back (a dispute went the community's way): a free, unblocked member pays on
   * the plan again; staff and members who left or were blocked are left alone.
   */
  restorePaidPlan(communityId: string, userId: string, planId: string): void {
    this.db
      .prepare('UPDATE memberships SET role = ?, billing_plan_id = ? WHERE community_id = ? AND user_id = ? AND role = ? AND blocked_at IS NULL')
      .run(MemberRole.Paid, planId, communityId, userId, MemberRole.Member);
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
    // A member without a name cannot be mentioned by one.
    const named = rows.filter((row) => `${row.first_name}${row.last_name}`.trim() !== '');
    return named.filter((row) => starts(row.first_name) || starts(row.last_name) || starts(`${row.first_name} ${row.last_name}`)).slice(0, limit);
  }

  /**
   * Stores a whole settings object. A domain other than the one stored (in any letter case) starts
   * unproven with `newDomainToken`; the same domain keeps its state.
   */
  replaceSettings(id: string, settings: CommunitySettings, newDomainToken: () => string): void {
    const current = this.findById(id);
    if (!current) return;
    const sameDomain = settings.customDomain !== null && current.custom_domain?.toLowerCase() === settings.customDomain;
    const verified = sameDomain ? current.custom_domain_verified : 0;
    const token = settings.customDomain === null ? null : sameDomain && current.custom_domain_token ? current.custom_domain_token : newDomainToken();
    this.db
      .prepare(
        `UPDATE communities SET name = @name, description = @description, banner_color = @bannerColor, category = @category,
           social_links = @socialLinks, custom_domain = @customDomain, custom_domain_verified = @verified, custom_domain_token = @token,
           default_theme = @defaultTheme, comments_enabled = @commentsEnabled,
           support_inbox_enabled = @supportInboxEnabled, support_inbox_label = @supportInboxLabel
         WHERE id = @id`,
      )
      .run({
        id,
        name: settings.name,
        description: settings.description,
        bannerColor: settings.bannerColor,
        category: settings.category,
        socialLinks: JSON.stringify(settings.socialLinks),
        customDomain: settings.customDomain,
        verified,
        token,
        defaultTheme: settings.defaultTheme,
        commentsEnabled: settings.commentsEnabled ? 1 : 0,
        supportInboxEnabled: settings.supportInboxEnabled ? 1 : 0,
        supportInboxLabel: settings.supportInboxLabel,
      });
  }

  /** Another community holding the domain, in any letter case. */
  domainHolder(domain: string, exceptId: string): CommunityRow | undefined {
    return this.db.prepare('SELECT * FROM communities WHERE custom_domain = ? COLLATE NOCASE AND id <> ?').get(domain, exceptId) as CommunityRow | undefined;
  }

  markDomainVerified(id: string): void {
    this.db.prepare('UPDATE communities SET custom_domain_verified = 1 WHERE id = ? AND custom_domain IS NOT NULL').run(id);
  }

  setPicture(id: string, picture: 'icon' | 'banner', url: string | null): void {
    const column = picture === 'icon' ? 'icon_url' : 'banner_url';
    this.db.prepare(`UPDATE communities SET ${column} = ? WHERE id = ?`).run(url, id);
  }

  findRoom(roomId: string): ChatRoomRow | undefined {
    return this.db.prepare(`${chatRoomSelect} WHERE r.id = ?`).get(roomId) as ChatRoomRow | undefined;
  }
}
