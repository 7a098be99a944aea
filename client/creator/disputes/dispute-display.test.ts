import { currencyAmount } from '../../core/display/currency-amount';
import { disputeDeadline, disputeMemberInitial, disputeReason, disputeTime, evidenceDueCell } from './dispute-display';
import { disputeStatusBadge } from './dispute-status';

const shortDate = (iso: string) => new Date(iso).toLocaleDateString('en-US', { month: 'short', day: 'numeric', year: 'numeric' });
const monthDay = (iso: string) => new Date(iso).toLocaleDateString('en-US', { month: 'short', day: 'numeric' });

describe('dispute display rules', () => {
  it.each([
    ['WarningNeedsResponse', 'Warning — needs response', 'red'],
    ['WarningUnderReview', 'Warning — under review', 'orange'],
    ['WarningClosed', 'Warning closed', 'grey'],
    ['NeedsResponse', 'Needs response', 'red'],
    ['UnderReview', 'Under review', 'orange'],
    ['Won', 'Won', 'green'],
    ['Lost', 'Lost', 'grey'],
    ['ChargeRefunded', 'Refunded', 'grey'],
    ['Prevented', 'Prevented', 'grey'],
    ['won', 'won', 'grey'],
  ])('status %s reads "%s" in %s', (status, label, tone) => {
    expect(disputeStatusBadge(status)).toEqual({ label, tone });
  });

  it.each([
    ['product_not_received', 'product not received'],
    ['fraudulent', 'fraudulent'],
    ['__odd__code', '  odd  code'],
    ['', ''],
  ])('reason %j reads %j', (reason, shown) => {
    expect(disputeReason(reason)).toBe(shown);
  });

  it.each([
    [49, undefined, '$49.00'],
    [49, null, '$49.00'],
    [1234.5, 'USD', '$1,234.50'],
    [40, 'EUR', '€40.00'],
    [12.345, 'eur', '€12.35'],
    [-3, undefined, '-$3.00'],
    [10, 'not-a-code', 'not-a-code 10.00'],
  ])('%d in %s reads %s', (amount, currency, shown) => {
    expect(currencyAmount(amount, currency)).toBe(shown);
  });

  it.each([
    ['a deadline', { evidenceDueBy: '2027-01-12T23:59:00Z', resolvedAt: null }, shortDate('2027-01-12T23:59:00Z')],
    ['a deadline and a resolution', { evidenceDueBy: '2027-01-12T23:59:00Z', resolvedAt: '2027-01-20T10:00:00Z' }, shortDate('2027-01-12T23:59:00Z')],
    ['only a resolution', { evidenceDueBy: null, resolvedAt: '2026-11-20T10:00:00Z' }, `resolved ${monthDay('2026-11-20T10:00:00Z')}`],
    ['neither', {}, '—'],
    ['an unreadable deadline', { evidenceDueBy: 'soon' }, '—'],
  ])('the evidence-due cell with %s', (_, dispute, shown) => {
    expect(evidenceDueCell(dispute)).toBe(shown);
  });

  it('shows detail times with seconds and the deadline as a full date', () => {
    expect(disputeTime('2027-01-05T15:04:05')).toBe('Jan 5, 2027, 3:04:05 PM');
    expect(disputeDeadline('2027-01-05T15:04:05')).toBe('Tuesday, January 5, 2027');
    expect(disputeTime(null)).toBe('—');
  });

  it.each([
    [{ memberName: 'sam Lee', memberEmail: 'x@y.test' }, 'S'],
    [{ memberName: ' ', memberEmail: 'ana@y.test' }, 'A'],
    [{ memberName: null, memberEmail: null }, '?'],
  ])('the avatar letter of %j is %s', (dispute, letter) => {
    expect(disputeMemberInitial(dispute)).toBe(letter);
  });
});
