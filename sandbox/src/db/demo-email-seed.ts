import { demoBroadcasts, demoCommunities, demoEmailSequences, demoHistoryMemberId, demoPlans, demoSequenceStepId } from './demo-ids.js';
import type { DemoSocialContext } from './demo-social-seed.js';

const hostileHtml =
  '<p>Quarterly notes are out.</p><p><img src="x" onerror="window.__hostileRan = true"></p>' +
  '<p><a href="java&#9;script:window.__hostileRan = true">Read the notes</a></p>';

/** Market Minds' e-mail history and sequences, Trail Runners' spent day: what the creator's e-mail pages show. */
export function seedDemoEmail({ db, personId, hoursFromNow }: DemoSocialContext): void {
  const caleb = personId('creator');
  const community = demoCommunities.marketMinds;
  const insertBroadcast = db.prepare(
    `INSERT INTO email_broadcasts (id, community_id, content_type, content_title, html_body, content_excerpt, author_id, author_name,
       recipients_count, success_count, failure_count, status, created_at)
     VALUES (?, ?, ?, ?, ?, ?, ?, (SELECT trim(first_name || ' ' || last_name) FROM users WHERE id = ?), ?, ?, ?, ?, ?)`,
  );
  const rows: [id: string, type: string, title: string, html: string | null, excerpt: string | null, recipients: number, ok: number, failed: number, status: string, hoursAgo: number][] = [
    [demoBroadcasts.post, 'Post', 'Weekly Notes: Rates and Earnings', null, 'Where rates and this week\'s earnings leave the market.', 14, 14, 0, 'Sent', 120],
    [demoBroadcasts.event, 'Event', 'Live Q&A: Earnings Season', null, 'Bring your questions about the season\'s reports.', 14, 14, 0, 'Sent', 96],
    [demoBroadcasts.directWithFailure, 'DirectEmail', 'Your Pro Investor watch list', '<p>This week\'s <strong>watch list</strong> for Pro Investor members.</p>', null, 5, 4, 1, 'Sent', 72],
    [demoBroadcasts.processing, 'DirectEmail', 'Market open: what moved overnight', '<p>The overnight moves in one page.</p>', null, 14, 6, 0, 'Processing', 3],
    [demoBroadcasts.pending, 'DirectEmail', 'Reminder: Q&A tomorrow', '<p>See you tomorrow at the Q&amp;A.</p>', null, 14, 0, 0, 'Pending', 2],
    [demoBroadcasts.failed, 'DirectEmail', 'Holiday schedule', '<p>Markets close early on Friday.</p>', null, 3, 0, 3, 'Failed', 48],
    [demoBroadcasts.hostile, 'DirectEmail', 'Quarterly notes (imported)', hostileHtml, null, 14, 14, 0, 'Sent', 30],
  ];
  for (const [id, type, title, html, excerpt, recipients, ok, failed, status, hoursAgo] of rows) {
    insertBroadcast.run(id, community, type, title, html, excerpt, caleb, caleb, recipients, ok, failed, status, hoursFromNow(-hoursAgo));
  }
  const today = new Date().toISOString().slice(0, 10);
  const spend = db.prepare('INSERT INTO email_broadcast_days (community_id, day, used) VALUES (?, ?, ?)');
  spend.run(community, today, 2);
  spend.run(demoCommunities.trailRunners, today, 6);

  const insertSequence = db.prepare(
    'INSERT INTO email_sequences (id, community_id, name, is_active, target_all_paid, plan_target_ids, created_at) VALUES (?, ?, ?, ?, ?, ?, ?)',
  );
  // Made now, after the demo's subscriptions started: the runner enrols only members who subscribe
  // from here on; the sent counts are deliveries of the past.
  const madeAt = new Date().toISOString();
  insertSequence.run(demoEmailSequences.welcomeSeries, community, 'Welcome Series', 1, 0, JSON.stringify([demoPlans.proInvestor]), madeAt);
  insertSequence.run(demoEmailSequences.winBack, community, 'Win-back', 0, 1, '[]', madeAt);
  const insertStep = db.prepare(
    'INSERT INTO email_sequence_steps (id, sequence_id, subject, html_body, delay_days, is_active, sort_order) VALUES (?, ?, ?, ?, ?, ?, ?)',
  );
  const steps: [n: number, sequence: string, subject: string, days: number, active: number, sent: number][] = [
    [1, demoEmailSequences.welcomeSeries, 'Welcome to Pro Investor', 0, 1, 4],
    [2, demoEmailSequences.welcomeSeries, 'How to read the weekly notes', 1, 1, 3],
    [3, demoEmailSequences.welcomeSeries, 'Your first watch list', 3, 1, 2],
    [4, demoEmailSequences.welcomeSeries, 'A week in: what members ask most', 7, 1, 1],
    [5, demoEmailSequences.winBack, 'We miss you at Market Minds', 14, 1, 0],
    [6, demoEmailSequences.winBack, 'One more thing before you go', 30, 0, 0],
  ];
  const insertDelivery = db.prepare('INSERT INTO email_sequence_deliveries (step_id, user_id, sent_at) VALUES (?, ?, ?)');
  steps.forEach(([n, sequence, subject, days, active, sent], index) => {
    insertStep.run(demoSequenceStepId(n), sequence, subject, `<p>${subject}.</p>`, days, active, index);
    for (let member = 1; member <= sent; member++) {
      insertDelivery.run(demoSequenceStepId(n), demoHistoryMemberId(member), hoursFromNow(-24 * (30 - days)));
    }
  });
}
