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
  foreignFormPage,
  missingCheckoutPage,
  notFoundPage,
  offerPage,
  returnPage,
  standInContentSecurityPolicy,
  unfinishedCheckoutPage,
  type StandInPage,
} from './checkout-stand-in-pages.js';
import { loadStandInCertificate } from './stand-in-certificate.js';

export interface RunningCheckoutStandIn {
  port: number;
  /** https://checkout.pay.localhost:{port} */
  origin: string;
  certFile: string;
  spkiSha256: string;
  /** Starts answering with the desk's sessions; until then every page is "not found". */
  serve(desk: CheckoutDesk): void;
  close(): Promise<void>;
}

const payPath = /^\/pay\/([^/]+)$/;
const actionPath = /^\/pay\/([^/]+)\/(confirm|cancel)$/;
const returnPath = /^\/return\/([^/]+)$/;

/**
 * The payment service's hosted checkout as the sandbox plays it, over HTTPS: a page per session
 * with Pay and Cancel as plain form posts, and the page that leads desktop buyers back into the app.
 */
export async function startCheckoutStandIn(host: string, settings: CheckoutStandInSettings): Promise<RunningCheckoutStandIn> {
  const certificate = loadStandInCertificate(settings.certFile, settings.keyFile, settings.createCertificate);
  let desk: CheckoutDesk | null = null;
  const server: Server = createServer({ cert: certificate.cert, key: certificate.key }, (req, res) => {
    try {
      if (!desk) return send(res, notFoundPage());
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
    serve: (checkoutDesk) => (desk = checkoutDesk),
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
