import { createHash } from 'node:crypto';
import type { CheckoutOffer } from './checkout-desk.js';

/** One page of the stand-in: status, the page itself and the origins its forms may lead to. */
export interface StandInPage {
  status: number;
  html: string;
  /** origins beyond its own that its form posts end up at (the 303 to the return address) */
  formTargets?: string[];
}

export const standInTitle = 'Sandbox checkout — no real payment';

const style = `
body { margin: 0; font: 16px/1.5 system-ui, sans-serif; background: #f4f5f7; color: #1f2328; }
main { max-width: 28rem; margin: 4rem auto; padding: 2rem; background: #fff; border-radius: 12px; box-shadow: 0 2px 12px rgba(0, 0, 0, 0.08); }
h1 { font-size: 1.25rem; margin: 0 0 1rem; }
.community { color: #57606a; margin: 0 0 1rem; }
dl { display: grid; grid-template-columns: auto 1fr; gap: 0.5rem 1rem; margin: 0 0 1.5rem; }
dt { color: #57606a; }
dd { margin: 0; font-weight: 600; }
.actions { display: flex; gap: 0.75rem; }
button, .link { font: inherit; padding: 0.6rem 1.4rem; border-radius: 8px; border: 1px solid #5865f2; cursor: pointer; text-decoration: none; display: inline-block; }
.primary { background: #5865f2; color: #fff; }
.secondary { background: #fff; color: #5865f2; }
.fine { color: #57606a; font-size: 0.85rem; margin-top: 1.5rem; }
`;

/** Pages run no script at all; only this stylesheet is allowed. */
export function standInContentSecurityPolicy(formTargets: readonly string[]): string {
  const styleHash = createHash('sha256').update(style).digest('base64');
  return [
    "default-src 'none'",
    `style-src 'sha256-${styleHash}'`,
    `form-action 'self'${formTargets.map((origin) => ` ${origin}`).join('')}`,
    "base-uri 'none'",
    "frame-ancestors 'none'",
  ].join('; ');
}

function escapeHtml(text: string): string {
  return text.replace(/[&<>"']/g, (c) => `&#${c.charCodeAt(0)};`);
}

function layout(title: string, body: string): string {
  return `<!doctype html>
<html lang="en">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>${escapeHtml(title)}</title>
<style>${style}</style>
</head>
<body>
<main>
${body}
</main>
</body>
</html>
`;
}

function dollars(amount: number): string {
  return `$${amount.toFixed(2)}`;
}

function longDate(iso: string): string {
  return new Date(iso).toLocaleDateString('en-US', { year: 'numeric', month: 'long', day: 'numeric', timeZone: 'UTC' });
}

const itemLabel = { plan: 'Plan', product: 'Product', content: 'Content' } as const;

/** The checkout page of an open session: what is bought, its price and trial, Pay and Cancel. */
export function offerPage(offer: CheckoutOffer, now = Date.now()): StandInPage {
  const { session } = offer;
  const id = encodeURIComponent(session.id);
  const price = offer.interval ? `${dollars(offer.amount)} / ${offer.interval}` : dollars(offer.amount);
  const rows = [
    `<dt>${itemLabel[session.kind]}</dt><dd>${escapeHtml(offer.itemName)}</dd>`,
    `<dt>Price</dt><dd>${escapeHtml(price)}</dd>`,
  ];
  if (session.kind === 'plan') {
    const firstCharge = new Date(now + offer.trialDays * 86_400_000).toISOString();
    rows.push(
      offer.trialDays > 0
        ? `<dt>Trial</dt><dd>${offer.trialDays}-day free trial, first charge on ${escapeHtml(longDate(firstCharge))}</dd>`
        : '<dt>Trial</dt><dd>None</dd>',
    );
  }
  return {
    status: 200,
    formTargets: [new URL(session.success_url).origin, new URL(session.cancel_url).origin],
    html: layout(
      standInTitle,
      `<h1>${standInTitle}</h1>
<p class="community">${escapeHtml(offer.communityName)}</p>
<dl>
${rows.join('\n')}
</dl>
<div class="actions">
<form method="post" action="/pay/${id}/confirm"><button type="submit" class="primary">Pay</button></form>
<form method="post" action="/pay/${id}/cancel"><button type="submit" class="secondary">Cancel</button></form>
</div>
<p class="fine">This page stands in for the payment service. No card is asked for and nothing is charged.</p>`,
    ),
  };
}

function notice(status: number, heading: string, text: string, link?: { href: string; label: string }): StandInPage {
  const action = link ? `\n<p><a class="link primary" href="${escapeHtml(link.href)}">${escapeHtml(link.label)}</a></p>` : '';
  return { status, html: layout(`${heading} — ${standInTitle}`, `<h1>${escapeHtml(heading)}</h1>\n<p>${escapeHtml(text)}</p>${action}`) };
}

export const missingCheckoutPage = (): StandInPage =>
  notice(404, 'Checkout not found', 'This checkout address is not known. Start a new checkout from the community.');

/** A session paid before: nothing is charged again; the way back is still offered. */
export const alreadyPaidPage = (returnUrl: string): StandInPage =>
  notice(409, 'This checkout is already paid', 'It was paid once and cannot be paid again. Nothing has changed.', { href: returnUrl, label: 'Continue' });

export const canceledCheckoutPage = (): StandInPage =>
  notice(410, 'This checkout was canceled', 'Nothing was charged. Start a new checkout from the community to try again.');

export const expiredCheckoutPage = (): StandInPage =>
  notice(410, 'This checkout has expired', 'A checkout can be paid for 30 minutes after it starts. Nothing was charged; start a new one from the community.');

export const failedCheckoutPage = (reason: string): StandInPage => notice(409, 'This checkout could not be completed', `${reason}. Nothing was charged.`);

export const foreignFormPage = (): StandInPage => notice(403, 'Not allowed', 'A checkout can only be paid or canceled from its own page.');

export const unfinishedCheckoutPage = (payUrl: string): StandInPage =>
  notice(409, 'This checkout is not finished', 'Pay or cancel it first.', { href: payUrl, label: 'Back to checkout' });

/** After paying in the system browser: the link that brings the desktop app forward on its community. */
export function returnPage(outcome: 'success' | 'cancel', appLink: string): StandInPage {
  return outcome === 'success'
    ? notice(200, 'Payment complete', 'You can go back to Nestwick now.', { href: appLink, label: 'Return to Nestwick' })
    : notice(200, 'Checkout canceled', 'Nothing was charged. You can go back to Nestwick now.', { href: appLink, label: 'Return to Nestwick' });
}

export const notFoundPage = (): StandInPage => notice(404, 'Not found', 'There is no such page.');

export const onboardingTitle = 'Sandbox payout onboarding — no real account';

/** The onboarding page of an unused link: the account and the three outcomes, as plain form posts. */
export function onboardingPage(token: string, view: { communityName: string; accountId: string }, formTargets: string[]): StandInPage {
  const id = encodeURIComponent(token);
  const button = (choice: string, label: string, kind: string) =>
    `<form method="post" action="/onboarding/${id}/${choice}"><button type="submit" class="${kind}">${escapeHtml(label)}</button></form>`;
  return {
    status: 200,
    formTargets,
    html: layout(
      onboardingTitle,
      `<h1>${onboardingTitle}</h1>
<p class="community">${escapeHtml(view.communityName)}</p>
<dl>
<dt>Account</dt><dd>${escapeHtml(view.accountId)}</dd>
</dl>
<div class="actions">
${button('complete', 'Complete', 'primary')}
${button('pending', 'Complete with verification pending', 'secondary')}
${button('expire', 'Expire', 'secondary')}
</div>
<p class="fine">This page stands in for the payment service's account onboarding. No identity or bank details are asked for.</p>`,
    ),
  };
}

export const missingOnboardingPage = (): StandInPage =>
  notice(404, 'Onboarding link not found', 'This onboarding address is not known. Start again from the payments page.');

export const usedOnboardingPage = (): StandInPage =>
  notice(410, 'This onboarding link was already used', 'Each link works once. Start again from the payments page.');

export const expiredOnboardingPage = (): StandInPage =>
  notice(410, 'This onboarding link has expired', 'A link can be used for 30 minutes after it is made. Start again from the payments page.');

export const foreignOnboardingFormPage = (): StandInPage => notice(403, 'Not allowed', 'Onboarding can only be finished from its own page.');

/** After onboarding in the system browser: the link that brings the desktop app back to its payments page. */
export function onboardingReturnPage(expired: boolean, appLink: string): StandInPage {
  return expired
    ? notice(200, 'Onboarding link expired', 'Nothing was changed. Go back to Nestwick to start again.', { href: appLink, label: 'Return to Nestwick' })
    : notice(200, 'Onboarding finished', 'You can go back to Nestwick now.', { href: appLink, label: 'Return to Nestwick' });
}
