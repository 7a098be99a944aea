import type { IncomingMessage, ServerResponse } from 'node:http';
import { pipeline } from 'node:stream/promises';
import { setTimeout as delay } from 'node:timers/promises';
import type { SessionStore } from '../auth/session-store.js';
import { bearerTokenOf } from '../auth/bearer-token.js';
import type { AuthenticatedUser } from '../auth/authenticated-user.js';
import type { RouteFaults } from '../testing/route-faults.js';
import { ApiError, unauthorized } from './api-error.js';
import { readJsonBody } from './json-body.js';
import { sendFailure, sendJson } from './json-response.js';
import type { AuthLevel, Router } from './router.js';
import { StreamedFile } from './streamed-file.js';

const methodsWithBody = new Set(['POST', 'PUT', 'PATCH', 'DELETE']);

/** Runs one API request: route lookup, token check, body, handler, envelope. */
export async function dispatchApi(
  req: IncomingMessage,
  res: ServerResponse,
  apiPath: string,
  query: URLSearchParams,
  router: Router,
  sessions: SessionStore,
  routeFaults: RouteFaults,
): Promise<void> {
  const method = req.method ?? 'GET';
  try {
    const fault = routeFaults.take(method, apiPath);
    if (fault?.delayMs) await delay(fault.delayMs);
    if (fault?.status) return sendFailure(res, fault.status, `Simulated failure (${fault.status})`);

    const match = router.match(method, apiPath);
    if (match.kind === 'missing') return sendFailure(res, 404, 'Not found');
    if (match.kind === 'wrong-method') return sendFailure(res, 405, 'Method not allowed');
    const user = authenticate(req, match.route.auth, sessions);
    const body = methodsWithBody.has(method) && !match.route.rawBody ? await readJsonBody(req, match.route.maxJsonBytes) : {};
    const ctx = { req, params: match.params, query, body, user, status: 200 };
    const answer = await match.route.handler(ctx);
    if (answer instanceof StreamedFile) return sendStreamedFile(res, answer);
    sendJson(res, ctx.status, answer);
  } catch (error) {
    if (error instanceof ApiError) return sendFailure(res, error.status, error.message);
    console.error(`[sandbox] ${method} ${apiPath} failed:`, error);
    sendFailure(res, 500, 'Something went wrong on the server');
  }
}

function authenticate(req: IncomingMessage, level: AuthLevel, sessions: SessionStore): AuthenticatedUser | null {
  if (level === 'none') return null;
  const token = bearerTokenOf(req);
  if (!token) {
    if (level === 'optional') return null;
    throw unauthorized('Authentication required');
  }
  const check = sessions.checkAccessToken(token);
  if (check.kind === 'valid') return check.user;
  if (level === 'optional' && check.kind === 'unknown') return null;
  throw unauthorized(check.kind === 'expired' ? 'Your session has expired' : 'Invalid access token');
}

/** Once the first bytes are out no error envelope can follow, so a failure mid-way cuts the answer short. */
function sendStreamedFile(res: ServerResponse, file: StreamedFile): void {
  res.writeHead(200, {
    'Content-Type': file.contentType,
    'Content-Disposition': `attachment; filename="${file.fileName}"`,
    'Cache-Control': 'no-store',
  });
  pipeline(file.body, res).catch((error: unknown) => {
    if (!res.destroyed) console.error('[sandbox] streamed answer failed:', error);
    res.destroy();
  });
}
