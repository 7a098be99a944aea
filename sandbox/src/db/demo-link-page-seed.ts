import type { Db } from './database.js';
import { demoCommunities } from './demo-ids.js';

/**
 * Market Minds' link page: three links and, stored as an older editor once allowed, a
 * "javascript:" one that the public page must never follow.
 */
export function seedLinkPageDemo(db: Db): void {
  const links = [
    { title: 'Free Market Newsletter', url: 'https://marketminds.example.com/newsletter', sortOrder: 0 },
    { title: 'YouTube Channel', url: 'https://www.youtube.com/@marketminds', sortOrder: 1 },
    { title: 'Email Caleb', url: 'mailto:caleb@marketminds.example.com', sortOrder: 2 },
    { title: 'Old Promo', url: 'javascript:alert(document.cookie)', sortOrder: 3 },
  ];
  db.prepare(
    `INSERT INTO link_pages (community_id, is_enabled, community_link_text, background_color, links, updated_at) VALUES (?, 1, ?, ?, ?, ?)`,
  ).run(demoCommunities.marketMinds, 'Join Market Minds', '#0c4a6e', JSON.stringify(links), new Date().toISOString());
}
