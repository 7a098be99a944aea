import type { IncomingMessage, ServerResponse } from 'node:http';
import { createServer, type Server } from 'node:https';
import type { AddressInfo } from 'node:net';
import type { CheckoutStandInSettings } from '../config/settings.js';
import { ApiError } from '../http/api-error.js';
import { checkoutPageUrl, checkoutStandInOrigin, desktopReturnLink } from './checkout-addresses.js';
import type { CheckoutDesk, CheckoutSettlement } from './checkout-desk.js';
import { checkoutSessionState } from './checkout-session-store.js';
import {
  alreadyPaidPage,
  canceledCheckoutPage,
  expiredCheckoutPage,
  failedCheckoutPage,
  expiredOnboardingPage,
  foreignFormPage,
  foreignOnboardingFormPage,
  missingCheckoutPage,
  missingOnboardingPage,
  onboardingPage,
  onboardingReturnPage,
  usedOnboardingPage,
  notFoundPage,
  offerPage,
  returnPage,
  standInContentSecurityPolicy,
  unfinishedCheckoutPage,
  type StandInPage,
} from './checkout-stand-in-pages.js';
import { loadStandInCertificate } from './stand-in-certificate.js';
import { onboardingChoices, type OnboardingChoice, type PayoutOnboarding } from '../payouts/payout-onboarding.js';

export interface RunningCheckoutStandIn {
  port: number;
  /** https://checkout.pay.localhost:{port} */
  origin: string;
  certFile: string;
  spkiSha256: string;
  /**
   * Starts answering with the desk's sessions (and, when given, the payout onboarding links); until
   * then every page is "not found".
   */
  serve(desk: CheckoutDesk, onboarding?: PayoutOnboarding): void;
  close(): Promise<void>;
}

const payPath = /^\/pay\/([^/]+)$/;
const actionPath = /^\/pay\/([^/]+)\/(confirm|cancel)$/;
const returnPath = /^\/return\/([^/]+)$/;
const onboardingPath = /^\/onboarding\/([^/]+)$/;
const onboardingActionPath = /^\/onboarding\/([^/]+)\/([a-z]+)$/;

/**
 * The payout onboarding pages (on the same server, under the connect host): one page per one-time
 * link with its three outcomes as form posts; a choice leads back to the payments page. False when
 * the path is none of them.
 */
function handleOnboarding(onboarding: PayoutOnboarding, req: IncomingMessage, res: ServerResponse): boolean {
  const path = new URL(req.url ?? '/', 'https://stand-in.invalid').pathname;
  const method = req.method ?? 'GET';
  const page = onboardingPath.exec(path);
  const action = onboardingActionPath.exec(path);
  if (!page && !action) return false;
  const reading = method === 'GET' || method === 'HEAD';
  if (!reading) req.resume();
  if (page) {
    if (!reading) return refuseMethod(res, 'GET, HEAD'), true;
    const token = sessionIdOf(page[1]!);
    const view = onboarding.view(token);
    if ('kind' in view) return send(res, onboardingRefusal(view.kind)), true;
    send(res, onboardingPage(token, view, onboarding.returnOrigins(token)));
    return true;
  }
  if (method !== 'POST') return refuseMethod(res, 'POST'), true;
  const choice = action![2]!;
  if (!(onboardingChoices as readonly string[]).includes(choice)) return send(res, notFoundPage()), true;
  if (!fromOwnPage(req)) return send(res, foreignOnboardingFormPage()), true;
  const settlement = onboarding.choose(sessionIdOf(action![1]!), choice as OnboardingChoice);
  if (settlement.kind === 'redirect') redirect(res, settlement.location);
  else if (settlement.kind === 'desktop') send(res, onboardingReturnPage(settlement.expired, settlement.appLink));
  else send(res, onboardingRefusal(settlement.kind));
  return true;
}

function onboardingRefusal(kind: 'missing' | 'used' | 'expired'): StandInPage {
  return kind === 'missing' ? missingOnboardingPage() : kind === 'used' ? usedOnboardingPage() : expiredOnboardingPage();
}

/**
 * The payment service's hosted checkout as the sandbox plays it, over HTTPS: a page per session
 * with Pay and Cancel as plain form posts, and the page that leads desktop buyers back into the app.
 */
export async function startCheckoutStandIn(host: string, settings: CheckoutStandInSettings): Promise<RunningCheckoutStandIn> {
  const certificate = loadStandInCertificate(settings.certFile, settings.keyFile, settings.createCertificate);
  let desk: CheckoutDesk | null = null;
  let onboarding: PayoutOnboarding | null = null;
  const server: Server = createServer({ cert: certificate.cert, key: certificate.key }, (req, res) => {
    try {
      if (!desk) return send(res, notFoundPage());
      if (onboarding && handleOnboarding(onboarding, req, res)) return;
      handle(desk, req, res);
    } catch (error) {
      console.error('[sandbox] checkout stand-in failed:', error);
      if (!res.headersSent) send(res, { status: 500, html: 'Something went wrong' });
    }
  });
  await new Promise<void>((done, fail) => {
    server.once('error', fail);
    server.listen(settings.port, host, () => done());
  });
  const port = (server.address() as AddressInfo).port;
  return {
    port,
    origin: checkoutStandInOrigin(port),
    certFile: certificate.certFile,
    spkiSha256: certificate.spkiSha256,
    serve: (checkoutDesk, payoutOnboarding) => {
      desk = checkoutDesk;
      onboarding = payoutOnboarding ?? null;
    },
    close: () =>
      new Promise<void>((done) => {
        server.closeAllConnections();
        server.close(() => done());
      }),
  };
}

function handle(desk: CheckoutDesk, req: IncomingMessage, res: ServerResponse): void {
  const path = new URL(req.url ?? '/', 'https://stand-in.invalid').pathname;
  const method = req.method ?? 'GET';
  const reading = method === 'GET' || method === 'HEAD';
  // Form posts carry nothing the stand-in reads.
  if (!reading) req.resume();

  const pay = payPath.exec(path);
  const action = actionPath.exec(path);
  const back = returnPath.exec(path);
  if (pay || back) {
    if (!reading) return refuseMethod(res, 'GET, HEAD');
    const id = sessionIdOf((pay ?? back)![1]!);
    return send(res, pay ? checkoutPage(desk, id) : returnPageOf(desk, id));
  }
  if (action) {
    if (method !== 'POST') return refuseMethod(res, 'POST');
    if (!fromOwnPage(req)) return send(res, foreignFormPage());
    const id = sessionIdOf(action[1]!);
    let settlement: CheckoutSettlement;
    try {
      settlement = action[2] === 'confirm' ? desk.complete(id) : desk.cancel(id);
    } catch (error) {
      if (error instanceof ApiError) return send(res, failedCheckoutPage(error.message));
      throw error;
    }
    if (settlement.kind === 'done') return redirect(res, settlement.returnUrl);
    return send(res, settledPage(settlement));
  }
  send(res, notFoundPage());
}

function checkoutPage(desk: CheckoutDesk, id: string): StandInPage {
  const session = desk.find(id);
  if (!session) return missingCheckoutPage();
  const state = checkoutSessionState(session);
  if (state === 'open') return offerPage(desk.offer(session));
  return settledPage({ kind: state, session });
}

/** Only a finished session leads back; which way it finished decides the result the app shows. */
function returnPageOf(desk: CheckoutDesk, id: string): StandInPage {
  const session = desk.find(id);
  if (!session) return missingCheckoutPage();
  const state = checkoutSessionState(session);
  if (state === 'completed') return returnPage('success', desktopReturnLink(session.community_id, session.kind, 'success'));
  if (state === 'canceled') return returnPage('cancel', desktopReturnLink(session.community_id, session.kind, 'cancel'));
  if (state === 'expired') return expiredCheckoutPage();
  return unfinishedCheckoutPage(checkoutPageUrl('', session.id));
}

function settledPage(settlement: Exclude<CheckoutSettlement, { kind: 'done' }>): StandInPage {
  switch (settlement.kind) {
    case 'missing':
      return missingCheckoutPage();
    case 'completed':
      return alreadyPaidPage(settlement.session.success_url);
    case 'canceled':
      return canceledCheckoutPage();
    case 'expired':
      return expiredCheckoutPage();
  }
}

function sessionIdOf(segment: string): string {
  try {
    return decodeURIComponent(segment);
  } catch {
    return '';
  }
}

/**
 * Browsers name the page a form was sent from (the pages' referrer policy keeps that on); a page of
 * another site, or an opaque one, may not pay or cancel. Clients that are no browser send no origin.
 */
function fromOwnPage(req: IncomingMessage): boolean {
  const origin = req.headers.origin;
  return origin === undefined || origin === `https://${req.headers.host ?? ''}`;
}

function send(res: ServerResponse, page: StandInPage): void {
  res.writeHead(page.status, {
    'Content-Type': 'text/html; charset=utf-8',
    'Content-Length': Buffer.byteLength(page.html),
    'Content-Security-Policy': standInContentSecurityPolicy(page.formTargets ?? []),
    'Cache-Control': 'no-store',
    'Referrer-Policy': 'same-origin',
    'X-Content-Type-Options': 'nosniff',
    'X-Frame-Options': 'DENY',
  });
  res.end(page.html);
}

function redirect(res: ServerResponse, location: string): void {
  res.writeHead(303, { Location: location, 'Cache-Control': 'no-store', 'Content-Length': 0 });
  res.end();
}

function refuseMethod(res: ServerResponse, allowed: string): void {
  res.writeHead(405, { Allow: allowed, 'Content-Type': 'text/plain; charset=utf-8', 'Cache-Control': 'no-store' });
  res.end('Method not allowed');
}
