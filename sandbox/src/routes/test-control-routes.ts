import { ApiError, badRequest, conflict, notFound } from '../http/api-error.js';
import { bulkCommunityLimit, createCommunities } from '../testing/bulk-communities.js';
import { bulkFeedItemLimit, createFeedItems } from '../testing/bulk-feed-items.js';
import { seedChatMessages, seededMessageFields, seededMessageLimit } from '../testing/seeded-chat-messages.js';
import { seedDmMessages } from '../testing/seeded-dm-messages.js';
import { parseInstant } from '../http/instant-text.js';
import { demoMediaPath } from '../db/demo-ids.js';
import { isGuid, optionalText, optionalWebAddress, optionalWholeNumber, requiredText } from '../http/field-checks.js';
import { isPlaybackId } from '../http/demo-stream.js';
import { readFilePart } from '../http/multipart-file.js';
import type { JsonObject } from '../http/json-body.js';
import type { Router } from '../http/router.js';
import { emailContentTypes, isEmailContentType } from '../mail/unsubscribe-links.js';
import { maxDailyBroadcastLimit } from '../mail/email-broadcast-quota.js';
import type { SandboxServices } from '../sandbox-services.js';
import { oneIntervalAfter } from '../billing/billing-interval.js';
import { PaymentStatus, type PaymentRow } from '../billing/payment-store.js';
import { SubscriptionStatus } from '../billing/subscription-status.js';
import { disputeStatuses, isDisputeStatus, isOpenDisputeStatus, type DisputeStatus } from '../payouts/dispute-status.js';
import { toDisputeRecord } from '../payouts/dispute-store.js';
import { payoutAccountStatus } from '../payouts/payout-account-store.js';
import { connectStandInOrigin } from '../payouts/payout-onboarding.js';

export const testControlPrefix = '/test-control';

/** Routes that let tests steer the sandbox. Registered only in test mode. */
export function addTestControlRoutes(router: Router, services: SandboxServices): void {
  const { hub, users, communities, sessions, oneTimeTokens, outbox, routeFaults, unsubscribeLinks, posts, events, checkout } = services;

  router.add('POST', `${testControlPrefix}/hub/drop`, 'none', () => ({ success: true, dropped: hub.dropAll() }));

  router.add('POST', `${testControlPrefix}/hub/refuse`, 'none', (ctx) => {
    const milliseconds = optionalWholeNumber(ctx.body, 'milliseconds', 600_000) ?? 0;
    hub.refuseConnectionsFor(milliseconds);
    return { success: true };
  });

  // Sends a server event, as a later feature's REST route would: to a group or to every connection of a user.
  router.add('POST', `${testControlPrefix}/hub/send`, 'none', (ctx) => {
    const target = requiredText(ctx.body, 'target', { max: 100 });
    const args = ctx.body.arguments ?? [];
    if (!Array.isArray(args)) throw badRequest('arguments must be a list');
    const group = optionalText(ctx.body, 'group', { max: 300 });
    const userId = optionalText(ctx.body, 'userId', { max: 100 });
    if (group) hub.registry.toGroup(group, target, args);
    else if (userId) hub.registry.toUser(userId, target, args);
    else throw badRequest('group or userId is required');
    return { success: true };
  });

  // How many hub connections a user has open now, so a test can wait for a client to come back.
  router.add('GET', `${testControlPrefix}/hub/connections`, 'none', (ctx) => {
    const email = ctx.query.get('email') ?? '';
    const user = email.length <= 254 ? users.findByEmail(email) : undefined;
    if (!user) throw notFound('User not found');
    return { success: true, connections: hub.registry.connectionsOf(user.id) };
  });

  // Many messages in a room at once, oldest first, without hub events or notifications. Authors take
  // turns; message n carries variants[n % variants.length]; addresses are stored unchecked.
  router.add('POST', `${testControlPrefix}/chat/messages`, 'none', (ctx) => {
    const roomId = requiredText(ctx.body, 'roomId', { max: 100 });
    const room = isGuid(roomId) ? communities.findRoom(roomId) : undefined;
    if (!room) throw notFound('Chat room not found');
    const count = optionalWholeNumber(ctx.body, 'count', seededMessageLimit);
    if (count === undefined || count < 1) throw badRequest(`count must be a whole number from 1 to ${seededMessageLimit}`);
    const emails = ctx.body.authorEmails ?? [];
    if (!Array.isArray(emails) || emails.length > 50 || !emails.every((e) => typeof e === 'string')) throw badRequest('authorEmails must be a list of e-mail addresses');
    const authorIds = (emails as string[]).map((email) => {
      const author = users.findByEmail(email);
      if (!author) throw notFound(`User not found: ${email}`);
      return author.id;
    });
    if (authorIds.length === 0) authorIds.push(communities.findById(room.community_id)!.owner_id);
    const timing = seedTiming(ctx.body, count);
    const seeded = seedChatMessages(services.db, services.chatMessages, {
      roomId: room.id,
      authorIds,
      count,
      ...timing,
    });
    ctx.status = 201;
    return { success: true, messageIds: seeded.ids, firstCreatedAt: seeded.createdAt[0], lastCreatedAt: seeded.createdAt.at(-1) };
  });

  // Many messages in a conversation at once, as for rooms; authors must be its participants (default: both, taking turns).
  router.add('POST', `${testControlPrefix}/dm/messages`, 'none', (ctx) => {
    const conversationId = requiredText(ctx.body, 'conversationId', { max: 100 });
    const conversation = isGuid(conversationId) ? services.dmConversations.findById(conversationId) : undefined;
    if (!conversation) throw notFound('Conversation not found');
    const count = optionalWholeNumber(ctx.body, 'count', seededMessageLimit);
    if (count === undefined || count < 1) throw badRequest(`count must be a whole number from 1 to ${seededMessageLimit}`);
    const emails = ctx.body.authorEmails ?? [];
    if (!Array.isArray(emails) || emails.length > 50 || !emails.every((e) => typeof e === 'string')) throw badRequest('authorEmails must be a list of e-mail addresses');
    const participants = [conversation.first_user_id, conversation.second_user_id];
    const authorIds = (emails as string[]).map((email) => {
      const author = users.findByEmail(email);
      if (!author || !participants.includes(author.id)) throw badRequest(`Not a participant of this conversation: ${email}`);
      return author.id;
    });
    if (authorIds.length === 0) authorIds.push(...participants);
    const timing = seedTiming(ctx.body, count);
    const seeded = seedDmMessages(services.db, services.dmMessages, {
      conversationId: conversation.id,
      authorIds,
      count,
      ...timing,
    });
    ctx.status = 201;
    return { success: true, messageIds: seeded.ids, firstCreatedAt: seeded.createdAt[0], lastCreatedAt: seeded.createdAt.at(-1) };
  });

  // The video of a record at a status at once, as the video service would report it (ready comes with a playback id).
  router.add('POST', `${testControlPrefix}/video-service/status`, 'none', (ctx) => {
    const kind = requiredText(ctx.body, 'kind', { max: 40 });
    const recordId = requiredText(ctx.body, 'recordId', { max: 100 });
    const status = optionalWholeNumber(ctx.body, 'status', 4);
    if (status === undefined || status < 1) throw badRequest('status must be 1 to 4');
    if (!services.videoService.forceStatus(kind, recordId, status)) throw notFound('No video of that kind and id');
    return { success: true };
  });

  // The PUTs the video service stand-in received, with whether they carried credentials.
  router.add('GET', `${testControlPrefix}/video-service/uploads`, 'none', () => ({ success: true, uploads: services.videoService.receivedUploads() }));

  router.add('GET', `${testControlPrefix}/requests`, 'none', () => ({ success: true, requests: services.requestLog.list() }));

  router.add('POST', `${testControlPrefix}/route-fault`, 'none', (ctx) => {
    const method = requiredText(ctx.body, 'method', { max: 10 }).toUpperCase();
    const path = requiredText(ctx.body, 'path', { max: 300 }).replace(/^\/api(?=\/)/, '');
    const status = optionalWholeNumber(ctx.body, 'status', 599);
    const delayMs = optionalWholeNumber(ctx.body, 'delayMs', 120_000);
    const times = optionalWholeNumber(ctx.body, 'times', 1000);
    if (status === undefined && delayMs === undefined) throw badRequest('status or delayMs is required');
    if (status !== undefined && status < 400) throw badRequest('status must be an error status (400 or above)');
    routeFaults.set({ method, path, status, delayMs, remaining: times });
    return { success: true };
  });

  router.add('DELETE', `${testControlPrefix}/route-fault`, 'none', () => {
    routeFaults.clear();
    return { success: true };
  });

  router.add('POST', `${testControlPrefix}/expire-tokens`, 'none', (ctx) => {
    const email = requiredText(ctx.body, 'email', { max: 254 });
    const user = users.findByEmail(email);
    if (!user) throw notFound('User not found');
    const includeRefreshTokens = ctx.body.includeRefreshTokens === true;
    sessions.expireTokensOf(user.id, includeRefreshTokens);
    if (ctx.body.includeEmailLinks === true) oneTimeTokens.expireAllOf(user.id);
    return { success: true };
  });

  router.add('GET', `${testControlPrefix}/last-email`, 'none', (ctx) => {
    const to = ctx.query.get('to');
    const email = outbox.lastTo(to && to.length <= 254 ? to : null);
    if (!email) throw notFound('No email has been sent');
    const token = email.link ? new URL(email.link).searchParams.get('token') : null;
    return { success: true, email: { ...email, token } };
  });

  // Every message sent to one address, oldest first, so that a test can count what each member got.
  router.add('GET', `${testControlPrefix}/emails`, 'none', (ctx) => {
    const to = ctx.query.get('to') ?? '';
    if (to === '' || to.length > 254) throw badRequest('to is required');
    return { success: true, emails: outbox.listTo(to, 500) };
  });

  // Today's count of a community's broadcast e-mails, as if it had sent that many.
  router.add('POST', `${testControlPrefix}/email-broadcast-quota`, 'none', (ctx) => {
    const communityId = requiredText(ctx.body, 'communityId', { max: 100 });
    const community = isGuid(communityId) ? communities.findById(communityId) : undefined;
    if (!community) throw notFound('Community not found');
    const limit = optionalWholeNumber(ctx.body, 'limit', maxDailyBroadcastLimit);
    if (limit !== undefined) services.emailQuota.setLimit(community.id, limit);
    const allowance = services.emailQuota.limitOf(community.id);
    const used = optionalWholeNumber(ctx.body, 'used', allowance);
    if (used === undefined && limit === undefined) throw badRequest(`used must be a whole number from 0 to ${allowance}`);
    if (used !== undefined) services.emailQuota.setUsed(community.id, used);
    return { success: true, ...services.emailQuota.status(community.id) };
  });

  // The sandbox clock: where it stands, and a move forward. Queued e-mails and sequence steps
  // that fall due are sent before the answer, so a test reads them straight after.
  router.add('GET', `${testControlPrefix}/clock`, 'none', () => ({ success: true, now: services.clock.now().toISOString() }));
  router.add('POST', `${testControlPrefix}/clock/advance`, 'none', (ctx) => {
    const days = optionalWholeNumber(ctx.body, 'days', 3650) ?? 0;
    const hours = optionalWholeNumber(ctx.body, 'hours', 87_600) ?? 0;
    const minutes = optionalWholeNumber(ctx.body, 'minutes', 5_256_000) ?? 0;
    const now = services.clock.advance(((days * 24 + hours) * 60 + minutes) * 60_000);
    return { success: true, now: now.toISOString() };
  });

  // Runs queued e-mails and due sequence steps now, without moving the clock.
  router.add('POST', `${testControlPrefix}/mail/run`, 'none', () => {
    services.clock.advance(0);
    return { success: true };
  });

  // Takes a signed-in upload and counts the bytes of its file, so that browser tests can watch
  // an upload's progress before any feature accepts files.
  router.add(
    'POST',
    `${testControlPrefix}/upload-sink`,
    'required',
    async (ctx) => ({ success: true, bytes: (await readFilePart(ctx.req)).data.length }),
    { rawBody: true },
  );

  // The link a community e-mail would carry; no feature sends such mails yet.
  router.add('POST', `${testControlPrefix}/unsubscribe-link`, 'none', (ctx) => {
    const user = users.findByEmail(requiredText(ctx.body, 'email', { max: 254 }));
    if (!user) throw notFound('User not found');
    const community = communities.findBySlug(requiredText(ctx.body, 'communitySlug', { max: 100 }));
    if (!community) throw notFound('Community not found');
    const contentType = requiredText(ctx.body, 'contentType', { max: 20 });
    if (!isEmailContentType(contentType)) throw badRequest(`contentType must be one of ${emailContentTypes.join(', ')}`);
    const token = unsubscribeLinks.issue(user.id, community.id, contentType);
    return { success: true, token, link: `${services.settings.publicUrl}/unsubscribe?token=${encodeURIComponent(token)}` };
  });

  // Stores a post exactly as given, so browser tests can show bodies no editor would produce (hostile markup).
  router.add('POST', `${testControlPrefix}/posts`, 'none', (ctx) => {
    const communityId = requiredText(ctx.body, 'communityId', { max: 100 });
    const community = isGuid(communityId) ? communities.findById(communityId) : undefined;
    if (!community) throw notFound('Community not found');
    const content = ctx.body.content;
    if (typeof content !== 'string') throw badRequest('content must be text');
    const slug = optionalText(ctx.body, 'slug', { max: 200 }) ?? null;
    if (slug !== null && posts.findBySlug(community.id, slug)) throw conflict('slug is already used in this community');
    const playbackId = optionalText(ctx.body, 'muxPlaybackId', { max: 64 });
    if (playbackId !== undefined && !isPlaybackId(playbackId)) throw badRequest('muxPlaybackId must be letters and digits');
    const authorEmail = optionalText(ctx.body, 'authorEmail', { max: 254 });
    const author = authorEmail === undefined ? undefined : users.findByEmail(authorEmail);
    if (authorEmail !== undefined && !author) throw notFound('User not found');
    const post = posts.insert({
      communityId: community.id,
      title: requiredText(ctx.body, 'title', { max: 200 }),
      slug,
      excerpt: optionalText(ctx.body, 'excerpt', { max: 500 }) ?? null,
      content,
      heroImageUrl: optionalWebAddress(ctx.body, 'heroImageUrl') ?? null,
      video: playbackId === undefined ? null : { playbackId, status: 3 },
      isFree: ctx.body.isFree !== false,
      commentsEnabled: ctx.body.commentsEnabled !== false,
      authorId: author?.id ?? community.owner_id,
    });
    ctx.status = 201;
    return { success: true, post: { id: post.id, communityId: post.community_id, slug: post.slug } };
  });

  // Events at exact instants, so that tests can place them at month and day edges of any time zone.
  router.add('POST', `${testControlPrefix}/events`, 'none', (ctx) => {
    const communityId = requiredText(ctx.body, 'communityId', { max: 100 });
    const community = isGuid(communityId) ? communities.findById(communityId) : undefined;
    if (!community) throw notFound('Community not found');
    const list = ctx.body.events;
    if (!Array.isArray(list) || list.length === 0 || list.length > 100) throw badRequest('events must be a list of 1 to 100 events');
    const wanted = list.map((entry) => {
      if (typeof entry !== 'object' || entry === null || Array.isArray(entry)) throw badRequest('each event must be an object');
      const event = entry as JsonObject;
      const recurrenceType = optionalWholeNumber(event, 'recurrenceType', 4);
      return {
        communityId: community.id,
        title: requiredText(event, 'title', { max: 200 }),
        description: optionalText(event, 'description', { max: 5000 }) ?? null,
        eventDateUtc: requiredInstant(event, 'eventDateUtc'),
        isFree: event.isFree !== false,
        recurrenceType: recurrenceType ?? 0,
        seriesCount: optionalWholeNumber(event, 'seriesCount', 1000) ?? null,
        createdBy: community.owner_id,
      };
    });
    const stored = services.db.transaction(() => wanted.map((event) => events.insert(event)))();
    ctx.status = 201;
    return { success: true, events: stored.map((event) => ({ id: event.id, slug: event.slug, eventDateUtc: event.event_date_utc })) };
  });

  // What the payment service does once the buyer has paid: the purchase applies and the buyer returns.
  // The same as Pay on the stand-in's page, for tests that do not go through the page.
  router.add('POST', `${testControlPrefix}/checkout-sessions/:sessionId/complete`, 'none', (ctx) => {
    const settlement = checkout.complete(ctx.params.sessionId!);
    switch (settlement.kind) {
      case 'done':
        return { success: true, successUrl: settlement.returnUrl };
      case 'missing':
        throw notFound('Checkout session not found');
      case 'completed':
        throw conflict('This checkout is already completed');
      case 'canceled':
        throw conflict('This checkout was canceled');
      case 'expired':
        throw new ApiError(410, 'This checkout has expired');
    }
  });

  addPaymentControls(router, services);

  // Where the checkout stand-in listens (its port may be chosen at start) and the key browsers are told to trust.
  router.add('GET', `${testControlPrefix}/checkout-stand-in`, 'none', () => {
    const { port, origin, certFile, spkiSha256 } = services.checkoutStandIn;
    return { success: true, port, origin, certificateFile: certFile, spkiSha256 };
  });

  // Many communities of one category at once, for paging through lists.
  // The DNS check of a custom domain, passed: by the community's id or by the domain it set.
  router.add('POST', `${testControlPrefix}/custom-domain/verify`, 'none', (ctx) => {
    const communityId = optionalText(ctx.body, 'communityId', { max: 100 });
    const domain = optionalText(ctx.body, 'domain', { max: 253 });
    if (communityId === undefined && domain === undefined) throw badRequest('communityId or domain is required');
    const community =
      communityId !== undefined ? (isGuid(communityId) ? communities.findById(communityId) : undefined) : communities.domainHolder(domain!.trim().toLowerCase(), '');
    if (!community?.custom_domain) throw notFound('No community with this custom domain');
    communities.markDomainVerified(community.id);
    return { success: true, communityId: community.id, domain: community.custom_domain, verified: true };
  });

  router.add('POST', `${testControlPrefix}/communities/bulk`, 'none', (ctx) => {
    const category = requiredText(ctx.body, 'category', { max: 60 });
    const count = optionalWholeNumber(ctx.body, 'count', bulkCommunityLimit);
    if (count === undefined || count < 1) throw badRequest(`count must be a whole number from 1 to ${bulkCommunityLimit}`);
    const namePrefix = optionalText(ctx.body, 'namePrefix', { max: 60 }) ?? category;
    const ownerEmail = optionalText(ctx.body, 'ownerEmail', { max: 254 }) ?? services.settings.demo.creatorEmail;
    const owner = users.findByEmail(ownerEmail);
    if (!owner) throw notFound('User not found');
    const created = createCommunities(services.db, { category, count, namePrefix, ownerId: owner.id });
    ctx.status = 201;
    return { success: true, communities: created };
  });

  // A long feed for one member, with pictures, for scrolling through many pages.
  router.add('POST', `${testControlPrefix}/feed/bulk`, 'none', (ctx) => {
    const email = optionalText(ctx.body, 'userEmail', { max: 254 });
    const userId = optionalText(ctx.body, 'userId', { max: 100 });
    if (email === undefined && userId === undefined) throw badRequest('userEmail or userId is required');
    const member = email !== undefined ? users.findByEmail(email) : isGuid(userId!) ? users.findById(userId!) : undefined;
    if (!member) throw notFound('User not found');
    const count = optionalWholeNumber(ctx.body, 'count', bulkFeedItemLimit);
    if (count === undefined || count < 1) throw badRequest(`count must be a whole number from 1 to ${bulkFeedItemLimit}`);
    const communityId = optionalText(ctx.body, 'communityId', { max: 100 });
    const community = communityId === undefined ? undefined : isGuid(communityId) ? communities.findById(communityId) : undefined;
    if (communityId !== undefined && !community) throw notFound('Community not found');
    if (community && communities.roleOf(member.id, community.id) === null) throw badRequest('the user is not a member of that community');
    const created = createFeedItems(services.db, {
      memberId: member.id,
      count,
      withImages: ctx.body.withImages !== false,
      community: community ? { id: community.id, ownerId: community.owner_id } : null,
      mediaBaseUrl: `${services.settings.publicUrl}${demoMediaPath}`,
    });
    ctx.status = 201;
    return { success: true, ...created };
  });
}

/** An instant as ISO 8601 text with a four-digit year and a time zone, as the API writes them. */
function requiredInstant(body: JsonObject, field: string): string {
  const text = requiredText(body, field, { max: 40 });
  const at = Date.parse(text);
  if (!/^\d{4}-\d{2}-\d{2}T\d{2}:\d{2}(:\d{2}(\.\d{1,3})?)?(Z|[+-]\d{2}:\d{2})$/.test(text) || Number.isNaN(at)) {
    throw badRequest(`${field} must be an ISO 8601 date and time with a time zone`);
  }
  const iso = new Date(at).toISOString();
  if (!/^\d{4}-/.test(iso) || iso < '1970') throw badRequest(`${field} must lie between 1970 and 9999`);
  return iso;
}

/** When seeded messages start, how far apart they are, their words and their varied fields; the same for rooms and conversations. */
function seedTiming(body: JsonObject, count: number) {
  const spacingMs = optionalWholeNumber(body, 'spacingMs', 86_400_000) ?? 1000;
  const startText = optionalText(body, 'startAt', { max: 40 });
  const startAt = startText === undefined ? Date.now() - count * spacingMs : parseInstant(startText);
  if (startAt === null) throw badRequest('startAt must be an ISO 8601 date and time');
  const variants = body.variants ?? [];
  if (!Array.isArray(variants) || variants.length > 100) throw badRequest('variants must be a list of at most 100 objects');
  return { startAt, spacingMs, contentPrefix: optionalText(body, 'contentPrefix', { max: 200 }) ?? 'Message', variants: variants.map(seededMessageFields) };
}

function paymentRecord(payment: PaymentRow): Record<string, unknown> {
  return {
    id: payment.id,
    userId: payment.user_id,
    communityId: payment.community_id,
    kind: payment.kind,
    subscriptionId: payment.subscription_id,
    amount: payment.amount,
    status: payment.status,
    paidAt: payment.paid_at,
    refundedAt: payment.refunded_at,
    stripeChargeId: payment.stripe_charge_id,
    stripePaymentIntentId: payment.stripe_payment_intent_id,
  };
}

/** What the payment service does over time, at a test's word: renewals, refunds, disputes, the payout account. */
function addPaymentControls(router: Router, services: SandboxServices): void {
  const { db, payments, subscriptions, disputes, disputeDesk, payoutAccounts, communities, users } = services;
  const paymentOf = (id: string) => {
    const payment = id.length <= 100 ? payments.findByIdOrCharge(id) : undefined;
    if (!payment) throw notFound('Payment not found');
    return payment;
  };
  const communityOf = (id: string) => {
    const community = isGuid(id) ? communities.findById(id) : undefined;
    if (!community) throw notFound('Community not found');
    return community;
  };

  // A community's charges, newest first, optionally of one member (by e-mail), with their ids at the payment service.
  router.add('GET', `${testControlPrefix}/payments`, 'none', (ctx) => {
    const community = communityOf(ctx.query.get('communityId') ?? '');
    const email = ctx.query.get('email');
    const user = email ? (email.length <= 254 ? users.findByEmail(email) : undefined) : undefined;
    if (email && !user) throw notFound('User not found');
    const rows = db
      .prepare(`SELECT * FROM payments WHERE community_id = ? ${user ? 'AND user_id = ?' : ''} ORDER BY paid_at DESC, id LIMIT 500`)
      .all(...(user ? [community.id, user.id] : [community.id])) as PaymentRow[];
    return { success: true, payments: rows.map(paymentRecord) };
  });

  // The next period of an active subscription is charged now (a trial ends with it).
  router.add('POST', `${testControlPrefix}/subscriptions/:subscriptionId/renew`, 'none', (ctx) => {
    const id = ctx.params.subscriptionId!;
    const subscription = isGuid(id) ? subscriptions.find(id) : undefined;
    if (!subscription) throw notFound('Subscription not found');
    if (subscription.status !== SubscriptionStatus.Active) throw conflict(`A subscription that is ${subscription.status} does not renew`);
    if (subscription.paused_at !== null) throw conflict('A subscription held by a dispute does not renew');
    const now = new Date().toISOString();
    const paymentId = db.transaction(() => {
      const recorded = payments.record({ userId: subscription.user_id, communityId: subscription.community_id, kind: 'subscription', amount: subscription.amount, subscriptionId: subscription.id, paidAt: now });
      const from = subscription.is_trialing === 1 || subscription.current_period_end < now ? now : subscription.current_period_end;
      const periodEnd = oneIntervalAfter(from, subscription.billing_interval);
      if (subscription.is_trialing === 1) subscriptions.endTrial(subscription.id, periodEnd);
      else subscriptions.setPeriodEnd(subscription.id, periodEnd);
      return recorded;
    })();
    ctx.status = 201;
    return { success: true, payment: paymentRecord(payments.find(paymentId)!), currentPeriodEnd: subscriptions.find(subscription.id)!.current_period_end };
  });

  // The charge is paid back (by the sandbox's payment id or the ch_… id); it stops counting as revenue.
  router.add('POST', `${testControlPrefix}/payments/:paymentId/refund`, 'none', (ctx) => {
    const payment = paymentOf(ctx.params.paymentId!);
    if (payment.status === PaymentStatus.Refunded) throw conflict('This payment is already refunded');
    payments.markRefunded(payment.id, new Date().toISOString());
    services.webhookEvents.raise(payment.community_id, 212, { paymentId: payment.id, userId: payment.user_id, amount: payment.amount, kind: payment.kind });
    return { success: true, payment: paymentRecord(payments.find(payment.id)!) };
  });

  // A customer's bank disputes the charge: NeedsResponse (or the open status given), evidence due in
  // 7 days, and a subscription's paid access revoked.
  router.add('POST', `${testControlPrefix}/payments/:paymentId/dispute`, 'none', (ctx) => {
    const payment = paymentOf(ctx.params.paymentId!);
    const status = optionalText(ctx.body, 'status', { max: 40 });
    if (status !== undefined && !(isDisputeStatus(status) && isOpenDisputeStatus(status))) throw badRequest('status must be an open dispute status');
    const reason = optionalText(ctx.body, 'reason', { max: 100 });
    const currency = optionalText(ctx.body, 'currency', { max: 3 });
    if (currency !== undefined && !/^[A-Za-z]{3}$/.test(currency)) throw badRequest('currency must be a three-letter code');
    const amount = ctx.body.amount;
    if (amount !== undefined && (typeof amount !== 'number' || !Number.isFinite(amount) || amount <= 0)) throw badRequest('amount must be a positive number');
    const dispute = disputeDesk.open(payment, { status: status as DisputeStatus | undefined, reason, currency: currency?.toUpperCase(), amount: amount as number | undefined });
    ctx.status = 201;
    return { success: true, dispute: toDisputeRecord(disputes.listing(dispute.id)!) };
  });

  // The dispute moves on (UnderReview) or closes: Won and WarningClosed give access back; Lost and ChargeRefunded end the subscription.
  router.add('POST', `${testControlPrefix}/disputes/:disputeId/status`, 'none', (ctx) => {
    const id = ctx.params.disputeId!;
    const dispute = isGuid(id) ? disputes.find(id) : undefined;
    if (!dispute) throw notFound('Dispute not found');
    const status = requiredText(ctx.body, 'status', { max: 40 });
    if (!isDisputeStatus(status)) throw badRequest(`status must be one of ${disputeStatuses.join(', ')}`);
    disputeDesk.setStatus(dispute, status);
    return { success: true, dispute: toDisputeRecord(disputes.listing(dispute.id)!) };
  });

  // A community's payout account as stored, and where the onboarding pages are served.
  router.add('GET', `${testControlPrefix}/payout-accounts/:communityId`, 'none', (ctx) => {
    const community = communityOf(ctx.params.communityId!);
    const account = payoutAccounts.find(community.id);
    return {
      success: true,
      status: { ...payoutAccountStatus(account) },
      account: account ? { ...account } : null,
      onboardingOrigin: connectStandInOrigin(services.checkoutStandIn.port),
    };
  });

  // Sets the account's state at once (connected: false removes it), for pages in every state.
  router.add('PUT', `${testControlPrefix}/payout-accounts/:communityId`, 'none', (ctx) => {
    const community = communityOf(ctx.params.communityId!);
    if (ctx.body.connected === false) {
      db.prepare('DELETE FROM payout_accounts WHERE community_id = ?').run(community.id);
    } else {
      payoutAccounts.ensure(community.id);
      payoutAccounts.setState(community.id, {
        onboardingComplete: ctx.body.onboardingComplete === true,
        chargesEnabled: ctx.body.chargesEnabled === true,
        payoutsEnabled: ctx.body.payoutsEnabled === true,
      });
    }
    return { success: true, status: { ...payoutAccountStatus(payoutAccounts.find(community.id)) } };
  });
}
