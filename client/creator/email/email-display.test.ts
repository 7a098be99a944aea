import { EmailSequenceStep } from './email-records';
import { broadcastStatusTone, canSendEmail, contentTypeLabel, emailTiers, nextStepDay, orderedSteps, sequenceTarget } from './email-display';

const step = (id: string, delayDays: number, sortOrder: number): EmailSequenceStep => ({ id, subject: id, htmlBody: '', delayDays, isActive: true, sortOrder, sentCount: 0 });

describe('e-mail display rules', () => {
  it('names kinds and tones statuses, unknown ones as they are and grey', () => {
    expect(['Post', 'Event', 'DirectEmail', 'Newsletter'].map(contentTypeLabel)).toEqual(['Post', 'Event', 'Email', 'Newsletter']);
    expect(['Sent', 'Processing', 'Pending', 'Failed', 'Queued'].map(broadcastStatusTone)).toEqual(['green', 'yellow', 'grey', 'red', 'grey']);
  });

  it('sends only with a subject, a real body, a tier when tiers are chosen, no limit and nothing sending', () => {
    const ready = { limitReached: false, sending: false, subject: 'Hi', body: '<p>x</p>', specificTiers: false, chosenTiers: 0 };
    const cases: [Partial<typeof ready>, boolean][] = [
      [{}, true],
      [{ subject: '  ' }, false],
      [{ body: '<p></p>' }, false],
      [{ body: ' ' }, false],
      [{ specificTiers: true }, false],
      [{ specificTiers: true, chosenTiers: 1 }, true],
      [{ limitReached: true }, false],
      [{ sending: true }, false],
    ];
    for (const [change, expected] of cases) expect(canSendEmail({ ...ready, ...change }), JSON.stringify(change)).toBe(expected);
  });

  it('offers paid, active plans only', () => {
    const plans = [
      { id: 'f', name: 'Free', isFree: true, priceMonthly: 0 },
      { id: 'p', name: 'Pro', isFree: false, priceMonthly: 19, isActive: true },
      { id: 'l', name: 'Legacy', isFree: false, priceMonthly: 9, isActive: false },
    ];
    expect(emailTiers(plans as never).map((tier) => tier.id)).toEqual(['p']);
  });

  it('names targets, unknown plan ids as "Unknown"', () => {
    const plans = [{ id: 'p', name: 'Pro' }];
    expect(sequenceTarget({ id: 's', name: 'S', isActive: true, targetAllPaid: true, stepCount: 0 }, plans)).toBe(' All Paid ');
    expect(sequenceTarget({ id: 's', name: 'S', isActive: true, targetAllPaid: false, planTargetIds: ['p', 'gone'], stepCount: 0 }, plans)).toBe('Pro, Unknown');
  });

  it('orders steps by day then order, and proposes the day after the latest', () => {
    const steps = [step('c', 7, 0), step('b', 3, 2), step('a', 1, 3), step('b0', 3, 1)];
    expect(orderedSteps(steps).map((s) => s.id)).toEqual(['a', 'b0', 'b', 'c']);
    expect(nextStepDay(steps)).toBe(8);
    expect(nextStepDay([])).toBe(1);
  });
});
