import { assetType } from './asset-types';
import { commissionBadge } from './commission-status';
import { gainTone, signedPercent, unrealisedPercent } from './market-numbers';
import { pickDate, shortDate } from './pick-dates';

describe('member pages display rules', () => {
  it.each([
    [0, '+0.00%'],
    [10, '+10.00%'],
    [-10, '-10.00%'],
    [3.456, '+3.46%'],
    [-0.004, '-0.00%'],
  ])('signed percent %s → %s', (value, text) => {
    expect(signedPercent(value)).toBe(text);
  });

  it.each([
    ['long, a rise', false, 100, 110, 10],
    ['short, the same rise', true, 100, 110, -10],
    ['short, a fall', true, 50, 40, 20],
    ['long, no change', false, 25, 25, 0],
    ['no price', false, 100, undefined, null],
    ['a price that is no number', false, 100, Number.NaN, null],
    ['an average entry of 0', false, 0, 12, null],
    ['a short with an average entry of 0', true, 0, 12, null],
  ] as const)('unrealised P/L: %s', (_label, isShort, entry, last, expected) => {
    const value = unrealisedPercent(isShort, entry, last);
    if (expected === null) expect(value).toBeNull();
    else expect(value).toBeCloseTo(expected, 10);
  });

  it.each([
    [10, 'gain'],
    [0, 'gain'],
    [-0.01, 'loss'],
  ])('%s is drawn as a %s', (value, tone) => {
    expect(gainTone(value)).toBe(tone);
  });

  it.each([
    [0, 'Stock', 'blue'],
    [1, 'ETF', 'green'],
    [2, 'Futures', 'yellow'],
    [3, 'Crypto', 'purple'],
    [4, 'Other', 'grey'],
    [5, 'Call', 'teal'],
    [6, 'Put', 'red'],
    [7, 'Stock', 'grey'],
    [-1, 'Stock', 'grey'],
    [1.5, 'Stock', 'grey'],
  ])('asset type %s is %s with a %s badge', (value, label, badge) => {
    expect(assetType(value)).toEqual({ label, badge });
  });

  it.each([
    ['pending', 'yellow'],
    ['Available', 'blue'],
    ['APPROVED', 'green'],
    ['paid', 'green'],
    ['Rejected', 'red'],
    ['voided', 'red'],
    ['on hold', 'grey'],
    ['', 'grey'],
  ])('commission status %s has a %s badge', (status, colour) => {
    expect(commissionBadge(status)).toBe(colour);
  });

  describe('dates', () => {
    const now = new Date(2025, 2, 7, 15, 30);

    it.each([
      ['earlier the same day', new Date(2025, 2, 7, 0, 5).toISOString(), { text: 'Today', today: true }],
      ['later the same day', new Date(2025, 2, 7, 23, 59).toISOString(), { text: 'Today', today: true }],
      ['the day before', new Date(2025, 2, 6, 23, 59).toISOString(), { text: '3/6/25', today: false }],
      ['the same day a year before', new Date(2024, 2, 7, 12).toISOString(), { text: '3/7/24', today: false }],
      ['a later month', new Date(2025, 10, 21, 9).toISOString(), { text: '11/21/25', today: false }],
      ['nothing', null, { text: '—', today: false }],
      ['not a date', 'soon', { text: '—', today: false }],
    ])('pick date: %s', (_label, iso, expected) => {
      expect(pickDate(iso, now)).toEqual(expected);
    });

    it('short date of a commission, "—" when missing', () => {
      expect(shortDate(new Date(2024, 11, 31, 10).toISOString())).toBe('12/31/24');
      expect(shortDate(undefined)).toBe('—');
    });
  });
});
