import { compactCount } from './compact-count';

export const RISING_STAR_LIMIT = 25;

export type MemberCountLabel =
  | { kind: 'none' }
  | { kind: 'rising-star' }
  | { kind: 'count'; text: string };

/** Small communities (1–24 members) show "Rising Star" in place of their count; 0 shows nothing. */
export function memberCountLabel(memberCount: number | null | undefined): MemberCountLabel {
  const count = memberCount ?? 0;
  if (count <= 0) return { kind: 'none' };
  if (count < RISING_STAR_LIMIT) return { kind: 'rising-star' };
  return { kind: 'count', text: compactCount(count) };
}
