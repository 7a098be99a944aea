import { activityAge } from '../../core/notifications/notification-age';
import { activityBadge, barHeights, churnTone, compactRevenue, greeting, quoteOfTheDay, trendText, wholeDollars } from './dashboard-rules';

describe('dashboard figures', () => {
  it.each([
    [0, '$0'],
    [999, '$999'],
    [1234.6, '$1,235'],
    [1_234_567, '$1,234,567'],
    [Number.NaN, '$0'],
  ])('whole dollars of %s read %s', (amount, text) => expect(wholeDollars(amount)).toBe(text));

  it.each([
    [12_345, '$12k'],
    [10_000, '$10k'],
    [1_234, '$1.2k'],
    [1_000, '$1.0k'],
    [999, '$999'],
    [0, '$0'],
  ])('a revenue bar of %s reads %s', (amount, text) => expect(compactRevenue(amount)).toBe(text));

  it.each([
    ['down', -2.36, '↘ -2.4% vs last month'],
    ['up', 4, '↗ +4.0% vs last month'],
    ['flat', 0, '→ 0.0% vs last month'],
    ['sideways', 3.3, '→ 3.3% vs last month'],
  ])('a %s trend of %s reads %s', (direction, percentage, text) => expect(trendText(direction, percentage)).toBe(text));

  it.each([
    [5, 'amber'],
    [5.1, 'red'],
    [0, 'amber'],
  ])('churn of %s is %s', (churn, tone) => expect(churnTone(churn)).toBe(tone));

  it('draws bars against the largest value, at least 3 pixels, and a series of zeros all at 3', () => {
    const months = (values: number[]) => values.map((value, index) => ({ month: `M${index}`, value }));
    expect(barHeights(months([0, 0, 0, 0, 0, 0]))).toEqual([3, 3, 3, 3, 3, 3]);
    expect(barHeights(months([100, 50, 1, 0, 25, 99.5]))).toEqual([80, 40, 3, 3, 20, 80]);
    // Below 1 the scale stays at 1, so small values are not blown up to full height.
    expect(barHeights(months([0.5, 0]))).toEqual([40, 3]);
  });

  it.each([
    [23, '23h ago'],
    [25, 'Yesterday'],
    [47, 'Yesterday'],
    [48, '2d ago'],
    [3, '3h ago'],
  ])('an activity %s hours old reads %s', (hours, text) => {
    const now = new Date('2027-01-10T12:00:00Z');
    expect(activityAge(new Date(now.getTime() - hours * 3_600_000).toISOString(), now)).toBe(text);
  });

  it('reads older activity as its local date, and seconds as "Just now"', () => {
    const now = new Date('2027-01-10T12:00:00Z');
    expect(activityAge('2027-01-10T11:59:30Z', now)).toBe('Just now');
    expect(activityAge('2026-11-01T12:00:00Z', now)).toBe(new Date('2026-11-01T12:00:00Z').toLocaleDateString());
  });

  it('greets by the local hour and changes the quote once a UTC day', () => {
    expect([11, 12, 16, 17].map((hour) => greeting(new Date(2027, 0, 1, hour, 59)))).toEqual([
      'Good morning',
      'Good afternoon',
      'Good afternoon',
      'Good evening',
    ]);
    const morning = new Date('2027-01-01T00:00:01Z');
    expect(quoteOfTheDay(morning)).toBe(quoteOfTheDay(new Date('2027-01-01T23:59:59Z')));
    expect(quoteOfTheDay(morning)).not.toBe(quoteOfTheDay(new Date('2027-01-02T00:00:01Z')));
    // Day 0 is the first sentence.
    expect(quoteOfTheDay(new Date(0))).toBe("Your audience is waiting. Let's make it count.");
  });

  it.each([
    ['new_member', 'New Member', 'blue'],
    ['new_subscriber', 'New Subscriber', 'green'],
    ['subscription_cancelled', 'Cancelled', 'red'],
    ['dispute_resolved', 'Dispute Resolved', 'orange'],
    ['constructor', 'Activity', 'blue'],
  ])('activity %s shows %s in %s', (type, label, tone) => expect(activityBadge(type)).toEqual({ label, tone }));
});
