import type { SandboxClock } from '../clock/sandbox-clock.js';
import type { BillingPlanStore } from '../communities/billing-plan-store.js';
import type { CommunityRow } from '../communities/community-store.js';
import type { Db } from '../db/database.js';
import { ApiError, badRequest } from '../http/api-error.js';
import type { JsonObject } from '../http/json-body.js';
import type { BroadcastHistory } from './broadcast-history.js';
import type { EmailBroadcastQuota } from './email-broadcast-quota.js';
import { isEmptyEditorBody, readTargetPlans } from './email-audience-input.js';
import { payingMembers } from './paying-members.js';

export const dailyLimitReached = 'Daily email broadcast limit reached';
export const noPaidAudience = 'No paid members match this audience';
const maxSubjectLength = 200;
const maxBodyLength = 500_000;

export interface DirectEmailParts {
  db: Db;
  plans: BillingPlanStore;
  quota: EmailBroadcastQuota;
  history: BroadcastHistory;
  clock: SandboxClock;
}

/** A creator's own e-mail to paying members: checked, counted against the day's allowance and queued for the mail worker. */
export class DirectEmailDesk {
  constructor(private readonly parts: DirectEmailParts) {}

  queue(community: CommunityRow, senderId: string, body: JsonObject): string {
    const { db, plans, quota, history, clock } = this.parts;
    const subject = typeof body.subject === 'string' ? body.subject.trim() : '';
    if (subject === '') throw badRequest('Subject is required');
    if ([...subject].length > maxSubjectLength) throw badRequest(`Subject must be at most ${maxSubjectLength} characters`);
    const htmlBody = typeof body.htmlBody === 'string' ? body.htmlBody.trim() : '';
    if (isEmptyEditorBody(htmlBody)) throw badRequest('Body is required');
    if (htmlBody.length > maxBodyLength) throw badRequest(`Body must be at most ${maxBodyLength} characters`);
    const sendToAll = body.sendToAll ?? true;
    if (typeof sendToAll !== 'boolean') throw badRequest('sendToAll must be true or false');
    const planIds = sendToAll ? null : readTargetPlans(body, 'planIds', plans.listAll(community.id));
    if (planIds !== null && planIds.length === 0) throw badRequest('Choose at least one plan');
    if (quota.status(community.id).remaining === 0) throw new ApiError(429, dailyLimitReached);
    const recipients = payingMembers(db, community.id, planIds);
    if (recipients.length === 0) throw badRequest(noPaidAudience);
    return db.transaction(() => {
      if (!quota.trySpend(community.id)) throw new ApiError(429, dailyLimitReached);
      const id = history.add({
        communityId: community.id,
        contentType: 'DirectEmail',
        title: subject,
        htmlBody,
        excerpt: null,
        authorId: senderId,
        status: 'Pending',
        recipientsCount: recipients.length,
        createdAt: clock.now().toISOString(),
      });
      const addRecipient = db.prepare('INSERT INTO email_broadcast_recipients (broadcast_id, user_id) VALUES (?, ?)');
      for (const member of recipients) addRecipient.run(id, member.id);
      return id;
    })();
  }
}
