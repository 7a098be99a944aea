import { randomBytes } from 'node:crypto';
import type { Db } from '../db/database.js';

export interface PayoutAccountRow {
  community_id: string;
  account_id: string;
  onboarding_complete: number;
  charges_enabled: number;
  payouts_enabled: number;
  created_at: string;
  updated_at: string;
}

/** The account's standing as the payments page reads it. */
export interface PayoutAccountStatus {
  isConnected: boolean;
  onboardingComplete: boolean;
  accountId?: string;
  chargesEnabled: boolean;
  payoutsEnabled: boolean;
}

export interface PayoutAccountState {
  onboardingComplete: boolean;
  chargesEnabled: boolean;
  payoutsEnabled: boolean;
}

export function newPayoutAccountId(): string {
  return `acct_test_${randomBytes(8).toString('hex')}`;
}

export function payoutAccountStatus(row: PayoutAccountRow | undefined): PayoutAccountStatus {
  if (!row) return { isConnected: false, onboardingComplete: false, chargesEnabled: false, payoutsEnabled: false };
  return {
    isConnected: true,
    onboardingComplete: row.onboarding_complete === 1,
    accountId: row.account_id,
    chargesEnabled: row.charges_enabled === 1,
    payoutsEnabled: row.payouts_enabled === 1,
  };
}

/** A community's payout account at the payment service (Stripe Connect, as the sandbox plays it). */
export class PayoutAccountStore {
  constructor(private readonly db: Db) {}

  find(communityId: string): PayoutAccountRow | undefined {
    return this.db.prepare('SELECT * FROM payout_accounts WHERE community_id = ?').get(communityId) as PayoutAccountRow | undefined;
  }

  /** The account, created (not onboarded, nothing enabled) when the community has none. */
  ensure(communityId: string, now = new Date().toISOString(), accountId = newPayoutAccountId()): PayoutAccountRow {
    this.db
      .prepare('INSERT OR IGNORE INTO payout_accounts (community_id, account_id, created_at, updated_at) VALUES (?, ?, ?, ?)')
      .run(communityId, accountId, now, now);
    return this.find(communityId)!;
  }

  setState(communityId: string, state: PayoutAccountState, now = new Date().toISOString()): void {
    this.db
      .prepare('UPDATE payout_accounts SET onboarding_complete = ?, charges_enabled = ?, payouts_enabled = ?, updated_at = ? WHERE community_id = ?')
      .run(state.onboardingComplete ? 1 : 0, state.chargesEnabled ? 1 : 0, state.payoutsEnabled ? 1 : 0, now, communityId);
  }
}
