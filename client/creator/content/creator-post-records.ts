import { PagedResult, ResultEnvelope } from '../../core/records/result-envelope';

/** 0 Draft, 1 Published, 2 Archived; a published post whose time has not come is scheduled. */
export const PostStatus = { Draft: 0, Published: 1, Archived: 2 } as const;

/** 0 none, 1 waiting for the upload, 2 processing, 3 ready, 4 failed; missing reads 0. */
export const VideoStatus = { None: 0, AwaitingUpload: 1, Processing: 2, Ready: 3, Failed: 4 } as const;

/** A post as the creator's list shows it. */
export interface CreatorPostListItem {
  id: string;
  title: string;
  excerpt?: string | null;
  status: number;
  isFree: boolean;
  planIds?: string[] | null;
  publishedAt?: string | null;
  createdAt?: string | null;
  viewCount?: number | null;
}

/** A post as the editor reads it. */
export interface CreatorPost {
  id: string;
  title: string;
  excerpt?: string | null;
  content?: string | null;
  heroImageUrl?: string | null;
  heroVideoUrl?: string | null;
  isFree: boolean;
  planIds?: string[] | null;
  oneTimePurchasePrice?: number | null;
  status: number;
  publishedAt?: string | null;
  videoStatus?: number | null;
  muxPlaybackId?: string | null;
  videoDuration?: number | null;
  videoThumbnailUrl?: string | null;
}

/** What the editor writes. */
export interface CreatorPostBody {
  title: string;
  excerpt: string;
  content: string;
  heroImageUrl?: string;
  heroVideoUrl?: string;
  isFree: boolean;
  planIds: string[];
  oneTimePurchasePrice: number | null;
  status: number;
  scheduledPublishAt: string | null;
  sendEmailNotification?: boolean;
}

export interface CreatorPostsQuery {
  search?: string;
  status?: number;
  page: number;
  pageSize: number;
}

export interface CreatorPostsAnswer extends PagedResult {
  posts?: CreatorPostListItem[] | null;
}

export interface CreatorPostAnswer extends ResultEnvelope {
  post?: CreatorPost | null;
}

export interface ContentImageAnswer extends ResultEnvelope {
  url?: string | null;
}

export interface EmailBroadcastStatus extends Partial<ResultEnvelope> {
  used?: number | null;
  limit?: number | null;
  remaining?: number | null;
}

export interface PostUploadUrlAnswer extends ResultEnvelope {
  uploadUrl?: string | null;
}
