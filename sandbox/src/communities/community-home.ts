import { chatRoomAccess, type RoomViewer } from '../chat/chat-room-access.js';
import type { Db } from '../db/database.js';
import { compactRecord } from '../http/compact-record.js';
import { chatRoomSelect, type ChatRoomRow, type CommunityRow, type MembershipRow } from './community-store.js';
import { ContentKind } from './content-kind.js';
import { isLockedFor } from './content-access.js';
import { MemberRole } from './member-role.js';
import { toBillingPlan } from './billing-plan.js';
import type { BillingPlanStore } from './billing-plan-store.js';
import { toCommunityListing } from './community-summary.js';
import type { PostStore } from '../posts/post-store.js';
import type { PostSummaryBuilder } from '../posts/post-summary.js';
import type { CommunityEventStore } from '../events/community-event-store.js';
import { toEventCard } from '../events/event-records.js';
import type { VideoLibraryStore } from '../library/video-library-store.js';
import type { PodcastEpisodeStore } from '../library/podcast-episode-store.js';
import type { AlbumPhotoStore } from '../library/album-photo-store.js';
import type { FolderFileStore } from '../library/folder-file-store.js';
import type { DigitalProductStore } from '../shop/digital-product-store.js';
import type { PurchaseStore } from '../shop/purchase-store.js';
import type { ShopContentStore } from '../shop/shop-content-store.js';
import { toShopContentItem, toShopProduct } from '../shop/shop-records.js';
import { toWelcomePage, type WelcomePageStore } from './welcome-page-store.js';
import type { CourseCards } from '../courses/course-card.js';
import type { PlanGate } from './plan-gate.js';

/** First page of the posts and events lists; later pages come from the feeds. */
export const homeFirstPageSize = 20;
const recentMemberCount = 8;

interface ContentRow {
  id: string;
  title: string;
  description: string | null;
  item_count: number;
  is_free: number;
  price: number;
  image_url: string | null;
  created_at: string;
}

/** The stores the home is read from. */
export interface CommunityHomeSources {
  db: Db;
  posts: PostStore;
  postSummaries: PostSummaryBuilder;
  events: CommunityEventStore;
  welcomePages: WelcomePageStore;
  videos: VideoLibraryStore;
  episodes: PodcastEpisodeStore;
  albumPhotos: AlbumPhotoStore;
  folderFiles: FolderFileStore;
  courseCards: CourseCards;
  products: DigitalProductStore;
  shopContent: ShopContentStore;
  purchases: PurchaseStore;
  plans: BillingPlanStore;
  /** Paid courses, folders and events tied to plans stay locked to other plans' members. */
  planGate: PlanGate;
}

/**
 * The community home as one member sees it: identity, counts, the first page of each list and
 * the viewer's own standing. Paid items stay listed but are marked locked for free members.
 */
export class CommunityHomeReader {
  private readonly db: Db;

  constructor(private readonly sources: CommunityHomeSources) {
    this.db = sources.db;
  }

  read(community: CommunityRow, viewerId: string, membership: MembershipRow | undefined): Record<string, unknown> {
    const role = membership?.role ?? null;
    const content = (kind: ContentKind) => this.content(community.id, kind);
    const count = (kind: ContentKind) => this.contentCount(community.id, kind);
    const lock = (isFree: number) => isLockedFor(isFree === 1, role);
    const owner = this.db
      .prepare('SELECT first_name, last_name, username, profile_image_url, profile_color FROM users WHERE id = ?')
      .get(community.owner_id) as
      | { first_name: string; last_name: string; username: string | null; profile_image_url: string | null; profile_color: string | null }
      | undefined;
    const stockPickLists = this.stockPickLists(community.id, viewerId, role);
    const memberCount = this.scalar('SELECT COUNT(*) AS n FROM memberships WHERE community_id = ?', community.id);
    const { posts, postSummaries, events, welcomePages, videos, episodes, albumPhotos, folderFiles, courseCards, products, shopContent, purchases } = this.sources;
    const welcomePage = welcomePages.forViewer(community.id, viewerId || null);
    const videoCounts = videos.countsForCommunity(community.id, true);
    const episodeCounts = episodes.countsForCommunity(community.id, true);
    const photoCounts = albumPhotos.countsForCommunity(community.id);
    const fileCounts = folderFiles.countsForCommunity(community.id);
    const boughtProducts = viewerId ? purchases.productIdsOf(viewerId) : new Set<string>();
    const shopItems = shopContent.listForCommunity(community.id);
    const courses = courseCards.forViewer(community.id, viewerId, role);
    const standing = { role, billingPlanId: membership?.billing_plan_id ?? null };
    const homeEvents = events.listForCommunity(community.id, homeFirstPageSize);
    const lockedEvents = this.sources.planGate.lockedIds(
      'event',
      homeEvents.map((event) => ({ id: event.id, isFree: event.is_free === 1 })),
      standing,
    );
    const folders = content(ContentKind.FileFolder);
    const lockedFolders = this.sources.planGate.lockedIds(
      ContentKind.FileFolder,
      folders.map((folder) => ({ id: folder.id, isFree: folder.is_free === 1 })),
      standing,
    );

    return compactRecord({
      ...toCommunityListing({ ...community, member_count: memberCount }),
      createdAt: community.created_at,
      postCount: posts.countForCommunity(community.id),
      eventCount: events.countForCommunity(community.id),
      courseCount: courses.length,
      fileFolderCount: count(ContentKind.FileFolder),
      photoAlbumCount: count(ContentKind.PhotoAlbum),
      videoCategoryCount: count(ContentKind.VideoCategory),
      podcastCategoryCount: count(ContentKind.PodcastCategory),
      digitalProductCount: count(ContentKind.DigitalProduct),
      isMember: membership !== undefined,
      userRole: role ?? MemberRole.Member,
      userBillingPlanId: membership?.billing_plan_id ?? undefined,
      userHasSubscription: membership?.billing_plan_id != null,
      userHasUsedTrial: membership?.has_used_trial === 1,
      hasWelcomePages: welcomePages.hasEnabledPages(community.id),
      welcomePage: welcomePage ? toWelcomePage(welcomePage) : undefined,
      hasSeenWelcomePage: viewerId !== '' && welcomePages.hasSeen(community.id, viewerId),
      ownerName: owner ? `${owner.first_name} ${owner.last_name}` : undefined,
      ownerUsername: owner?.username ?? undefined,
      ownerProfileImageUrl: owner?.profile_image_url ?? undefined,
      ownerProfileColor: owner?.profile_color ?? undefined,
      supportInboxEnabled: community.support_inbox_enabled === 1,
      supportInboxLabel: community.support_inbox_label ?? undefined,
      affiliateEnabled: community.affiliate_enabled === 1,
      posts: postSummaries.summaries(posts.listForCommunity(community.id, homeFirstPageSize), viewerId),
      events: homeEvents.map((event) => ({ ...toEventCard(event, role), isLocked: lockedEvents.has(event.id) })),
      courses,
      fileFolders: folders.map((folder) => ({
        id: folder.id,
        name: folder.title,
        description: folder.description ?? '',
        fileCount: fileCounts.get(folder.id) ?? 0,
        isFree: folder.is_free === 1,
        isLocked: lockedFolders.has(folder.id),
      })),
      chatRooms: this.chatRooms(community.id, standing),
      plans: this.plans(community.id),
      recentMembers: this.recentMembers(community.id),
      photoAlbums: content(ContentKind.PhotoAlbum).map((album) => ({
        id: album.id,
        name: album.title,
        photoCount: photoCounts.get(album.id) ?? 0,
        isLocked: lock(album.is_free),
      })),
      videoCategories: content(ContentKind.VideoCategory).map((category) => ({
        id: category.id,
        name: category.title,
        description: category.description ?? '',
        videoCount: videoCounts.get(category.id) ?? 0,
        isLocked: lock(category.is_free),
      })),
      podcastCategories: content(ContentKind.PodcastCategory).map((show) => ({
        id: show.id,
        name: show.title,
        description: show.description ?? '',
        coverImageUrl: show.image_url ?? undefined,
        episodeCount: episodeCounts.get(show.id) ?? 0,
        isLocked: lock(show.is_free),
      })),
      digitalProducts: products.listForCommunity(community.id).map((product) => toShopProduct(product, boughtProducts.has(product.id))),
      shopContentItems: shopItems.map((item) =>
        toShopContentItem(item, viewerId !== '' && purchases.hasContent(viewerId, item.content_type, item.content_id)),
      ),
      stockPickLists,
      stockPickListCount: stockPickLists.length,
    });
  }

  /**
   * The home as the public page shows it, to visitors and members alike: locked courses, folders
   * and events keep their names but lose their descriptions, which are for paying members.
   */
  readPublic(community: CommunityRow, viewerId: string, membership: MembershipRow | undefined): Record<string, unknown> {
    const home = this.read(community, viewerId, membership);
    for (const list of ['courses', 'fileFolders', 'events', 'videoCategories', 'podcastCategories']) {
      const items = home[list] as Record<string, unknown>[];
      home[list] = items.map((item) => (item.isLocked === true ? { ...item, description: '' } : item));
    }
    return home;
  }

  private scalar(sql: string, ...params: unknown[]): number {
    return (this.db.prepare(sql).get(...params) as { n: number }).n;
  }

  private content(communityId: string, kind: ContentKind): ContentRow[] {
    return this.db
      .prepare('SELECT * FROM community_content WHERE community_id = ? AND kind = ? ORDER BY created_at DESC, id')
      .all(communityId, kind) as ContentRow[];
  }

  private contentCount(communityId: string, kind: ContentKind): number {
    // Draft products are not in the shop yet (product_status is 1 for every other kind).
    return this.scalar('SELECT COUNT(*) AS n FROM community_content WHERE community_id = ? AND kind = ? AND product_status = 1', communityId, kind);
  }

  /** Rooms as the room access rule shows them: hidden ones left out, the rest listed, locked when they cannot be read. */
  private chatRooms(communityId: string, viewer: RoomViewer): Record<string, unknown>[] {
    const rows = this.db.prepare(`${chatRoomSelect} WHERE r.community_id = ? ORDER BY r.sort_order`).all(communityId) as ChatRoomRow[];
    return rows.flatMap((room) => {
      const access = chatRoomAccess(room, viewer);
      if (access.hidden) return [];
      return [
        compactRecord({
          id: room.id,
          name: room.name,
          emoji: room.emoji ?? undefined,
          description: room.description ?? '',
          isFree: room.min_role === MemberRole.Member,
          isLocked: access.locked,
        }),
      ];
    });
  }

  private plans(communityId: string): Record<string, unknown>[] {
    return this.sources.plans.listOnSale(communityId).map(toBillingPlan);
  }

  private recentMembers(communityId: string): Record<string, unknown>[] {
    const rows = this.db
      .prepare(
        `SELECT u.id, u.first_name, u.last_name, u.username, u.profile_image_url, u.profile_color
         FROM memberships m JOIN users u ON u.id = m.user_id
         WHERE m.community_id = ? ORDER BY m.joined_at DESC LIMIT ?`,
      )
      .all(communityId, recentMemberCount) as {
      id: string;
      first_name: string;
      last_name: string;
      username: string | null;
      profile_image_url: string | null;
      profile_color: string | null;
    }[];
    return rows.map((member) =>
      compactRecord({
        id: member.id,
        firstName: member.first_name,
        lastName: member.last_name,
        username: member.username ?? undefined,
        profileImageUrl: member.profile_image_url ?? undefined,
        profileColor: member.profile_color ?? undefined,
      }),
    );
  }

  /** Unseen = picks added since the viewer last opened the list; a locked list shows none. */
  private stockPickLists(communityId: string, viewerId: string, role: number | null): Record<string, unknown>[] {
    const rows = this.db
      .prepare(
        `SELECT l.id, l.name, l.is_free,
                (SELECT COUNT(*) FROM stock_picks p WHERE p.list_id = l.id
                   AND p.created_at > COALESCE((SELECT v.seen_at FROM stock_pick_list_views v
                                                WHERE v.list_id = l.id AND v.user_id = ?), '')) AS unseen
         FROM stock_pick_lists l WHERE l.community_id = ? ORDER BY l.sort_order`,
      )
      .all(viewerId, communityId) as { id: string; name: string; is_free: number; unseen: number }[];
    return rows.map((list) => {
      const isLocked = isLockedFor(list.is_free === 1, role);
      return { id: list.id, name: list.name, unseenCount: isLocked ? 0 : list.unseen, isLocked };
    });
  }
}
