import { randomUUID } from 'node:crypto';
import type { IncomingMessage, ServerResponse } from 'node:http';
import type { Duplex } from 'node:stream';
import { WebSocketServer, type RawData, type WebSocket } from 'ws';
import type { AuthenticatedUser } from '../auth/authenticated-user.js';
import type { SessionStore } from '../auth/session-store.js';
import { bearerTokenOf } from '../auth/bearer-token.js';
import type { CommunityStore } from '../communities/community-store.js';
import type { DmAccess } from '../direct-messages/dm-access.js';
import { sendFailure, sendJson } from '../http/json-response.js';
import type { UserStore } from '../users/user-store.js';
import { GroupRegistry } from './group-registry.js';
import { HubConnection } from './hub-connection.js';
import { hubGroups } from './hub-groups.js';
import { HubMethodError } from './hub-method-error.js';
import { hubMethods, singleIdArgument } from './hub-methods.js';
import { isInvocation, MessageType, splitRecords } from './hub-protocol.js';

export const hubPath = '/hubs/chat';

interface ChatHubOptions {
  sessions: SessionStore;
  communities: CommunityStore;
  users: UserStore;
  dmAccess: DmAccess;
  pingMs: number;
  isAllowedOrigin: (origin: string) => boolean;
}

interface NegotiatedConnection {
  connectionId: string;
  userId: string;
  issuedAt: number;
}

const negotiationLifetimeMs = 60_000;
const handshakeTimeoutMs = 15_000;
const maxFrameBytes = 64 * 1024;

/**
 * The chat hub: negotiation over HTTP, then the WebSocket transport. The access token is
 * checked at negotiation and again when the socket opens, so an expired token is refused.
 * A connection lives no longer than the session whose token opened it.
 */
export class ChatHub {
  readonly registry = new GroupRegistry();
  private readonly negotiated = new Map<string, NegotiatedConnection>();
  /** Every accepted socket, also those still before their handshake (the registry holds only finished ones). */
  private readonly accepted = new Set<HubConnection>();
  private readonly wss = new WebSocketServer({ noServer: true, maxPayload: maxFrameBytes });
  private readonly pingTimer: NodeJS.Timeout;
  private refuseUntil = 0;
  private closing = false;

  constructor(private readonly options: ChatHubOptions) {
    this.pingTimer = setInterval(() => this.pingAll(), options.pingMs);
    this.pingTimer.unref();
    options.sessions.onSessionsEnded((sessionIds) => this.closeSessions(sessionIds));
  }

  /** Test control: refuse new connections (negotiation and socket) for this long. */
  refuseConnectionsFor(milliseconds: number): void {
    this.refuseUntil = Date.now() + milliseconds;
  }

  /** Test control: every open connection is lost at once, as in a network failure. */
  dropAll(): number {
    const connections = this.registry.all();
    for (const connection of connections) connection.drop();
    return connections.length;
  }

  handleNegotiate(req: IncomingMessage, res: ServerResponse, query: URLSearchParams): void {
    if (req.method !== 'POST') return sendFailure(res, 405, 'Negotiation is a POST');
    if (this.isRefusing()) return sendFailure(res, 503, 'The chat hub is not accepting connections right now');
    const user = this.authenticate(req, query);
    if (!user) return sendFailure(res, 401, 'A valid access token is required');
    this.forgetStaleNegotiations();
    const connectionId = randomUUID();
    const connectionToken = randomUUID();
    const version = query.get('negotiateVersion') === '1' ? 1 : 0;
    // Version 1 clients open the socket with the connection token, version 0 clients with the id.
    this.negotiated.set(version === 1 ? connectionToken : connectionId, { connectionId, userId: user.userId, issuedAt: Date.now() });
    sendJson(res, 200, {
      negotiateVersion: version,
      connectionId,
      ...(version === 1 ? { connectionToken } : {}),
      availableTransports: [{ transport: 'WebSockets', transferFormats: ['Text', 'Binary'] }],
    });
  }

  handleUpgrade(req: IncomingMessage, socket: Duplex, head: Buffer, query: URLSearchParams): void {
    const origin = req.headers.origin;
    if (origin && !this.options.isAllowedOrigin(origin)) return refuseUpgrade(socket, 403, 'Forbidden');
    if (this.isRefusing()) return refuseUpgrade(socket, 503, 'Service Unavailable');
    const key = query.get('id') ?? '';
    const pending = this.negotiated.get(key);
    const user = this.authenticate(req, query);
    if (!pending || !user || pending.userId !== user.userId) return refuseUpgrade(socket, 401, 'Unauthorized');
    this.negotiated.delete(key);
    this.wss.handleUpgrade(req, socket, head, (ws) =>
      this.accept(ws, new HubConnection(pending.connectionId, user.userId, user.sessionId, ws)),
    );
  }

  close(): void {
    // Sockets finish closing after the database is gone: no presence news from then on.
    this.closing = true;
    clearInterval(this.pingTimer);
    for (const connection of this.registry.all()) connection.close('Server is shutting down', true);
    this.wss.close();
  }

  /** Signed out, or ended by a password reset or a copied refresh token: its connections go at once. */
  private closeSessions(sessionIds: readonly string[]): void {
    const ended = new Set(sessionIds);
    for (const connection of this.accepted) {
      if (ended.has(connection.sessionId)) connection.close('Session ended', false);
    }
  }

  private accept(ws: WebSocket, connection: HubConnection): void {
    this.accepted.add(connection);
    const handshakeTimer = setTimeout(() => {
      if (!connection.handshakeDone) ws.close(1002, 'No handshake');
    }, handshakeTimeoutMs);
    ws.on('message', (data: RawData) => {
      // Frames still arriving while the server closes the connection are not acted on.
      if (!connection.isOpen) return;
      connection.lastHeardAt = Date.now();
      this.onFrame(connection, frameText(data));
    });
    ws.on('close', () => {
      clearTimeout(handshakeTimer);
      this.accepted.delete(connection);
      if (!connection.handshakeDone || this.closing) return;
      this.registry.remove(connection);
      if (this.registry.connectionsOf(connection.userId) === 0) this.announcePresence(connection.userId, 'UserOffline');
    });
    ws.on('error', () => ws.terminate());
  }

  private onFrame(connection: HubConnection, frame: string): void {
    let records: string[];
    try {
      records = splitRecords(frame);
    } catch {
      return connection.close('Malformed frame', false);
    }
    for (const record of records) {
      let message: unknown;
      try {
        message = JSON.parse(record);
      } catch {
        return connection.close('Malformed message', false);
      }
      if (!message || typeof message !== 'object') return connection.close('Malformed message', false);
      if (!connection.handshakeDone) {
        if (!this.completeHandshake(connection, message as Record<string, unknown>)) return;
        continue;
      }
      this.onMessage(connection, message as Record<string, unknown>);
    }
  }

  private completeHandshake(connection: HubConnection, request: Record<string, unknown>): boolean {
    if (request.protocol !== 'json' || request.version !== 1) {
      connection.send({ error: `Protocol '${String(request.protocol)}' version ${String(request.version)} is not supported` });
      connection.close(undefined, false);
      return false;
    }
    connection.send({});
    connection.handshakeDone = true;
    const firstConnection = this.registry.connectionsOf(connection.userId) === 0;
    this.registry.add(connection);
    if (firstConnection) this.announcePresence(connection.userId, 'UserOnline');
    return true;
  }

  private onMessage(connection: HubConnection, message: Record<string, unknown>): void {
    switch (message.type) {
      case MessageType.Ping:
      case MessageType.CancelInvocation:
        return;
      case MessageType.Close:
        return connection.close(undefined, false);
      case MessageType.StreamInvocation:
        if (typeof message.invocationId === 'string') {
          connection.send({ type: MessageType.Completion, invocationId: message.invocationId, error: 'Streaming is not supported' });
        }
        return;
      case MessageType.Invocation:
        if (!isInvocation(message)) return connection.close('Malformed invocation', false);
        connection.queue = connection.queue.then(() => this.invoke(connection, message.target, message.arguments, message.invocationId));
        return;
      default:
        return connection.close(`Unknown message type ${String(message.type)}`, false);
    }
  }

  private async invoke(connection: HubConnection, target: string, args: unknown[], invocationId: string | undefined): Promise<void> {
    // Queued before the connection was closed (its session ended): a join now would outlive it.
    if (!connection.isOpen) return;
    let error: string | undefined;
    const method = Object.hasOwn(hubMethods, target) ? hubMethods[target] : undefined;
    if (!method) {
      error = `Unknown hub method '${target}'`;
    } else {
      try {
        method({ connection, registry: this.registry, communities: this.options.communities, users: this.options.users, dmAccess: this.options.dmAccess }, singleIdArgument(target, args));
      } catch (cause) {
        error = cause instanceof HubMethodError ? cause.message : `${target} failed`;
        if (!(cause instanceof HubMethodError)) console.error('[sandbox] hub method failed:', cause);
      }
    }
    if (invocationId === undefined) return;
    connection.send(
      error === undefined
        ? { type: MessageType.Completion, invocationId, result: null }
        : { type: MessageType.Completion, invocationId, error },
    );
  }

  /** Tells the user's communities that the user came online or went offline. */
  private announcePresence(userId: string, target: 'UserOnline' | 'UserOffline'): void {
    for (const community of this.options.communities.listForMember(userId)) {
      this.registry.toGroup(hubGroups.community(community.id), target, [userId]);
    }
  }

  private pingAll(): void {
    const silentSince = Date.now() - 4 * Math.max(this.options.pingMs, 15_000);
    for (const connection of this.registry.all()) {
      // Clients ping every 15 s; one silent for much longer is gone without a goodbye.
      if (connection.lastHeardAt < silentSince) connection.drop();
      else connection.send({ type: MessageType.Ping });
    }
  }

  private authenticate(req: IncomingMessage, query: URLSearchParams): AuthenticatedUser | null {
    const token = bearerTokenOf(req) ?? query.get('access_token');
    if (!token) return null;
    const check = this.options.sessions.checkAccessToken(token);
    return check.kind === 'valid' ? check.user : null;
  }

  private isRefusing(): boolean {
    return Date.now() < this.refuseUntil;
  }

  private forgetStaleNegotiations(): void {
    const oldest = Date.now() - negotiationLifetimeMs;
    for (const [key, entry] of this.negotiated) if (entry.issuedAt < oldest) this.negotiated.delete(key);
  }
}

function frameText(data: RawData): string {
  if (Array.isArray(data)) return Buffer.concat(data).toString('utf8');
  return Buffer.from(data as ArrayBuffer).toString('utf8');
}

function refuseUpgrade(socket: Duplex, status: number, reason: string): void {
  socket.end(`HTTP/1.1 ${status} ${reason}\r\nConnection: close\r\nContent-Length: 0\r\n\r\n`);
}

