import { formatPrice } from '../../community/shared/price';
import { subscriptionStatusKey, subscriptionStatusTone } from '../../core/display/subscription-status';
import { memberCountText, memberDate, memberDisplayName, memberInitial, membersCsvFileName, roleBadge } from './member-display';

describe('member display rules', () => {
  it.each([
    [{ firstName: 'Sam', lastName: 'Lee', email: 'sam@x.test' }, 'Sam Lee', 'S'],
    [{ firstName: ' ', lastName: '', email: 'quiet@x.test' }, 'quiet@x.test', 'Q'],
    [{ firstName: null, lastName: 'Only', email: 'o@x.test' }, 'Only', 'O'],
    [{ firstName: '', lastName: '', email: '' }, '', '?'],
    [{ firstName: 'émile', lastName: '', email: '' }, 'émile', 'É'],
  ])('%j is shown as %j with %s', (member, name, initial) => {
    expect(memberDisplayName(member)).toBe(name);
    expect(memberInitial(member)).toBe(initial);
  });

  it.each([
    [0, 'Member', 'grey'],
    [1, 'Paid', 'yellow'],
    [2, 'Admin', 'blue'],
    [3, 'Owner', 'green'],
    [7, 'Unknown', 'grey'],
    [1.5, 'Unknown', 'grey'],
  ])('role %s reads %s', (role, label, tone) => expect(roleBadge(role)).toEqual({ label, tone }));

  it.each([
    ['past_due', 'pastdue', 'yellow'],
    ['pastdue', 'pastdue', 'yellow'],
    ['PastDue', 'pastdue', 'yellow'],
    ['Active', 'active', 'green'],
    ['trialing', 'trialing', 'blue'],
    ['canceled', 'canceled', 'red'],
    ['paused', 'paused', 'grey'],
  ])('status %s is %s, coloured %s', (status, key, tone) => {
    expect(subscriptionStatusKey(status)).toBe(key);
    expect(subscriptionStatusTone(status)).toBe(tone);
  });

  it('shows amounts with two decimals unless whole, names the export by the UTC day, counts members', () => {
    expect([formatPrice(12), formatPrice(12.5), formatPrice(9.99), formatPrice(0)]).toEqual(['$12', '$12.50', '$9.99', '$0']);
    expect(membersCsvFileName(new Date('2027-01-31T23:30:00-05:00'))).toBe('members-2027-02-01.csv');
    expect([memberCountText(1), memberCountText(3)]).toEqual(['1 member', '3 members']);
    expect(memberDate(null)).toBe('—');
  });
});
