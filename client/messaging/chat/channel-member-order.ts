import { ChatRoomMember } from '../channels/channel-records';

const NAME_ORDER = new Intl.Collator(undefined, { sensitivity: 'base' });

/**
 * Whether a member is online: the live set when there is one (presence events move it on),
 * else what the members answer said.
 */
export function memberOnline(member: ChatRoomMember, onlineUserIds: ReadonlySet<string> | null | undefined): boolean {
  return onlineUserIds ? onlineUserIds.has(member.userId) : member.isOnline === true;
}

/** Online members first, each part by first and then last name in the user's language order. */
export function sortChannelMembers(members: readonly ChatRoomMember[], onlineUserIds: ReadonlySet<string> | null | undefined): ChatRoomMember[] {
  return [...members].sort(
    (a, b) =>
      Number(memberOnline(b, onlineUserIds)) - Number(memberOnline(a, onlineUserIds)) ||
      NAME_ORDER.compare(a.firstName ?? '', b.firstName ?? '') ||
      NAME_ORDER.compare(a.lastName ?? '', b.lastName ?? ''),
  );
}
