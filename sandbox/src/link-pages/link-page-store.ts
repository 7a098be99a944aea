import type { Db } from '../db/database.js';

export const defaultLinkText = 'Join My Community';
export const defaultBackground = '#1a1a2e';

export interface PageLink {
  title: string;
  url: string;
  sortOrder: number;
}

export interface LinkPage {
  isEnabled: boolean;
  communityLinkText: string;
  backgroundColor: string;
  /** in `sortOrder` order */
  links: PageLink[];
}

interface LinkPageRow {
  community_id: string;
  is_enabled: number;
  community_link_text: string;
  background_color: string;
  links: string;
  updated_at: string;
}

/** A community's public link page; a community that never saved one has the defaults (on, no links). */
export class LinkPageStore {
  constructor(private readonly db: Db) {}

  read(communityId: string): LinkPage {
    const row = this.db.prepare('SELECT * FROM link_pages WHERE community_id = ?').get(communityId) as LinkPageRow | undefined;
    if (!row) return { isEnabled: true, communityLinkText: defaultLinkText, backgroundColor: defaultBackground, links: [] };
    const links = (JSON.parse(row.links) as PageLink[]).slice().sort((a, b) => a.sortOrder - b.sortOrder);
    return { isEnabled: row.is_enabled === 1, communityLinkText: row.community_link_text, backgroundColor: row.background_color, links };
  }

  save(communityId: string, page: LinkPage): void {
    this.db
      .prepare(
        `INSERT INTO link_pages (community_id, is_enabled, community_link_text, background_color, links, updated_at) VALUES (?, ?, ?, ?, ?, ?)
         ON CONFLICT (community_id) DO UPDATE SET is_enabled = excluded.is_enabled, community_link_text = excluded.community_link_text,
           background_color = excluded.background_color, links = excluded.links, updated_at = excluded.updated_at`,
      )
      .run(communityId, page.isEnabled ? 1 : 0, page.communityLinkText, page.backgroundColor, JSON.stringify(page.links), new Date().toISOString());
  }
}
