import { administeredCommunity } from '../communities/community-admin-check.js';
import { ContentKind } from '../communities/content-kind.js';
import { compactRecord } from '../http/compact-record.js';
import type { Router } from '../http/router.js';
import type { SandboxServices } from '../sandbox-services.js';

interface FileFolderRow {
  id: string;
  title: string;
  description: string | null;
  is_free: number;
  item_count: number;
}

/** The community's file folders as their admins manage them, with the plans that open each. */
export function addFileFolderRoutes(router: Router, services: SandboxServices): void {
  const { db, communities, planAccess, shopContent } = services;

  router.addAuthed('GET', '/community/:communityId/files/folders', (ctx) => {
    const community = administeredCommunity(communities, ctx.user.userId, ctx.params.communityId!);
    const rows = db
      .prepare('SELECT id, title, description, is_free, item_count FROM community_content WHERE community_id = ? AND kind = ? ORDER BY created_at, id')
      .all(community.id, ContentKind.FileFolder) as FileFolderRow[];
    const plans = planAccess.plansOfMany(
      ContentKind.FileFolder,
      rows.map((row) => row.id),
    );
    return {
      success: true,
      folders: rows.map((row) =>
        compactRecord({
          id: row.id,
          name: row.title,
          description: row.description ?? undefined,
          isFree: row.is_free === 1,
          planIds: plans.get(row.id) ?? [],
          oneTimePurchasePrice: shopContent.priceOf(ContentKind.FileFolder, row.id),
          fileCount: row.item_count,
        }),
      ),
    };
  });
}
