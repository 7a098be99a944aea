import type { IncomingMessage } from 'node:http';
import { badRequest } from './api-error.js';
import type { JsonObject } from './json-body.js';
import type { StreamedFile } from './streamed-file.js';
import type { AuthenticatedUser } from '../auth/authenticated-user.js';

/** none: the token is not read; optional: read when sent; required: 401 without a valid one. */
export type AuthLevel = 'none' | 'optional' | 'required';

export interface RouteContext {
  req: IncomingMessage;
  params: Record<string, string>;
  query: URLSearchParams;
  body: JsonObject;
  user: AuthenticatedUser | null;
  /** HTTP status of a successful answer; handlers change it for e.g. 201. */
  status: number;
}

export interface AuthedRouteContext extends RouteContext {
  user: AuthenticatedUser;
}

export type RouteAnswer = JsonObject | StreamedFile;
export type RouteHandler = (ctx: RouteContext) => RouteAnswer | Promise<RouteAnswer>;

export interface Route {
  method: string;
  pattern: string;
  auth: AuthLevel;
  handler: RouteHandler;
  /** The handler reads the request body itself (file uploads); no JSON body is parsed for it. */
  rawBody: boolean;
  /** a JSON body limit of its own, for routes whose fields may be long */
  maxJsonBytes?: number;
}

export interface RouteOptions {
  rawBody?: boolean;
  maxJsonBytes?: number;
}

interface CompiledRoute extends Route {
  segments: string[];
}

export type RouteMatch =
  | { kind: 'found'; route: Route; params: Record<string, string> }
  | { kind: 'wrong-method' }
  | { kind: 'missing' };

/** Matches paths such as /community/:communityId/home; parameters are URI-decoded. */
export class Router {
  private readonly routes: CompiledRoute[] = [];

  add(method: string, pattern: string, auth: AuthLevel, handler: RouteHandler, options: RouteOptions = {}): void {
    this.routes.push({ method, pattern, auth, handler, rawBody: options.rawBody === true, maxJsonBytes: options.maxJsonBytes, segments: splitPath(pattern) });
  }

  /** Adds a route whose handler only ever sees a signed-in user. */
  addAuthed(method: string, pattern: string, handler: (ctx: AuthedRouteContext) => RouteAnswer | Promise<RouteAnswer>, options: RouteOptions = {}): void {
    this.add(method, pattern, 'required', (ctx) => handler(ctx as AuthedRouteContext), options);
  }

  match(method: string, path: string): RouteMatch {
    const segments = splitPath(path);
    let pathKnown = false;
    for (const route of this.routes) {
      const params = matchSegments(route.segments, segments);
      if (!params) continue;
      if (route.method === method) return { kind: 'found', route, params };
      pathKnown = true;
    }
    return pathKnown ? { kind: 'wrong-method' } : { kind: 'missing' };
  }
}

function splitPath(path: string): string[] {
  return path.split('/').filter((segment) => segment !== '');
}

function matchSegments(pattern: string[], actual: string[]): Record<string, string> | null {
  if (pattern.length !== actual.length) return null;
  const params: Record<string, string> = {};
  for (let i = 0; i < pattern.length; i++) {
    const expected = pattern[i]!;
    const given = actual[i]!;
    if (expected.startsWith(':')) {
      params[expected.slice(1)] = decodeSegment(given);
    } else if (expected !== given) {
      return null;
    }
  }
  return params;
}

function decodeSegment(segment: string): string {
  try {
    return decodeURIComponent(segment);
  } catch {
    throw badRequest('Malformed address');
  }
}
