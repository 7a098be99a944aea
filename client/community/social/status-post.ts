import { PagedResult, ResultEnvelope } from '../../core/records/result-envelope';
import { ReactionCount } from './reactions';

export interface StatusPostAuthor {
  userId: string;
  displayName: string;
  username?: string | null;
  profileImageUrl?: string | null;
  profileColor?: string | null;
}

/** A member's personal post, not tied to a community. */
export interface StatusPost {
  id: string;
  author: StatusPostAuthor;
  content: string;
  images?: string[] | null;
  reactions?: ReactionCount[] | null;
  myReaction?: string | null;
  likeCount?: number | null;
  commentCount?: number | null;
  createdAt: string;
}

export interface StatusPostComment {
  id: string;
  content: string;
  createdAt: string;
  author: StatusPostAuthor;
}

export const STATUS_POST_MAX_IMAGES = 4;

export interface StatusPostAnswer extends ResultEnvelope {
  data?: StatusPost | null;
}

export interface StatusPostCommentAnswer extends ResultEnvelope {
  data?: StatusPostComment | null;
}

export interface StatusPostCommentsAnswer extends PagedResult {
  comments?: StatusPostComment[] | null;
}

export interface StatusPostsAnswer extends PagedResult {
  posts?: StatusPost[] | null;
}

export interface StatusImageAnswer extends ResultEnvelope {
  imageUrl?: string | null;
}

export function statusAuthorPath(author: StatusPostAuthor): string {
  return author.username ? `/u/${encodeURIComponent(author.username)}` : `/user/${encodeURIComponent(author.userId)}`;
}
