import { demoChatMessages, demoCommunities, demoFeatureRequests, demoPostComments, demoPosts, demoReports, demoStatusPosts, demoSupportTickets } from './demo-ids.js';
import type { DemoSocialContext } from './demo-social-seed.js';

/** Caleb's tickets and requests to the platform team, with the team's answers, and Market Minds' moderation queue. */
export function seedDemoSupport({ db, personId, hoursFromNow }: DemoSocialContext): void {
  const caleb = personId('creator');
  const operator = personId('operator');
  const markets = demoCommunities.marketMinds;

  const ticket = db.prepare(
    `INSERT INTO support_tickets (id, user_id, community_id, subject, description, status, created_at, updated_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?)`,
  );
  const ticketMessage = db.prepare(
    `INSERT INTO support_ticket_messages (id, ticket_id, sender_id, is_master_admin, content, created_at) VALUES (lower(hex(randomblob(16))), ?, ?, ?, ?, ?)`,
  );
  ticket.run(demoSupportTickets.payoutDelayed, caleb, markets, 'Payout delayed',
    'My payout for last month has not arrived yet. The dashboard shows it as sent three days ago.\nCould you check what happened?',
    0, hoursFromNow(-50), hoursFromNow(-20));
  ticketMessage.run(demoSupportTickets.payoutDelayed, operator, 1,
    'Thanks for reaching out! Bank transfers can take up to five business days. We have asked the payment service to trace it and will update you here.',
    hoursFromNow(-20));
  ticket.run(demoSupportTickets.customDomainHelp, caleb, markets, 'Custom domain help',
    'How do I point markets.nestwick.test at my community?', 1, hoursFromNow(-24 * 40), hoursFromNow(-24 * 38));
  ticketMessage.run(demoSupportTickets.customDomainHelp, operator, 1, 'Add a CNAME record to your domain, then enter it in the community settings. It is live now.', hoursFromNow(-24 * 39));
  ticketMessage.run(demoSupportTickets.customDomainHelp, caleb, 0, 'Works, thank you!', hoursFromNow(-24 * 38));

  const request = db.prepare(
    `INSERT INTO feature_requests (id, user_id, community_id, type, title, description, status, created_at, updated_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)`,
  );
  const requestMessage = db.prepare(
    `INSERT INTO feature_request_messages (id, request_id, sender_id, is_master_admin, content, created_at) VALUES (lower(hex(randomblob(16))), ?, ?, ?, ?, ?)`,
  );
  request.run(demoFeatureRequests.darkModeShop, caleb, markets, 0, 'Dark mode for the shop',
    'The shop pages stay light when members use the dark theme.', 0, hoursFromNow(-72), hoursFromNow(-72));
  request.run(demoFeatureRequests.calendarExport, caleb, markets, 0, 'Calendar export',
    'Members would like to add our events to their own calendars.', 2, hoursFromNow(-24 * 90), hoursFromNow(-24 * 10));
  requestMessage.run(demoFeatureRequests.calendarExport, operator, 1, 'Shipped: every event page now has an "Add to calendar" button.', hoursFromNow(-24 * 10));
  request.run(demoFeatureRequests.uploadStalls, caleb, markets, 1, 'Upload stalls at 99%',
    'Large video uploads stop at 99% and never finish.', 1, hoursFromNow(-30), hoursFromNow(-6));
  requestMessage.run(demoFeatureRequests.uploadStalls, operator, 1, 'We can reproduce it with files over 2 GB and are working on a fix.', hoursFromNow(-6));

  const report = db.prepare(
    `INSERT INTO reports (id, reporter_id, content_type, content_id, reason, details, community_id, status, created_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)`,
  );
  report.run(demoReports.pendingPost, personId('leo'), 'post', demoPosts.welcome, 'misinformation', 'The fee numbers in the second paragraph are out of date.', markets, 'Pending', hoursFromNow(-5));
  report.run(demoReports.pendingComment, personId('leo'), 'comment', demoPostComments.welcomeBySam, 'spam', null, markets, 'Pending', hoursFromNow(-8));
  report.run(demoReports.pendingMessage, personId('leo'), 'message', demoChatMessages.inflationGreeting, 'harassment', 'Pushy reply in #general.', markets, 'Pending', hoursFromNow(-3));
  report.run(demoReports.resolved, personId('leo'), 'post', demoPosts.proDeepDive, 'inappropriate', null, markets, 'Resolved', hoursFromNow(-24 * 4));
  report.run(demoReports.dismissed, personId('leo'), 'post', demoPosts.weeklyNotes, 'other', 'Off topic.', markets, 'Dismissed', hoursFromNow(-24 * 6));
  report.run(demoReports.noCommunity, personId('leo'), 'post', demoStatusPosts.samStudio, 'spam', null, null, 'Pending', hoursFromNow(-12));
}
