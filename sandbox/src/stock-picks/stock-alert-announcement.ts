import { postChatMessage } from '../chat/chat-message-posting.js';
import { isLockedFor } from '../communities/content-access.js';
import type { SandboxServices } from '../sandbox-services.js';
import { listRoomIds, type StoredPick } from './pick-list-admin-store.js';
import type { PickListRow } from './stock-pick-store.js';

const actionWords = ['Opened', 'Added to', 'Trimmed', 'Closed'] as const;

function money(value: number): string {
  return value >= 1 ? value.toFixed(2) : String(Number(value.toFixed(4)));
}

/** The alert's words: "Opened AAPL short at $100.00 (3% of portfolio)". */
export function alertText(entry: StoredPick): string {
  const side = entry.is_short === 1 ? ' short' : '';
  const size = entry.position_size_percent > 0 ? ` (${entry.position_size_percent}% of portfolio)` : '';
  return `${actionWords[entry.action] ?? 'Opened'} ${entry.symbol}${side} at $${money(entry.price ?? 0)}${size}`;
}

/**
 * A new entry of a published list goes out: as a card in each chat room the list names (through the
 * chat's own posting, so it is live and room access holds), and, with in-app alerts on, as a
 * notification to every member the list is open to. Drafts announce nothing.
 */
export function announceStockPick(services: SandboxServices, list: PickListRow, entry: StoredPick, authorId: string, showStopLoss: boolean): void {
  if (list.status !== 1) return;
  const text = alertText(entry);
  const fields = [
    { label: 'Price', value: `$${money(entry.price ?? 0)}` },
    { label: 'Size', value: `${entry.position_size_percent}%` },
    ...(showStopLoss && entry.stop_loss_price !== null ? [{ label: 'Stop Loss', value: `$${money(entry.stop_loss_price)}` }] : []),
  ];
  const card = `[card]${JSON.stringify({ color: '#16a34a', title: `${list.name}: ${entry.symbol}`, fields })}[/card]${text}${entry.notes ? `\n${entry.notes}` : ''}`;
  const rooms = services.chatRooms.rooms(list.community_id).filter((room) => listRoomIds(list).includes(room.id));
  for (const room of rooms) postChatMessage(services, room, authorId, { content: card });

  if (list.notify_in_app !== 1) return;
  const author = services.users.findById(authorId);
  const members = services.db.prepare('SELECT user_id, role FROM memberships WHERE community_id = ?').all(list.community_id) as { user_id: string; role: number }[];
  for (const member of members) {
    if (member.user_id === authorId || isLockedFor(list.is_free === 1, member.role)) continue;
    services.notifications.add({
      userId: member.user_id,
      type: 'stock-alert',
      title: list.name,
      message: text,
      avatarUrl: author?.profile_image_url ?? null,
      avatarColor: author?.profile_color ?? '#5865f2',
      avatarInitials: `${author?.first_name.charAt(0) ?? ''}${author?.last_name.charAt(0) ?? ''}`.toUpperCase(),
      roomId: '',
      communityId: list.community_id,
      messageId: entry.id,
      createdAt: entry.created_at,
    });
  }
}
