import { CommunityHomeData } from '../records/community-home';
import { MemberRole, roleOf } from '../records/member-role';

export interface ContentLink {
  label: string;
  count: number;
  /** The community home's tab, or a direct path when the link opens one item. */
  tab?: string;
  path?: string;
}

const count = (value: number | undefined) => value ?? 0;

/** The "CONTENT" entries of a community, in their fixed order; only those with something in them. */
export function communityContentLinks(data: CommunityHomeData): ContentLink[] {
  const links: ContentLink[] = [];
  if (count(data.postCount) > 0) links.push({ label: 'Posts', count: count(data.postCount), tab: 'posts' });
  if (data.courses.length > 0) {
    const only = data.courses.length === 1 && data.courses[0].isFree === true ? data.courses[0] : undefined;
    links.push(
      only
        ? { label: 'Courses', count: count(data.courseCount), path: `/app/community/${data.id}/course/${only.id}` }
        : { label: 'Courses', count: count(data.courseCount), tab: 'courses' },
    );
  }
  if (data.fileFolders.length > 0) links.push({ label: 'Files', count: count(data.fileFolderCount), tab: 'files' });
  if (data.events.length > 0) links.push({ label: 'Events', count: count(data.eventCount), tab: 'events' });
  if (count(data.photoAlbumCount) > 0) links.push({ label: 'Photo Albums', count: count(data.photoAlbumCount), tab: 'albums' });
  if (count(data.videoCategoryCount) > 0) links.push({ label: 'Videos', count: count(data.videoCategoryCount), tab: 'videos' });
  if (count(data.podcastCategoryCount) > 0) links.push({ label: 'Podcasts', count: count(data.podcastCategoryCount), tab: 'podcasts' });
  const shop = count(data.digitalProductCount) + data.shopContentItems.length;
  if (shop > 0) links.push({ label: 'Shop', count: shop, tab: 'shop' });
  return links;
}

/** "Upgrade Membership": a free member without a subscription, in a community with a choice of plans. */
export function offersUpgrade(data: CommunityHomeData, mobile: boolean): boolean {
  return !mobile && roleOf(data) === MemberRole.Member && data.userHasSubscription !== true && data.plans.length > 1;
}
