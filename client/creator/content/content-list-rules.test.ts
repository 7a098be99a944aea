import { accessBadge, listDate, listViews, postCountText, statusBadge } from './content-list-rules';

const now = new Date('2027-01-10T12:00:00Z');
const future = '2027-01-12T15:30:00Z';
const past = '2027-01-02T09:00:00Z';

describe('content list rules', () => {
  it.each([
    [{ status: 1, publishedAt: future }, 'Scheduled', 'blue'],
    [{ status: 1, publishedAt: past }, 'Published', 'green'],
    [{ status: 1, publishedAt: null }, 'Published', 'green'],
    [{ status: 0, publishedAt: future }, 'Draft', 'grey'],
    [{ status: 2, publishedAt: past }, 'Archived', 'yellow'],
    [{ status: 7, publishedAt: null }, 'Unknown', 'grey'],
  ])('%j shows %s', (post, label, tone) => expect(statusBadge(post, now)).toEqual({ label, tone }));

  it('names a premium post\'s plans, skipping ids it does not know', () => {
    const names = new Map([
      ['p1', 'Pro Investor'],
      ['p2', 'Inner Circle'],
    ]);
    expect(accessBadge({ isFree: false, planIds: ['p2', 'gone', 'p1'] }, names)).toEqual({ label: 'Premium', tone: 'yellow', tooltip: 'Inner Circle, Pro Investor' });
    expect(accessBadge({ isFree: true, planIds: ['p1'] }, names)).toEqual({ label: 'Free', tone: 'blue', tooltip: '' });
  });

  it('dates a scheduled post by its time, others by their day, and none with a dash', () => {
    const scheduledAt = new Date(future);
    expect(listDate({ status: 1, publishedAt: future, createdAt: past }, now)).toBe(
      `Scheduled for ${scheduledAt.toLocaleDateString('en-US', { month: 'short', day: 'numeric' })}, ${scheduledAt.toLocaleTimeString('en-US', { hour: 'numeric', minute: '2-digit', hour12: true })}`,
    );
    expect(listDate({ status: 0, publishedAt: null, createdAt: past }, now)).toBe(new Date(past).toLocaleDateString('en-US', { month: 'short', day: 'numeric', year: 'numeric' }));
    expect(listDate({ status: 0, publishedAt: null, createdAt: null }, now)).toBe('—');
  });

  it('counts views only of posts members can see', () => {
    expect(listViews({ status: 1, publishedAt: past, viewCount: 42 }, now)).toBe('42');
    expect(listViews({ status: 1, publishedAt: future, viewCount: 42 }, now)).toBe('—');
    expect(listViews({ status: 0, publishedAt: null, viewCount: 3 }, now)).toBe('—');
    expect([postCountText(1), postCountText(0), postCountText(25)]).toEqual(['1 post', '0 posts', '25 posts']);
  });
});
