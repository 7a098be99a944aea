import type { IncomingMessage, ServerResponse } from 'node:http';

const allowedHeaders = 'authorization, content-type, x-requested-with, x-signalr-user-agent, x-current-token, range';
const allowedMethods = 'GET, POST, PUT, PATCH, DELETE, OPTIONS';
const loopbackOrigin = /^https?:\/\/(localhost|127\.0\.0\.1|\[::1\])(:\d{1,5})?$/;

/** A page served from this machine (the sandbox itself, a development server). */
export function isLoopbackOrigin(origin: string): boolean {
  return loopbackOrigin.test(origin);
}

/** The desktop host's local origin and pages served from this machine may call the API. */
export function isAllowedOrigin(origin: string, desktopOrigin: string): boolean {
  return origin === desktopOrigin || isLoopbackOrigin(origin);
}

/** Adds the CORS headers for an allowed origin; other origins get none, so browsers refuse them. */
export function applyCors(req: IncomingMessage, res: ServerResponse, desktopOrigin: string): void {
  const origin = req.headers.origin;
  res.setHeader('Vary', 'Origin');
  if (!origin || !isAllowedOrigin(origin, desktopOrigin)) return;
  res.setHeader('Access-Control-Allow-Origin', origin);
  res.setHeader('Access-Control-Allow-Credentials', 'true');
  res.setHeader('Access-Control-Allow-Headers', allowedHeaders);
  res.setHeader('Access-Control-Allow-Methods', allowedMethods);
  res.setHeader('Access-Control-Max-Age', '600');
}
