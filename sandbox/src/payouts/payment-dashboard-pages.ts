import { createHash } from 'node:crypto';
import type { IncomingMessage, ServerResponse } from 'node:http';
import type { SandboxServices } from '../sandbox-services.js';
import { isOpenDisputeStatus } from './dispute-status.js';

/** The payment service's dashboard as the sandbox plays it: `{base}/payments/{chargeId}`, live and test. */
export const paymentDashboardPath = '/payment-dashboard';

const chargePath = /^\/payment-dashboard(\/test)?\/payments\/([^/]+)$/;

const style = `
body { margin: 0; font: 15px/1.5 system-ui, sans-serif; background: #f6f8fa; color: #1f2328; }
main { max-width: 44rem; margin: 3rem auto; padding: 2rem; background: #fff; border-radius: 10px; box-shadow: 0 1px 8px rgba(0, 0, 0, 0.08); }
h1 { font-size: 1.3rem; margin: 0 0 0.25rem; }
h2 { font-size: 1.05rem; margin: 1.75rem 0 0.5rem; }
.mode { color: #9a6700; font-weight: 600; margin: 0 0 1rem; }
dl { display: grid; grid-template-columns: auto 1fr; gap: 0.35rem 1rem; margin: 0; }
dt { color: #57606a; }
dd { margin: 0; }
code { font-size: 0.9em; }
table { width: 100%; border-collapse: collapse; }
th, td { text-align: left; padding: 0.4rem 0.5rem; border-bottom: 1px solid #d0d7de; }
.fine { color: #57606a; font-size: 0.85rem; margin-top: 1.5rem; }
`;
const csp = [
  "default-src 'none'",
  `style-src 'sha256-${createHash('sha256').update(style).digest('base64')}'`,
  "form-action 'none'",
  "base-uri 'none'",
  "frame-ancestors 'none'",
].join('; ');

export function escapeHtml(text: string): string {
  return text.replace(/[&<>"']/g, (c) => `&#${c.charCodeAt(0)};`);
}

function money(amount: number, currency: string | null): string {
  const code = (currency ?? 'USD').toUpperCase();
  try {
    return new Intl.NumberFormat('en-US', { style: 'currency', currency: code }).format(amount);
  } catch {
    return `${amount.toFixed(2)} ${code}`;
  }
}

function page(title: string, body: string): string {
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

function send(res: ServerResponse, status: number, html: string, head: boolean): void {
  res.writeHead(status, {
    'Content-Type': 'text/html; charset=utf-8',
    'Content-Length': Buffer.byteLength(html),
    'Content-Security-Policy': csp,
    'Cache-Control': 'no-store',
    'Referrer-Policy': 'no-referrer',
    'X-Content-Type-Options': 'nosniff',
    'X-Frame-Options': 'DENY',
  });
  res.end(head ? undefined : html);
}

/**
 * One charge's page: amount, status, member, community and the disputes filed against it. Charge
 * ids carry 96 random bits, so the page is found only through the creator's own links.
 */
export function servePaymentDashboard(req: IncomingMessage, res: ServerResponse, path: string, services: SandboxServices): void {
  const method = req.method ?? 'GET';
  if (method !== 'GET' && method !== 'HEAD') {
    req.resume();
    res.writeHead(405, { Allow: 'GET, HEAD', 'Content-Type': 'text/plain; charset=utf-8' }).end('Method not allowed');
    return;
  }
  const head = method === 'HEAD';
  const match = chargePath.exec(path);
  let chargeId = '';
  try {
    chargeId = match ? decodeURIComponent(match[2]!) : '';
  } catch {
    chargeId = '';
  }
  const testMode = match?.[1] !== undefined;
  const modeLine = `<p class="mode">${testMode ? 'Test mode' : 'Live mode'} — sandbox stand-in for the payment service's dashboard</p>`;
  const payment = chargeId ? services.payments.findByCharge(chargeId) : undefined;
  const disputes = chargeId ? services.disputes.ofCharge(chargeId) : [];
  if (!payment && disputes.length === 0) {
    send(res, 404, page('Charge not found', `<h1>Charge not found</h1>\n${modeLine}\n<p>No charge with the id <code>${escapeHtml(chargeId)}</code> is known.</p>`), head);
    return;
  }
  const user = payment ? services.users.findById(payment.user_id) : undefined;
  const community = services.communities.findById(payment?.community_id ?? disputes[0]!.community_id);
  const memberName = user ? `${user.first_name} ${user.last_name}`.trim() : '';
  const rows: [string, string][] = [
    ['Charge ID', `<code>${escapeHtml(chargeId)}</code>`],
  ];
  if (payment) {
    rows.push(
      ['Payment intent', `<code>${escapeHtml(payment.stripe_payment_intent_id)}</code>`],
      ['Amount', escapeHtml(money(payment.amount, null))],
      ['Status', escapeHtml(payment.status === 'Refunded' ? 'Refunded' : disputes.some((d) => isOpenDisputeStatus(d.status)) ? 'Disputed' : 'Succeeded')],
      ['Paid', escapeHtml(payment.paid_at)],
      ['Kind', escapeHtml(payment.kind)],
      ['Customer', user ? escapeHtml(memberName === '' ? user.email : `${memberName} <${user.email}>`) : '—'],
    );
    if (payment.refunded_at) rows.push(['Refunded', escapeHtml(payment.refunded_at)]);
  } else {
    rows.push(['Customer', 'Not traced to a payment of this sandbox']);
  }
  if (community) rows.push(['Community', escapeHtml(community.name)]);
  const details = rows.map(([term, value]) => `<dt>${escapeHtml(term)}</dt><dd>${value}</dd>`).join('\n');
  const disputeTable =
    disputes.length === 0
      ? '<p>No disputes.</p>'
      : `<table>
<thead><tr><th>Dispute</th><th>Status</th><th>Reason</th><th>Amount</th><th>Evidence due</th></tr></thead>
<tbody>
${disputes
  .map(
    (d) =>
      `<tr><td><code>${escapeHtml(d.stripe_dispute_id)}</code></td><td>${escapeHtml(d.status)}</td><td>${escapeHtml(d.reason.replaceAll('_', ' '))}</td><td>${escapeHtml(
        money(d.amount, d.currency),
      )}</td><td>${escapeHtml(d.evidence_due_by ?? '—')}</td></tr>`,
  )
  .join('\n')}
</tbody>
</table>`;
  send(
    res,
    200,
    page(
      `Charge ${chargeId}`,
      `<h1>Charge</h1>
${modeLine}
<dl>
${details}
</dl>
<h2>Disputes</h2>
${disputeTable}
<p class="fine">Evidence cannot be submitted here: the sandbox's test controls move disputes on.</p>`,
    ),
    head,
  );
}
