import { hashToken, newOpaqueToken } from '../auth/opaque-token.js';
import type { Db } from '../db/database.js';
import { isLoopbackOrigin } from '../http/cors.js';
import { desktopLinkScheme } from '../checkout/checkout-addresses.js';
import type { PayoutAccountState, PayoutAccountStore } from './payout-account-store.js';

/** The payment service's onboarding pages; the stand-in answers under this host too. */
export const connectHost = 'connect.pay.localhost';

/** How long an onboarding link can be used. */
export const onboardingLifetimeMs = 30 * 60_000;

/** The payments page of the creator tools, where onboarding leads back to. */
export const paymentsPagePath = '/app/admin/payments';

export type OnboardingChoice = 'complete' | 'pending' | 'expire';
export const onboardingChoices: readonly OnboardingChoice[] = ['complete', 'pending', 'expire'];

const choiceStates: Record<Exclude<OnboardingChoice, 'expire'>, PayoutAccountState> = {
  complete: { onboardingComplete: true, chargesEnabled: true, payoutsEnabled: true },
  pending: { onboardingComplete: true, chargesEnabled: false, payoutsEnabled: false },
};

export function connectStandInOrigin(port: number): string {
  return `https://${connectHost}:${port}`;
}

export function onboardingPageUrl(origin: string, token: string): string {
  return `${origin}/onboarding/${encodeURIComponent(token)}`;
}

/** The query a finished (return) or expired (refresh) onboarding brings back to the payments page. */
export function paymentsReturnPath(expired: boolean): string {
  return `${paymentsPagePath}?${expired ? 'stripe_refresh' : 'stripe_return'}=true`;
}

export function desktopPaymentsLink(expired: boolean): string {
  return `${desktopLinkScheme}/${paymentsReturnPath(expired)}`;
}

interface OnboardingLinkRow {
  token_hash: string;
  community_id: string;
  return_base: string | null;
  created_at: string;
  expires_at: string;
  used_at: string | null;
  outcome: string | null;
}

export interface OnboardingLinkView {
  communityId: string;
  communityName: string;
  accountId: string;
}

/** What following a choice on the onboarding page came to. */
export type OnboardingSettlement =
  | { kind: 'redirect'; location: string }
  | { kind: 'desktop'; appLink: string; expired: boolean }
  | { kind: 'missing' | 'used' | 'expired' };

export interface PayoutOnboardingParts {
  db: Db;
  accounts: PayoutAccountStore;
  publicUrl: string;
  desktopOrigin: string;
  /** origin of the onboarding pages (https://connect.pay.localhost:{port}) */
  connectOrigin: string;
  communityName(communityId: string): string;
}

/**
 * Onboarding at the payment service as the stand-in plays it: a one-time link per start, whose page
 * offers the outcomes; the creator then goes back to the origin that started it (its Origin header
 * chose it, as for checkouts; nothing in the request body does).
 */
export class PayoutOnboarding {
  constructor(private readonly parts: PayoutOnboardingParts) {}

  /** Creates the account when missing and answers the one-time onboarding address. */
  start(communityId: string, requestOrigin: string | undefined, now = Date.now()): string {
    const { db, accounts, desktopOrigin, publicUrl, connectOrigin } = this.parts;
    const token = newOpaqueToken();
    const returnBase =
      requestOrigin !== undefined && requestOrigin === desktopOrigin ? null : requestOrigin !== undefined && isLoopbackOrigin(requestOrigin) ? requestOrigin : publicUrl;
    db.transaction(() => {
      accounts.ensure(communityId, new Date(now).toISOString());
      db.prepare('INSERT INTO payout_onboarding_links (token_hash, community_id, return_base, created_at, expires_at) VALUES (?, ?, ?, ?, ?)').run(
        hashToken(token),
        communityId,
        returnBase,
        new Date(now).toISOString(),
        new Date(now + onboardingLifetimeMs).toISOString(),
      );
    })();
    return onboardingPageUrl(connectOrigin, token);
  }

  /** The page of an unused, unexpired link; otherwise why it cannot be used. */
  view(token: string, now = Date.now()): OnboardingLinkView | { kind: 'missing' | 'used' | 'expired' } {
    const link = this.find(token);
    const state = this.stateOf(link, now);
    if (state !== 'open') return { kind: state };
    const account = this.parts.accounts.find(link!.community_id);
    if (!account) return { kind: 'missing' };
    return { communityId: link!.community_id, communityName: this.parts.communityName(link!.community_id), accountId: account.account_id };
  }

  /** Applies a choice once: the account's new state (none for expire), and where the creator goes. */
  choose(token: string, choice: OnboardingChoice, now = Date.now()): OnboardingSettlement {
    const { db, accounts } = this.parts;
    return db.transaction((): OnboardingSettlement => {
      const link = this.find(token);
      const state = this.stateOf(link, now);
      if (state !== 'open') return { kind: state };
      const at = new Date(now).toISOString();
      const marked = db
        .prepare('UPDATE payout_onboarding_links SET used_at = ?, outcome = ? WHERE token_hash = ? AND used_at IS NULL')
        .run(at, choice, link!.token_hash).changes;
      if (marked !== 1) return { kind: 'used' };
      if (choice !== 'expire') accounts.setState(link!.community_id, choiceStates[choice], at);
      const expired = choice === 'expire';
      if (link!.return_base === null) return { kind: 'desktop', appLink: desktopPaymentsLink(expired), expired };
      return { kind: 'redirect', location: `${link!.return_base}${paymentsReturnPath(expired)}` };
    })();
  }

  /** Origins beyond the stand-in's own that the link's choices lead to (for the page's form-action). */
  returnOrigins(token: string): string[] {
    const base = this.find(token)?.return_base;
    return base ? [new URL(base).origin] : [];
  }

  private find(token: string): OnboardingLinkRow | undefined {
    if (token.length === 0 || token.length > 200) return undefined;
    return this.parts.db.prepare('SELECT * FROM payout_onboarding_links WHERE token_hash = ?').get(hashToken(token)) as OnboardingLinkRow | undefined;
  }

  private stateOf(link: OnboardingLinkRow | undefined, now: number): 'open' | 'missing' | 'used' | 'expired' {
    if (!link) return 'missing';
    if (link.used_at !== null) return 'used';
    if (Date.parse(link.expires_at) <= now) return 'expired';
    return 'open';
  }
}
