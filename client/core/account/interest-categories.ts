import { CommunityCategory } from '../records/community-category';

/** The fewest interests a user chooses. */
export const MIN_CATEGORIES = 3;

/** "1 community", "12 communities". */
export function communityCountText(count: number): string {
  return count === 1 ? '1 community' : `${count} communities`;
}

/** Only categories that hold communities, the fullest first. */
export function offeredCategories(categories: readonly CommunityCategory[] | null | undefined): CommunityCategory[] {
  return (categories ?? []).filter((category) => (category.communityCount ?? 0) > 0).sort((a, b) => b.communityCount - a.communityCount);
}
