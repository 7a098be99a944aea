import { PlanContentAccess } from '../communities/plan-content-access.js';
import { CommunityEventStore } from '../events/community-event-store.js';
import { eventContentType } from '../events/event-scheduling.js';
import { expandSeries, RecurrenceType } from '../events/event-series.js';
import { ShopContentStore } from '../shop/shop-content-store.js';
import {
  demoCommunities,
  demoEvents,
  demoPastMarketRecaps,
  demoPlans,
  demoWeeklyMarketReviewGroupId,
  demoWeeklyMarketReviewOccurrences,
} from './demo-ids.js';
import type { DemoSocialContext } from './demo-social-seed.js';

const weekMs = 7 * 86_400_000;
const firstRecapMs = Date.UTC(2026, 4, 1, 17, 0);

/**
 * Market Minds' events as the creator's events page shows them: the Weekly Market Review as the
 * twelve real occurrences of one series, a dozen past recaps and a paid workshop sold on its own.
 */
export function seedDemoEventSeries({ db, personId, hoursFromNow }: DemoSocialContext): void {
  const events = new CommunityEventStore(db);
  const communityId = demoCommunities.marketMinds;
  const creator = personId('creator');

  const first = events.findById(demoEvents.weeklyMarketReview)!;
  const start = new Date(first.event_date_utc);
  const lastDay = new Date(start.getTime() + (demoWeeklyMarketReviewOccurrences.length) * weekMs);
  const end = new Date(Date.UTC(lastDay.getUTCFullYear(), lastDay.getUTCMonth(), lastDay.getUTCDate(), 23, 59));
  const dates = expandSeries(start, RecurrenceType.Weekly, end)!;
  db.prepare('UPDATE community_events SET recurrence_group_id = ?, recurrence_end_date_utc = ?, series_count = ? WHERE id = ?').run(
    demoWeeklyMarketReviewGroupId,
    end.toISOString(),
    dates.length,
    first.id,
  );
  events.insertAll(
    dates.slice(1).map((date, index) => ({
      id: demoWeeklyMarketReviewOccurrences[index]!,
      communityId,
      title: first.title,
      description: first.description,
      eventDateUtc: date.toISOString(),
      recurrenceType: RecurrenceType.Weekly,
      isFree: true,
      seriesCount: dates.length,
      recurrenceGroupId: demoWeeklyMarketReviewGroupId,
      recurrenceEndDateUtc: end.toISOString(),
      createdBy: creator,
    })),
  );

  events.insertAll(
    demoPastMarketRecaps.map((id, index) => ({
      id,
      communityId,
      title: `Market Recap #${index + 1}`,
      description: '<p>What moved the market, in thirty minutes.</p>',
      // Fixed dates that are past for good, so the recaps never crowd the calendar months other demo data fills.
      eventDateUtc: new Date(firstRecapMs + index * 2 * weekMs).toISOString(),
      isFree: index % 3 !== 2,
      createdBy: creator,
    })),
  );

  events.insert({
    id: demoEvents.optionsWorkshop,
    communityId,
    title: 'Options Workshop: Covered Calls Live',
    description: '<p>Two hours of worked examples, for Pro members or with a ticket.</p>',
    eventDateUtc: hoursFromNow(24 * 15),
    isFree: false,
    createdBy: creator,
  });
  new PlanContentAccess(db).replace(communityId, eventContentType, demoEvents.optionsWorkshop, [demoPlans.proInvestor]);
  new ShopContentStore(db).offer(communityId, eventContentType, demoEvents.optionsWorkshop, 14.99);
}
