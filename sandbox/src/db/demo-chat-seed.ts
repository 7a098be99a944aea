import { MemberRole } from '../communities/member-role.js';
import { demoCommunities, demoRoomGroups, demoRooms } from './demo-ids.js';
import type { DemoSocialContext } from './demo-social-seed.js';

/** Market Minds' room group "Trading Floor" with the paid pro-picks and the free charts room. */
export function seedDemoChat({ db, hoursFromNow }: DemoSocialContext): void {
  db.prepare('INSERT INTO chat_room_groups (id, community_id, name, sort_order, created_at) VALUES (?, ?, ?, ?, ?)').run(
    demoRoomGroups.tradingFloor,
    demoCommunities.marketMinds,
    'Trading Floor',
    0,
    hoursFromNow(-24 * 30),
  );
  db.prepare('UPDATE chat_rooms SET group_id = ? WHERE id = ?').run(demoRoomGroups.tradingFloor, demoRooms.marketsProPicks);
  db.prepare(
    `INSERT INTO chat_rooms (id, community_id, name, min_role, sort_order, emoji, description, is_admin_only, group_id)
     VALUES (?, ?, 'charts', ?, 3, '📊', 'Chart reads and setups', 0, ?)`,
  ).run(demoRooms.marketsCharts, demoCommunities.marketMinds, MemberRole.Member, demoRoomGroups.tradingFloor);
}
