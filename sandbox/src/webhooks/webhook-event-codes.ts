/** One kind of community event an outside system can be told about. */
export interface WebhookEventCode {
  code: number;
  /** the `event` field of a delivery's body */
  type: string;
  label: string;
  group: string;
}

export const webhookEventCodes: readonly WebhookEventCode[] = [
  { code: 100, type: 'member.joined', label: 'Member Joined', group: 'Membership' },
  { code: 101, type: 'member.left', label: 'Member Left', group: 'Membership' },
  { code: 102, type: 'member.role_changed', label: 'Member Role Changed', group: 'Membership' },
  { code: 200, type: 'subscription.created', label: 'Subscription Created', group: 'Subscriptions' },
  { code: 201, type: 'subscription.cancelled', label: 'Subscription Cancelled', group: 'Subscriptions' },
  { code: 202, type: 'subscription.renewed', label: 'Subscription Renewed', group: 'Subscriptions' },
  { code: 203, type: 'subscription.plan_changed', label: 'Subscription Plan Changed', group: 'Subscriptions' },
  { code: 210, type: 'payment.succeeded', label: 'Payment Succeeded', group: 'Payments' },
  { code: 211, type: 'payment.failed', label: 'Payment Failed', group: 'Payments' },
  { code: 212, type: 'payment.refunded', label: 'Refund Issued', group: 'Payments' },
  { code: 300, type: 'post.published', label: 'Post Published', group: 'Content' },
  { code: 301, type: 'post.updated', label: 'Post Updated', group: 'Content' },
  { code: 310, type: 'course.published', label: 'Course Published', group: 'Content' },
  { code: 311, type: 'lesson.completed', label: 'Lesson Completed', group: 'Content' },
  { code: 312, type: 'course.completed', label: 'Course Completed', group: 'Content' },
  { code: 320, type: 'event.created', label: 'Event Created', group: 'Content' },
  { code: 321, type: 'event.updated', label: 'Event Updated', group: 'Content' },
  { code: 400, type: 'product.purchased', label: 'Digital Product Purchased', group: 'Commerce' },
  { code: 500, type: 'comment.created', label: 'Comment Created', group: 'Engagement' },
  { code: 510, type: 'chat.message_posted', label: 'Chat Message Posted', group: 'Engagement' },
  { code: 600, type: 'support.ticket_created', label: 'Support Ticket Created', group: 'Support' },
  { code: 610, type: 'support.feature_request_created', label: 'Feature Request Created', group: 'Support' },
];

/** The delivery a creator asks for with "Test"; it is no community event and has no code. */
export const testEvent = { type: 'webhook.test', label: 'Webhook Test' } as const;

const byCode = new Map(webhookEventCodes.map((entry) => [entry.code, entry]));

export function webhookEventCode(code: number): WebhookEventCode | undefined {
  return byCode.get(code);
}
