import { Dispute } from '../creator/disputes/dispute-records';

/** An open test-mode dispute with a traced member and a deadline; fields override. */
export const dispute = (id: string, fields: Partial<Dispute> = {}): Dispute => ({
  id,
  status: 'NeedsResponse',
  reason: 'product_not_received',
  amount: 49,
  createdAt: '2026-12-20T10:00:00Z',
  updatedAt: '2026-12-21T10:00:00Z',
  evidenceDueBy: '2027-01-12T23:59:00Z',
  isOpen: true,
  memberName: `Member ${id}`,
  memberEmail: `${id}@x.test`,
  stripeDisputeId: `du_test_${id}`,
  stripeChargeId: `ch_test_${id}`,
  ...fields,
});
