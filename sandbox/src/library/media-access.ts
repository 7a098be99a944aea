import { communityById } from '../communities/community-lookup.js';
import type { CommunityRow, CommunityStore } from '../communities/community-store.js';
import { isLockedFor } from '../communities/content-access.js';
import { ContentKind } from '../communities/content-kind.js';
import type { PlanGate } from '../communities/plan-gate.js';
import type { Db } from '../db/database.js';
import { forbidden, notFound } from '../http/api-error.js';
import { isGuid } from '../http/field-checks.js';

/** A library video with its category, as the video page reads it. */
export interface MediaVideoRow {
  id: string;
  category_id: string;
  title: string;
  description: string | null;
  thumbnail_url: string | null;
  mux_playback_id: string | null;
  duration_seconds: number | null;
  sort_order: number;
  view_count: number;
  likes_enabled: number;
  comments_enabled: number;
  view_count_enabled: number;
  bookmarks_enabled: number;
  share_enabled: number;
  created_at: string;
  category_name: string;
  category_is_free: number;
}

export interface MediaEpisodeRow {
  id: string;
  category_id: string;
  title: string;
  description: string | null;
  cover_image_url: string | null;
  audio_url: string | null;
  mux_playback_id: string | null;
  duration_seconds: number | null;
  published_at: string;
  category_name: string;
  category_cover_image_url: string | null;
  category_is_free: number;
}

/** An album or a folder: a row of community_content. */
export interface MediaContainerRow {
  id: string;
  community_id: string;
  title: string;
  description: string | null;
  is_free: number;
}

export interface Readable<Item> {
  community: CommunityRow;
  item: Item;
  /** the viewer's role in the community, null for non-members */
  role: number | null;
}

export const selectMediaVideos = `
  SELECT v.*, c.title AS category_name, c.is_free AS category_is_free
  FROM library_videos v JOIN community_content c ON c.id = v.category_id AND c.kind = '${ContentKind.VideoCategory}'`;

const selectEpisodes = `
  SELECT e.*, c.title AS category_name, c.image_url AS category_cover_image_url, c.is_free AS category_is_free
  FROM podcast_episodes e JOIN community_content c ON c.id = e.category_id AND c.kind = '${ContentKind.PodcastCategory}'`;

/**
 * Who may open one video, episode, album or folder: anyone signed in opens free ones, paid ones open
 * from the Paid role up (staff always), a paid folder tied to plans only on one of them. An item of another community is not found in this one, and
 * a not-found answer never hints at access, so refused and missing items cannot be told apart by it.
 */
export class MediaAccess {
  constructor(
    private readonly db: Db,
    private readonly communities: CommunityStore,
    private readonly planGate?: PlanGate,
  ) {}

  video(communityId: string, videoId: string, userId: string): Readable<MediaVideoRow> {
    const community = communityById(this.communities, communityId);
    const item = isGuid(videoId)
      ? (this.db.prepare(`${selectMediaVideos} WHERE v.id = ? AND c.community_id = ?`).get(videoId, community.id) as MediaVideoRow | undefined)
      : undefined;
    return this.checked(community, item, (row) => row.category_is_free, userId, 'Video not found', 'Upgrade to access this video');
  }

  episode(communityId: string, episodeId: string, userId: string): Readable<MediaEpisodeRow> {
    const community = communityById(this.communities, communityId);
    const item = isGuid(episodeId)
      ? (this.db.prepare(`${selectEpisodes} WHERE e.id = ? AND c.community_id = ?`).get(episodeId, community.id) as MediaEpisodeRow | undefined)
      : undefined;
    return this.checked(community, item, (row) => row.category_is_free, userId, 'Episode not found', 'Upgrade to access this episode');
  }

  album(communityId: string, albumId: string, userId: string): Readable<MediaContainerRow> {
    return this.container(communityId, albumId, ContentKind.PhotoAlbum, userId, 'Album not found', 'Upgrade to access this album');
  }

  /** A paid folder tied to plans opens only to members on one of them (staff always). */
  folder(communityId: string, folderId: string, userId: string): Readable<MediaContainerRow> {
    const readable = this.container(communityId, folderId, ContentKind.FileFolder, userId, 'Folder not found', 'Upgrade to access this folder');
    const { item, community } = readable;
    if (this.planGate?.isLocked(ContentKind.FileFolder, item.id, item.is_free === 1, this.planGate.standing(userId, community.id))) {
      throw forbidden('Upgrade to access this folder');
    }
    return readable;
  }

  /** Whether a video is open to a viewer with this role (for lists that leave out what is locked). */
  static opens(isFree: number, role: number | null): boolean {
    return !isLockedFor(isFree === 1, role);
  }

  private container(communityId: string, id: string, kind: ContentKind, userId: string, missing: string, locked: string): Readable<MediaContainerRow> {
    const community = communityById(this.communities, communityId);
    const item = isGuid(id)
      ? (this.db
          .prepare('SELECT id, community_id, title, description, is_free FROM community_content WHERE id = ? AND community_id = ? AND kind = ?')
          .get(id, community.id, kind) as MediaContainerRow | undefined)
      : undefined;
    return this.checked(community, item, (row) => row.is_free, userId, missing, locked);
  }

  private checked<Item>(
    community: CommunityRow,
    item: Item | undefined,
    isFree: (item: Item) => number,
    userId: string,
    missing: string,
    locked: string,
  ): Readable<Item> {
    if (!item) throw notFound(missing);
    const role = this.communities.roleOf(userId, community.id);
    if (isLockedFor(isFree(item) === 1, role)) throw forbidden(locked);
    return { community, item, role };
  }
}
