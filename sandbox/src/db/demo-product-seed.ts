import { ContentKind } from '../communities/content-kind.js';
import type { Db } from './database.js';
import { demoCommunities, demoContent, demoProducts } from './demo-ids.js';

/**
 * Pixel Forge's products as the editor shows them: the Starter Sprite Pack is a published file,
 * the Pixel Art Masterclass a draft sold as an outside link, the Palette Cheatsheet a free file.
 */
export function seedProductDemo(db: Db, mediaBaseUrl: string): void {
  db.prepare("UPDATE community_content SET file_name = 'sprite-sheet.svg', file_size = 1151, download_url = COALESCE(download_url, ?) WHERE id = ?").run(
    `${mediaBaseUrl}/studio-1.svg`,
    demoContent.starterSpritePack,
  );
  const insert = db.prepare(
    `INSERT INTO community_content (id, community_id, kind, title, description, item_count, is_free, price, created_at, delivery_type, external_url,
       download_url, file_name, file_size, product_status)
     VALUES (?, ?, ?, ?, ?, 0, ?, ?, ?, ?, ?, ?, ?, ?, ?)`,
  );
  const day = 86_400_000;
  insert.run(demoProducts.masterclassLink, demoCommunities.pixelForge, ContentKind.DigitalProduct, 'Pixel Art Masterclass', 'Six live sessions on shading and animation.', 0, 49,
    new Date(Date.now() - 2 * day).toISOString(), 1, 'https://masterclass.example.com/pixel-art', null, null, null, 0);
  insert.run(demoProducts.paletteCheatsheet, demoCommunities.pixelForge, ContentKind.DigitalProduct, 'Palette Cheatsheet', 'Twelve retro palettes with hex codes.', 1, 0,
    new Date(Date.now() - 5 * day).toISOString(), 0, null, `${mediaBaseUrl}/market-chart.svg`, 'palette-cheatsheet.svg', 1109, 1);
}
