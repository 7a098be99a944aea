import { isDecidable, payoutBadge } from './payout-status';

describe('payout requests', () => {
  it('only "requested" ones can be decided; badges by status in any case', () => {
    expect(['requested', 'REQUESTED', 'pending', 'paid', 'rejected'].map(isDecidable)).toEqual([true, true, false, false, false]);
    expect(['Pending', 'requested', 'approved', 'paid', 'rejected', 'odd'].map(payoutBadge)).toEqual(['yellow', 'yellow', 'green', 'green', 'red', 'grey']);
  });
});
