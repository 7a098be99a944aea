import type { Db } from './database.js';
import { demoPickLists, demoPlans, demoRooms } from './demo-ids.js';

/**
 * The creator's side of Market Minds' pick lists: "Pro Picks" is for Pro Investor, tells members in
 * the app and posts to #pro-picks.
 */
export function seedStockAlertDemo(db: Db): void {
  db.prepare('UPDATE stock_pick_lists SET plan_ids = ?, notify_in_app = 1, notify_chat_room_ids = ? WHERE id = ?').run(
    JSON.stringify([demoPlans.proInvestor]),
    JSON.stringify([demoRooms.marketsProPicks]),
    demoPickLists.proPicks,
  );
}
