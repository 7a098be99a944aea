export interface WebhookEventCode {
  code: number;
  label: string;
  group: string;
}

/** The community events a webhook can listen to, in the create dialog's order. */
export const WEBHOOK_EVENT_CODES: readonly WebhookEventCode[] = [
  { code: 100, label: 'Member Joined', group: 'Membership' },
  { code: 101, label: 'Member Left', group: 'Membership' },
  { code: 102, label: 'Member Role Changed', group: 'Membership' },
  { code: 200, label: 'Subscription Created', group: 'Subscriptions' },
  { code: 201, label: 'Subscription Cancelled', group: 'Subscriptions' },
  { code: 202, label: 'Subscription Renewed', group: 'Subscriptions' },
  { code: 203, label: 'Subscription Plan Changed', group: 'Subscriptions' },
  { code: 210, label: 'Payment Succeeded', group: 'Payments' },
  { code: 211, label: 'Payment Failed', group: 'Payments' },
  { code: 212, label: 'Refund Issued', group: 'Payments' },
  { code: 300, label: 'Post Published', group: 'Content' },
  { code: 301, label: 'Post Updated', group: 'Content' },
  { code: 310, label: 'Course Published', group: 'Content' },
  { code: 311, label: 'Lesson Completed', group: 'Content' },
  { code: 312, label: 'Course Completed', group: 'Content' },
  { code: 320, label: 'Event Created', group: 'Content' },
  { code: 321, label: 'Event Updated', group: 'Content' },
  { code: 400, label: 'Digital Product Purchased', group: 'Commerce' },
  { code: 500, label: 'Comment Created', group: 'Engagement' },
  { code: 510, label: 'Chat Message Posted', group: 'Engagement' },
  { code: 600, label: 'Support Ticket Created', group: 'Support' },
  { code: 610, label: 'Feature Request Created', group: 'Support' },
];

/** The codes by group, groups in first-appearance order. */
export function webhookEventGroups(): { group: string; events: WebhookEventCode[] }[] {
  const groups: { group: string; events: WebhookEventCode[] }[] = [];
  for (const event of WEBHOOK_EVENT_CODES) {
    const last = groups.at(-1);
    if (last?.group === event.group) last.events.push(event);
    else groups.push({ group: event.group, events: [event] });
  }
  return groups;
}
