import { demoCommunities, demoRoomGroups, demoRooms } from './demo-ids.js';
import type { DemoSocialContext } from './demo-social-seed.js';

/**
 * The demo's rooms as their admins see them: rooms written with a role take the plan form (rooms
 * for paying members open to every paid plan, staff rooms to none, so to admins only), and Market
 * Minds gets a switched-off "archive" in Trading Floor and a switched-off, empty "Off-topic" group.
 */
export function seedDemoChatAdmin({ db, hoursFromNow }: DemoSocialContext): void {
  db.exec(`
    UPDATE chat_rooms SET is_free = 0 WHERE min_role >= 1;
    INSERT OR IGNORE INTO plan_content_access (plan_id, community_id, content_type, content_id)
      SELECT p.id, r.community_id, 'chat-room', r.id
      FROM chat_rooms r JOIN billing_plans p ON p.community_id = r.community_id AND p.is_free = 0
      WHERE r.min_role = 1;
  `);
  db.prepare(
    `INSERT INTO chat_rooms (id, community_id, name, min_role, sort_order, emoji, description, is_admin_only, group_id, is_active, is_free)
     VALUES (?, ?, 'archive', 0, 9, '🗄️', 'Old threads, kept for reference', 0, ?, 0, 1)`,
  ).run(demoRooms.marketsArchive, demoCommunities.marketMinds, demoRoomGroups.tradingFloor);
  db.prepare('INSERT INTO chat_room_groups (id, community_id, name, sort_order, created_at, is_active) VALUES (?, ?, ?, ?, ?, 0)').run(
    demoRoomGroups.offTopic,
    demoCommunities.marketMinds,
    'Off-topic',
    1,
    hoursFromNow(-24 * 10),
  );
}
