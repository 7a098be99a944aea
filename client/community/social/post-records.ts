import { ResultEnvelope } from '../../core/records/result-envelope';
import { ReactionCount } from './reactions';

/** A community post as feeds list it. */
export interface PostSummary {
  id: string;
  communityId?: string | null;
  communityName?: string | null;
  communityIconUrl?: string | null;
  communityBannerColor?: string | null;
  title: string;
  contentPreview?: string | null;
  excerpt?: string | null;
  heroImageUrl?: string | null;
  muxPlaybackId?: string | null;
  videoStatus?: number | null;
  isFree?: boolean;
  isLocked?: boolean;
  authorName?: string | null;
  authorId?: string | null;
  authorUsername?: string | null;
  authorProfileImageUrl?: string | null;
  authorProfileColor?: string | null;
  publishedAt?: string | null;
  reactions?: ReactionCount[] | null;
  myReaction?: string | null;
  likeCount?: number | null;
  commentCount?: number | null;
  commentsEnabled?: boolean;
}

/** A comment on a community post; its text is plain, at most 2000 characters. */
export interface PostComment {
  id: string;
  content: string;
  createdAt: string;
  authorId: string;
  authorName?: string | null;
  authorUsername?: string | null;
  authorProfileImageUrl?: string | null;
  authorProfileColor?: string | null;
}

/** A post as read on its own page. */
export interface PostView extends PostSummary {
  content?: string | null;
  viewCount?: number | null;
  /** Shown without profile link or picture. */
  isSeededAuthor?: boolean;
  isMember?: boolean;
  userRole?: number | null;
  comments?: PostComment[] | null;
}

export interface MentionableMember {
  userId: string;
  firstName: string;
  lastName: string;
  profileImageUrl?: string | null;
}

export const COMMENT_MAX_LENGTH = 2000;

export interface PostViewAnswer extends ResultEnvelope {
  post?: PostView | null;
}

export interface PostCommentsAnswer extends ResultEnvelope {
  comments?: PostComment[] | null;
  hasMore?: boolean | null;
}

export interface CommentAnswer extends ResultEnvelope {
  comment?: PostComment | null;
}

export interface ReactionAnswer extends ResultEnvelope {
  reactions?: ReactionCount[] | null;
  myReaction?: string | null;
}

export interface MentionableMembersAnswer extends ResultEnvelope {
  members?: MentionableMember[] | null;
}

/** Where an author's name leads: the profile by user name, else by id. */
export function authorProfilePath(author: { authorUsername?: string | null; authorId?: string | null }): string | null {
  if (author.authorUsername) return `/u/${encodeURIComponent(author.authorUsername)}`;
  return author.authorId ? `/user/${encodeURIComponent(author.authorId)}` : null;
}
