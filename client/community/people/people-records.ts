import { ResultEnvelope } from '../../core/records/result-envelope';
import { SocialFields } from '../shared/social-links';
import { StatusPost } from '../social/status-post';

/** A community listed on a member's public profile. */
export interface ProfileCommunity {
  name: string;
  slug: string;
  iconUrl?: string | null;
}

/** Anyone's public profile, as visitors and other members see it; never carries the e-mail. */
export interface PublicProfile extends SocialFields {
  userId: string;
  displayName: string;
  username?: string | null;
  bio?: string | null;
  profileImageUrl?: string | null;
  heroImageUrl?: string | null;
  profileColor?: string | null;
  location?: string | null;
  website?: string | null;
  joinedAt: string;
  /** Whether the viewer follows this user; missing means no. */
  isFollowing?: boolean | null;
  followerCount?: number | null;
  followingCount?: number | null;
  communities?: ProfileCommunity[] | null;
  /** The first page of the user's status posts. */
  statusPosts?: { posts?: StatusPost[] | null; totalCount?: number | null } | null;
}

export interface PublicProfileAnswer extends ResultEnvelope {
  profile?: PublicProfile | null;
}

/** Someone the signed-in user has blocked. */
export interface BlockedUser {
  userId: string;
  firstName: string;
  lastName: string;
  profileImageUrl?: string | null;
  profileColor?: string | null;
  blockedAt: string;
}

export interface BlockedUsersAnswer extends ResultEnvelope {
  users?: BlockedUser[] | null;
}

/** Either side of a block between the viewer and another user. */
export interface BlockStatusAnswer extends Partial<ResultEnvelope> {
  /** The viewer blocked them. */
  isBlocked?: boolean | null;
  /** They blocked the viewer. */
  isBlockedBy?: boolean | null;
}

export interface FollowStatusAnswer extends ResultEnvelope {
  isFollowing?: boolean | null;
}
