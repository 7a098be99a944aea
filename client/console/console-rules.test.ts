import { HttpErrorResponse } from '@angular/common/http';
import { blogFormOf, blogPostBody, BlogPostForm, emptyBlogForm } from './blog-post-form';
import { probeResult, ProbeEntry, warmupText, withProbeEntry } from './cache-probe-log';
import { blogStatusShown } from './console-labels';
import { pageWithin } from './console-pager.component';
import { emailLimitValue } from './email-limit-input';
import { addableCommunities, withCommunity } from './onboarding-selection';
import { ConsoleCommunity, OnboardingCommunity } from './master-admin-records';

const NOW = new Date('2027-01-10T12:00:00Z');
const form = (changes: Partial<BlogPostForm> = {}): BlogPostForm => ({ ...emptyBlogForm(), title: 'Notes', content: '<p>Body</p>', category: 'Creator Tips', ...changes });

describe('blog post body', () => {
  beforeEach(() => vi.stubEnv('TZ', 'Europe/Berlin'));
  afterEach(() => vi.unstubAllEnvs());

  it.each([
    ['a blank title', { title: '   ' }],
    ['empty editor content', { content: '<p></p>' }],
  ])('refuses %s with the one text', (_, changes) => {
    expect(blogPostBody(form(changes), '', NOW)).toEqual({ ok: false, problem: 'Title and content are required.' });
  });

  it('sends the date only with Published, in UTC, and leaves out empty optional fields', () => {
    const draft = blogPostBody(form({ status: 'Draft', publishDate: '2027-01-11T09:30' }), '', NOW);
    expect(draft).toEqual({ ok: true, body: { title: 'Notes', content: '<p>Body</p>', category: 'Creator Tips', status: 'Draft' } });
    const scheduled = blogPostBody(form({ status: 'Published', publishDate: '2027-01-11T09:30', excerpt: ' Short ' }), '', NOW);
    expect(scheduled).toEqual({
      ok: true,
      body: { title: 'Notes', content: '<p>Body</p>', category: 'Creator Tips', status: 'Published', excerpt: 'Short', publishedAt: '2027-01-11T08:30:00.000Z' },
    });
  });

  it('refuses a past date only when this edit changed it, so a post published earlier still saves', () => {
    const stored = blogFormOf({ id: 'p', title: 'Old', slug: 'old', content: '<p>x</p>', category: 'Creator Tips', status: 'Published', publishedAt: '2026-12-01T08:00:00Z', viewCount: 3 });
    expect(stored.publishDate).toBe('2026-12-01T09:00');
    expect(blogPostBody(stored, stored.publishDate, NOW)).toMatchObject({ ok: true, body: { publishedAt: '2026-12-01T08:00:00.000Z' } });
    expect(blogPostBody({ ...stored, publishDate: '2026-12-02T09:00' }, stored.publishDate, NOW)).toEqual({ ok: false, problem: 'The publish date cannot be earlier than now.' });
  });

  it('lists a published post dated ahead as Scheduled', () => {
    expect(blogStatusShown({ status: 'Published', publishedAt: '2027-01-11T00:00:00Z' }, NOW).label).toBe('Scheduled');
    expect(blogStatusShown({ status: 'Published', publishedAt: '2027-01-09T00:00:00Z' }, NOW).label).toBe('Published');
    expect(blogStatusShown({ status: 'Draft', publishedAt: '2027-01-11T00:00:00Z' }, NOW).label).toBe('Draft');
  });
});

describe('console input rules', () => {
  it.each([
    ['2', 2],
    [' 0 ', 0],
    ['1000', 1000],
    ['-1', null],
    ['', null],
    ['2.5', null],
    ['1001', null],
    ['99999999999999999999', null],
    ['1e3', null],
  ])('e-mail limit %j → %j', (text, expected) => {
    expect(emailLimitValue(text)).toBe(expected);
  });

  it.each([
    [1, 45, 20, 1],
    [3, 45, 20, 3],
    [4, 45, 20, null],
    [0, 45, 20, null],
    [1, 0, 20, null],
    [1.5, 45, 20, null],
  ])('page %d of %d rows at %d a page → %j', (page, total, size, expected) => {
    expect(pageWithin(page, total, size)).toBe(expected);
  });

  it('offers only communities not yet selected and never adds one twice', () => {
    const selected = [{ communityId: 'a' }] as OnboardingCommunity[];
    const results = [{ id: 'a' }, { id: 'b' }] as ConsoleCommunity[];
    expect(addableCommunities(results, selected).map((c) => c.id)).toEqual(['b']);
    expect(withCommunity(['a', 'b'], 'a')).toEqual(['a', 'b']);
    expect(withCommunity(['a'], 'b')).toEqual(['a', 'b']);
  });
});

describe('diagnostics log', () => {
  const entry = (n: number): ProbeEntry => ({ at: new Date(n), roundTripMs: n, result: { success: true } });

  it('keeps the ten newest, newest first', () => {
    let log: ProbeEntry[] = [];
    for (let n = 1; n <= 11; n++) log = withProbeEntry(log, entry(n));
    expect(log.map((e) => e.roundTripMs)).toEqual([11, 10, 9, 8, 7, 6, 5, 4, 3, 2]);
  });

  it('records a JSON error body like an answer, anything else by name and message', () => {
    const json = new HttpErrorResponse({ status: 503, error: { success: false, isConnected: false, message: 'Simulated failure (503)' } });
    expect(probeResult({ error: json })).toMatchObject({ success: false, isConnected: false, message: 'Simulated failure (503)' });
    const offline = new HttpErrorResponse({ status: 0, error: new ProgressEvent('error') });
    expect(probeResult({ error: offline })).toMatchObject({ success: false, error: 'HttpErrorResponse' });
    expect(probeResult({ error: new TypeError('boom') })).toMatchObject({ error: 'TypeError', message: 'boom' });
  });

  it.each([
    [{ answer: { success: true, message: 'Feed warmup queued for 12 users' } }, { ok: true, text: 'Feed warmup queued for 12 users' }],
    [{ answer: { success: true } }, { ok: true, text: 'Warmup started' }],
    [{ error: new HttpErrorResponse({ status: 500, error: { message: 'Queue down' } }) }, { ok: false, text: 'Queue down' }],
    [{ error: new Error('') }, { ok: false, text: 'Warmup request failed' }],
  ])('warmup outcome %#', (outcome, expected) => {
    expect(warmupText(outcome)).toEqual(expected);
  });
});
