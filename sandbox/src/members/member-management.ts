import { joinOnboardingCommunities } from '../console/onboarding-communities.js';
import type { SubscriptionStore } from '../billing/subscription-store.js';
import { MemberRole } from '../communities/member-role.js';
import type { Db } from '../db/database.js';
import { badRequest, conflict, forbidden } from '../http/api-error.js';
import { leaveCommunityGroups } from '../hub/community-departure.js';
import type { GroupRegistry } from '../hub/group-registry.js';

export interface MemberManagementParts {
  db: Db;
  subscriptions: SubscriptionStore;
  hubRegistry: GroupRegistry;
}

/** The membership an admin acts on, already known to be of the community in the path. */
export interface ManagedMembership {
  id: string;
  community_id: string;
  user_id: string;
  role: number;
  blocked_at: string | null;
}

/** The roles an admin may hand out here; paid comes from billing and there is one owner. */
const assignableRoles: readonly number[] = [MemberRole.Member, MemberRole.Admin];

/** What a community's admins do to its members, with the rules that protect the owner and the admin. */
export class MemberManagement {
  constructor(private readonly parts: MemberManagementParts) {}

  updateRole(member: ManagedMembership, role: unknown): void {
    if (typeof role !== 'number' || !assignableRoles.includes(role)) throw badRequest('role must be 0 (Member) or 2 (Admin)');
    this.refuseOwner(member, 'The owner role cannot be changed');
    // A blocked person coming back as staff would skip the unblock that makes them a free member.
    if (member.blocked_at !== null) throw conflict('Unblock this member first');
    if (member.role === role) return;
    this.parts.db.transaction(() => {
      this.parts.db.prepare('UPDATE memberships SET role = ? WHERE id = ?').run(role, member.id);
      // A new admin starts out in the communities where the platform meets its creators.
      if (role === MemberRole.Admin) joinOnboardingCommunities(this.parts.db, member.user_id);
    })();
  }

  /** The member stays listed as blocked, without role, plan, subscription or live connection to the community. */
  block(actorId: string, member: ManagedMembership, now = new Date().toISOString()): void {
    this.refuseOwner(member, 'The owner cannot be blocked');
    if (member.user_id === actorId) throw forbidden('You cannot block yourself');
    if (member.blocked_at !== null) throw conflict('This member is already blocked');
    this.parts.db.transaction(() => {
      this.endSubscriptions(member, now);
      this.parts.db
        .prepare('UPDATE memberships SET role = ?, billing_plan_id = NULL, blocked_at = ? WHERE id = ?')
        .run(MemberRole.Member, now, member.id);
    })();
    leaveCommunityGroups(this.parts.db, this.parts.hubRegistry, member.user_id, member.community_id);
  }

  unblock(member: ManagedMembership): void {
    if (member.blocked_at === null) throw conflict('This member is not blocked');
    this.parts.db.prepare('UPDATE memberships SET role = ?, billing_plan_id = NULL, blocked_at = NULL WHERE id = ?').run(MemberRole.Member, member.id);
  }

  /** Removal lets the person join again later, unlike a block. */
  remove(actorId: string, member: ManagedMembership, now = new Date().toISOString()): void {
    this.refuseOwner(member, 'The owner cannot be removed');
    if (member.user_id === actorId) throw forbidden('You cannot remove yourself');
    this.parts.db.transaction(() => {
      this.endSubscriptions(member, now);
      this.parts.db.prepare('DELETE FROM memberships WHERE id = ?').run(member.id);
    })();
    leaveCommunityGroups(this.parts.db, this.parts.hubRegistry, member.user_id, member.community_id);
  }

  private refuseOwner(member: ManagedMembership, message: string): void {
    if (member.role === MemberRole.Owner) throw forbidden(message);
  }

  /** Ends the live subscription at once: the person loses access now, not at the end of the period. */
  private endSubscriptions(member: ManagedMembership, now: string): void {
    const live = this.parts.subscriptions.liveIn(member.user_id, member.community_id);
    if (live) this.parts.subscriptions.end(live.id, now);
  }
}
