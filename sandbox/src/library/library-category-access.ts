import { communityById } from '../communities/community-lookup.js';
import type { CommunityRow, CommunityStore } from '../communities/community-store.js';
import { isLockedFor } from '../communities/content-access.js';
import { ContentKind } from '../communities/content-kind.js';
import type { Db } from '../db/database.js';
import { forbidden, notFound } from '../http/api-error.js';
import { isGuid } from '../http/field-checks.js';

/** A video category or podcast show (a row of community_content). */
export interface LibraryCategoryRow {
  id: string;
  community_id: string;
  kind: string;
  title: string;
  description: string | null;
  is_free: number;
  image_url: string | null;
}

export type LibraryKind = typeof ContentKind.VideoCategory | typeof ContentKind.PodcastCategory;

const refusals: Record<LibraryKind, { missing: string; locked: string }> = {
  [ContentKind.VideoCategory]: { missing: 'Category not found', locked: 'Upgrade your membership to watch these videos' },
  [ContentKind.PodcastCategory]: { missing: 'Podcast not found', locked: 'Upgrade your membership to listen to this podcast' },
};

/** Who may open which library category: anyone signed in opens free ones, paid ones need the Paid role. */
export class LibraryCategoryAccess {
  constructor(
    private readonly db: Db,
    private readonly communities: CommunityStore,
  ) {}

  community(communityId: string): CommunityRow {
    return communityById(this.communities, communityId);
  }

  /** A category of this community and kind that the user may open; one of another community is not found here. */
  readable(communityId: string, kind: LibraryKind, categoryId: string, userId: string): { category: LibraryCategoryRow; role: number | null } {
    const community = this.community(communityId);
    const category = isGuid(categoryId) ? this.find(community.id, kind, categoryId) : undefined;
    if (!category) throw notFound(refusals[kind].missing);
    const role = this.communities.roleOf(userId, community.id);
    if (isLockedFor(category.is_free === 1, role)) throw forbidden(refusals[kind].locked);
    return { category, role };
  }

  listForCommunity(communityId: string, kind: LibraryKind): LibraryCategoryRow[] {
    return this.db
      .prepare('SELECT * FROM community_content WHERE community_id = ? AND kind = ? ORDER BY created_at DESC, id')
      .all(communityId, kind) as LibraryCategoryRow[];
  }

  private find(communityId: string, kind: LibraryKind, categoryId: string): LibraryCategoryRow | undefined {
    return this.db
      .prepare('SELECT * FROM community_content WHERE id = ? AND community_id = ? AND kind = ?')
      .get(categoryId, communityId, kind) as LibraryCategoryRow | undefined;
  }
}
