import type { CommunityRow, CommunityStore } from '../communities/community-store.js';
import { ContentStatus } from '../communities/content-status.js';
import type { PaidAccessSaving } from '../communities/paid-access-saving.js';
import type { Db } from '../db/database.js';
import { postContentType } from '../shop/sold-content-kind.js';
import type { WebhookEvents } from '../webhooks/webhook-events.js';
import type { PostAnnouncement } from './post-announcement.js';
import type { PostInput } from './post-input.js';
import type { EditedPostFields, PostRow, PostStore } from './post-store.js';

/**
 * Saving a post from the editor and its first publication. The server alone decides when members
 * are mailed: once, when members can first read the post (at once, or when a scheduled time
 * comes), and only when the save that published or scheduled it asked for it. Later saves never mail.
 */
export class PostPublication {
  constructor(
    private readonly parts: {
      db: Db;
      posts: PostStore;
      communities: CommunityStore;
      paidAccess: PaidAccessSaving;
      announcement: PostAnnouncement;
      /** told of each first publication ("Post Published"), a scheduled one's too */
      webhookEvents?: WebhookEvents;
    },
  ) {}

  create(community: CommunityRow, authorId: string, input: PostInput): PostRow {
    const { db, posts } = this.parts;
    const saved = db.transaction(() => {
      const row = posts.createEdited(community.id, authorId, fieldsOf(input, null));
      this.saveAccess(community, row.id, input);
      return row;
    })();
    return this.publishIfDue(community, saved);
  }

  update(community: CommunityRow, existing: PostRow, input: PostInput): PostRow {
    const { db, posts } = this.parts;
    const saved = db.transaction(() => {
      const row = posts.updateEdited(existing.id, fieldsOf(input, existing));
      this.saveAccess(community, row.id, input);
      return row;
    })();
    return this.publishIfDue(community, saved);
  }

  /**
   * Scheduled posts whose time has come. Run before each request is answered, as subscriptions
   * settle: whoever reads next (a member, the creator, a test) finds the post out and its e-mail sent.
   */
  settleDue(): void {
    const { posts, communities } = this.parts;
    for (const row of posts.listNewlyVisible()) {
      const community = communities.findById(row.community_id);
      if (community) this.publishIfDue(community, row);
    }
  }

  private publishIfDue(community: CommunityRow, row: PostRow): PostRow {
    const { posts, announcement } = this.parts;
    if (row.first_published_at !== null || !posts.isVisibleToMembers(row)) return row;
    if (!posts.claimFirstPublication(row.id, new Date().toISOString())) return row;
    if (row.email_on_publish === 1) announcement.announce(community, row);
    const published = posts.findById(row.id)!;
    this.parts.webhookEvents?.raise(community.id, 300, {
      postId: published.id,
      title: published.title,
      slug: published.slug,
      authorId: published.author_id,
      publishedAt: published.published_at,
    });
    return published;
  }

  private saveAccess(community: CommunityRow, postId: string, input: PostInput): void {
    this.parts.paidAccess.save(community.id, postContentType, postId, input);
  }
}

/** Where the publication time stands after a save; for a draft the column just keeps a time. */
function fieldsOf(input: PostInput, existing: PostRow | null): EditedPostFields {
  const now = new Date().toISOString();
  let publishedAt: string;
  if (input.status === ContentStatus.Published) {
    const live = existing !== null && existing.status === ContentStatus.Published && existing.published_at <= now;
    // A set time schedules (or back-dates) the post; an update of a live post keeps its date; anything else goes out now.
    publishedAt = input.scheduledPublishAt !== null ? new Date(input.scheduledPublishAt).toISOString() : live ? existing.published_at : now;
  } else if (input.status === ContentStatus.Archived) {
    publishedAt = existing === null ? now : existing.status !== ContentStatus.Draft ? existing.published_at : (existing.first_published_at ?? now);
  } else {
    publishedAt = existing?.published_at ?? now;
  }
  return {
    title: input.title,
    excerpt: input.excerpt,
    content: input.content,
    heroImageUrl: input.heroImageUrl,
    heroVideoUrl: input.heroVideoUrl,
    isFree: input.isFree,
    status: input.status,
    publishedAt,
    emailOnPublish: input.status === ContentStatus.Published && input.sendEmailNotification,
  };
}
