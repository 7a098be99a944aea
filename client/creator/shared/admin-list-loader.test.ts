import { HttpErrorResponse } from '@angular/common/http';
import { of, Subject, throwError } from 'rxjs';
import { PagedResult } from '../../core/records/result-envelope';
import { AdminListLoader } from './admin-list-loader';

type Answer = PagedResult & { rows?: string[] };
const read = (answer: Answer) => ({ items: answer.rows ?? [], totalCount: answer.totalCount });

describe('AdminListLoader', () => {
  it('keeps the newest request\'s rows whatever answers last', async () => {
    const loader = new AdminListLoader<string>();
    const older = new Subject<Answer>();
    const first = loader.load(older, read, { fallback: 'x' });
    const second = loader.load(of({ success: true, rows: ['new'], totalCount: 1 }), read, { fallback: 'x' });
    expect((await second)?.rows).toEqual(['new']);
    older.next({ success: true, rows: ['old'], totalCount: 9 });
    older.complete();
    expect(await first).toBeNull();
    expect([loader.items(), loader.totalCount(), loader.loading()]).toEqual([['new'], 1, false]);
  });

  it.each([
    ['a refusal shows its message', of({ success: false, message: 'Nope', totalCount: 0 }), undefined, 'Nope'],
    ['a failure shows the page\'s own words when it has them', throwError(() => new HttpErrorResponse({ status: 500, error: { message: 'boom' } })), 'Failed to load', 'Failed to load'],
    ['a failure shows the server\'s message otherwise', throwError(() => new HttpErrorResponse({ status: 500, error: { message: 'boom' } })), undefined, 'boom'],
  ])('%s', async (_, call, failedText, shown) => {
    const loader = new AdminListLoader<string>();
    expect(await loader.load(call, read, { fallback: 'x', failedText })).toBeNull();
    expect(loader.error()).toBe(shown);
  });

  it('empties without a call, and a dropped row lowers the total', async () => {
    const loader = new AdminListLoader<string>();
    await loader.load(of({ success: true, rows: ['a', 'b'], totalCount: 12 }), read, { fallback: 'x' });
    loader.drop((row) => row === 'a');
    expect([loader.items(), loader.totalCount()]).toEqual([['b'], 11]);
    await loader.load(null, read, { fallback: 'x' });
    expect([loader.items(), loader.totalCount()]).toEqual([[], 0]);
  });
});
