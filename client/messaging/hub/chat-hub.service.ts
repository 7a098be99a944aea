import { inject, Injectable, signal } from '@angular/core';
import { HubConnectionState } from '@microsoft/signalr';
import { Observable, Subject } from 'rxjs';
import { AuthService } from '../../core/session/auth.service';
import { TokenRenewalService } from '../../core/session/token-renewal.service';
import { HUB_CONNECTION_FACTORY, HubConnectionHandle } from './hub-connection';
import {
  HubChatMessage,
  HubInboxMessage,
  HubMentionNotification,
  HubReactionSummary,
  HubRoomNotification,
  HubTypingRecord,
  InboxAdminUnreadChange,
  InboxMemberUnreadChange,
} from './hub-event-records';
import { AUTOMATIC_RECONNECT_DELAYS_MS, HUB_DELAY_SCALE, manualReconnectDelaySeconds } from './hub-reconnect-timing';
import { HUB_URL } from './hub-url';
import { registerDiagnosticSource } from '../../core/diagnostics/diagnostic-sources';

type GroupKind = 'community' | 'room' | 'dmConversation' | 'inboxThread' | 'inboxAdmin';

interface GroupRule {
  join: string;
  leave: string;
  /** Joining an id already joined sends nothing. */
  deduplicated: boolean;
  rejoinFailure: string;
}

/** The five kinds of hub group, in the order they are joined again after a reconnection. */
const GROUP_RULES: readonly (readonly [GroupKind, GroupRule])[] = [
  ['community', { join: 'JoinCommunity', leave: 'LeaveCommunity', deduplicated: false, rejoinFailure: '[SignalR] Rejoin community failed:' }],
  ['room', { join: 'JoinRoom', leave: 'LeaveRoom', deduplicated: false, rejoinFailure: '[SignalR] Rejoin room failed:' }],
  [
    'dmConversation',
    { join: 'JoinDmConversation', leave: 'LeaveDmConversation', deduplicated: true, rejoinFailure: '[SignalR] Rejoin DM conversation failed:' },
  ],
  ['inboxThread', { join: 'JoinInboxThread', leave: 'LeaveInboxThread', deduplicated: true, rejoinFailure: '[SignalR] Rejoin inbox thread failed:' }],
  ['inboxAdmin', { join: 'JoinInboxAdmin', leave: 'LeaveInboxAdmin', deduplicated: true, rejoinFailure: '[SignalR] Rejoin inbox admin group failed:' }],
];

function ruleOf(kind: GroupKind): GroupRule {
  return GROUP_RULES.find(([candidate]) => candidate === kind)![1];
}

function emptyGroupSets(): Record<GroupKind, Set<string>> {
  return { community: new Set(), room: new Set(), dmConversation: new Set(), inboxThread: new Set(), inboxAdmin: new Set() };
}

/**
 * The client's one connection to the chat hub while a user is signed in. Survives network loss
 * with the protocol client's automatic attempts and then its own manual loop, joins every
 * recorded group again on each new connection, and republishes each server event as a stream.
 * Operations never throw to their callers: they log and return.
 */
@Injectable({ providedIn: 'root' })
export class ChatHubService {
  private readonly auth = inject(AuthService);
  private readonly renewal = inject(TokenRenewalService);
  private readonly createConnection = inject(HUB_CONNECTION_FACTORY);
  private readonly hubUrl = inject(HUB_URL);
  private readonly delayScale = inject(HUB_DELAY_SCALE);

  private hubConnection: HubConnectionHandle | null = null;
  private readonly _isConnected = signal(false);
  private _startingPromise: Promise<void> | null = null;
  private _manualReconnectTimer: ReturnType<typeof setTimeout> | null = null;
  private _stopped = false;

  private readonly joinedCommunities = new Set<string>();
  private readonly joinedRooms = new Set<string>();
  private readonly joinedDmConversations = new Set<string>();
  private readonly joinedInboxThreads = new Set<string>();
  private readonly joinedInboxAdminGroups = new Set<string>();
  private readonly joined: Record<GroupKind, Set<string>> = {
    community: this.joinedCommunities,
    room: this.joinedRooms,
    dmConversation: this.joinedDmConversations,
    inboxThread: this.joinedInboxThreads,
    inboxAdmin: this.joinedInboxAdminGroups,
  };
  /** Joins asked for while disconnected; made on the next connection so that no group is lost. */
  private readonly pendingJoins = emptyGroupSets();

  constructor() {
    // Debug builds count what pages leave subscribed or joined here after they closed.
    registerDiagnosticSource('hub', () => ({
      streamSubscribers: this.streams().reduce((sum, stream) => sum + stream.observers.length, 0),
      joinedGroups: Object.values(this.joined).reduce((sum, ids) => sum + ids.size, 0),
    }));
  }

  private readonly messageReceived = new Subject<HubChatMessage>();
  private readonly reactionUpdated = new Subject<HubReactionSummary>();
  private readonly userTyping = new Subject<HubTypingRecord>();
  private readonly unreadStateChanged = new Subject<string>();
  private readonly userOnline = new Subject<string>();
  private readonly userOffline = new Subject<string>();
  private readonly chatRoomNotification = new Subject<HubRoomNotification>();
  private readonly mentionNotification = new Subject<HubMentionNotification>();
  private readonly dmNotification = new Subject<unknown>();
  private readonly reconnected = new Subject<void>();
  private readonly inboxMessageReceived = new Subject<HubInboxMessage>();
  private readonly inboxBroadcastReceived = new Subject<HubInboxMessage>();
  private readonly inboxAdminUnreadChanged = new Subject<InboxAdminUnreadChange>();
  private readonly inboxMemberUnreadChanged = new Subject<InboxMemberUnreadChange>();

  // Multicast without replay: a subscriber sees only events after it subscribed.
  readonly messageReceived$: Observable<HubChatMessage> = this.messageReceived.asObservable();
  readonly reactionUpdated$: Observable<HubReactionSummary> = this.reactionUpdated.asObservable();
  readonly userTyping$: Observable<HubTypingRecord> = this.userTyping.asObservable();
  readonly unreadStateChanged$: Observable<string> = this.unreadStateChanged.asObservable();
  readonly userOnline$: Observable<string> = this.userOnline.asObservable();
  readonly userOffline$: Observable<string> = this.userOffline.asObservable();
  readonly chatRoomNotification$: Observable<HubRoomNotification> = this.chatRoomNotification.asObservable();
  readonly mentionNotification$: Observable<HubMentionNotification> = this.mentionNotification.asObservable();
  /** Accepted and dropped: direct-message arrivals come through `messageReceived$`. */
  readonly dmNotification$: Observable<unknown> = this.dmNotification.asObservable();
  /**
   * After every return of a lost connection (the protocol client's own or the manual loop's),
   * once the groups are joined again: what was missed meanwhile must be fetched either way.
   */
  readonly reconnected$: Observable<void> = this.reconnected.asObservable();
  readonly inboxMessageReceived$: Observable<HubInboxMessage> = this.inboxMessageReceived.asObservable();
  readonly inboxBroadcastReceived$: Observable<HubInboxMessage> = this.inboxBroadcastReceived.asObservable();
  readonly inboxAdminUnreadChanged$: Observable<InboxAdminUnreadChange> = this.inboxAdminUnreadChanged.asObservable();
  readonly inboxMemberUnreadChanged$: Observable<InboxMemberUnreadChange> = this.inboxMemberUnreadChanged.asObservable();

  private streams(): Subject<unknown>[] {
    return [
      this.messageReceived, this.reactionUpdated, this.userTyping, this.unreadStateChanged, this.userOnline, this.userOffline,
      this.chatRoomNotification, this.mentionNotification, this.dmNotification, this.reconnected, this.inboxMessageReceived,
      this.inboxBroadcastReceived, this.inboxAdminUnreadChanged, this.inboxMemberUnreadChanged,
    ] as Subject<unknown>[];
  }

  /** True between a successful (re)connection and the next loss or stop; reactive in templates. */
  get isConnected(): boolean {
    return this._isConnected();
  }

  /** Connects unless connected; a call during a start shares it. Rejects when the attempt fails. */
  start(): Promise<void> {
    if (this._isConnected() && this.hubConnection) return Promise.resolve();
    if (this._startingPromise) return this._startingPromise;
    this._stopped = false;
    if (!this.auth.getToken()) {
      console.log('[SignalR] No auth token — skipping connection');
      return Promise.resolve();
    }
    return this.track(
      (async () => {
        const token = this.auth.getToken();
        try {
          await this.openConnection();
        } catch (error) {
          // An access token that expired while the app was closed: renew it once through the
          // client's single renewal (another request may be renewing already) and try again.
          if (!isUnauthorized(error) || this._stopped) throw error;
          if (this.auth.getToken() === token) await this.refreshTokenQuietly();
          const renewed = this.auth.getToken();
          if (this._stopped || !renewed || renewed === token) throw error;
          await this.openConnection();
        }
        // A new connection belongs to no group yet: the recorded ones are joined again.
        await this.rejoinGroups();
      })(),
    );
  }

  /** Ends the connection for good until the next `start`, forgetting every joined group. */
  async stop(): Promise<void> {
    this._stopped = true;
    this._startingPromise = null;
    this.cancelManualReconnect();
    for (const [kind] of GROUP_RULES) {
      this.joined[kind].clear();
      this.pendingJoins[kind].clear();
    }
    await this.dropConnection();
  }

  joinRoom(roomId: string): Promise<void> {
    return this.join('room', roomId);
  }
  leaveRoom(roomId: string): Promise<void> {
    return this.leave('room', roomId);
  }
  joinCommunity(communityId: string): Promise<void> {
    return this.join('community', communityId);
  }
  leaveCommunity(communityId: string): Promise<void> {
    return this.leave('community', communityId);
  }
  joinDmConversation(conversationId: string): Promise<void> {
    return this.join('dmConversation', conversationId);
  }
  leaveDmConversation(conversationId: string): Promise<void> {
    return this.leave('dmConversation', conversationId);
  }
  joinInboxThread(threadId: string): Promise<void> {
    return this.join('inboxThread', threadId);
  }
  leaveInboxThread(threadId: string): Promise<void> {
    return this.leave('inboxThread', threadId);
  }
  joinInboxAdmin(communityId: string): Promise<void> {
    return this.join('inboxAdmin', communityId);
  }
  leaveInboxAdmin(communityId: string): Promise<void> {
    return this.leave('inboxAdmin', communityId);
  }

  sendTyping(roomId: string): Promise<void> {
    return this.signal('SendTyping', roomId, '[SignalR] sendTyping error:');
  }

  sendDmTyping(conversationId: string): Promise<void> {
    return this.signal('SendDmTyping', conversationId, '[SignalR] sendDmTyping error:');
  }

  private async join(kind: GroupKind, id: string): Promise<void> {
    const rule = ruleOf(kind);
    if (rule.deduplicated && this.joined[kind].has(id)) return;
    const connection = this.connectedConnection();
    if (!connection) {
      if (!this._stopped) this.pendingJoins[kind].add(id);
      return;
    }
    try {
      await connection.invoke(rule.join, id);
      // Signed out meanwhile: the next user starts from no groups.
      if (!this._stopped) this.joined[kind].add(id);
    } catch (error) {
      console.error(`[SignalR] ${rule.join} failed:`, error);
    }
  }

  private async leave(kind: GroupKind, id: string): Promise<void> {
    const rule = ruleOf(kind);
    this.joined[kind].delete(id);
    this.pendingJoins[kind].delete(id);
    const connection = this.connectedConnection();
    if (!connection) return;
    try {
      await connection.invoke(rule.leave, id);
    } catch (error) {
      console.error(`[SignalR] ${rule.leave} failed:`, error);
    }
  }

  private async signal(method: string, id: string, failure: string): Promise<void> {
    const connection = this.connectedConnection();
    if (!connection) return;
    try {
      await connection.invoke(method, id);
    } catch (error) {
      console.error(failure, error);
    }
  }

  private connectedConnection(): HubConnectionHandle | null {
    const connection = this.hubConnection;
    return connection && this._isConnected() && connection.state === HubConnectionState.Connected ? connection : null;
  }

  /** Keeps `start` single: the attempt in progress is shared until it settles. */
  private track(starting: Promise<void>): Promise<void> {
    const tracked: Promise<void> = starting.finally(() => {
      if (this._startingPromise === tracked) this._startingPromise = null;
    });
    this._startingPromise = tracked;
    return tracked;
  }

  private async openConnection(): Promise<void> {
    await this.dropConnection();
    if (this._stopped) return;
    const connection = this.createConnection({
      url: this.hubUrl,
      accessToken: () => this.auth.getToken() ?? '',
      reconnectDelaysMs: AUTOMATIC_RECONNECT_DELAYS_MS.map((delay) => delay * this.delayScale),
    });
    this.hubConnection = connection;
    this.forwardEvents(connection);
    this.followLifecycle(connection);

    console.log('[SignalR] Connecting to:', this.hubUrl);
    try {
      await connection.start();
    } catch (error) {
      if (connection !== this.hubConnection) return; // stopped or replaced meanwhile
      console.error('[SignalR] ✗ Connection FAILED to', this.hubUrl, error);
      this.hubConnection = null;
      this._isConnected.set(false);
      throw error;
    }
    if (connection !== this.hubConnection) {
      // Stopped or replaced while it started: this connection is nobody's.
      await connection.stop().catch(() => undefined);
      return;
    }
    this._isConnected.set(true);
    this.cancelManualReconnect();
    console.log('[SignalR] ✓ Connected successfully. Transport:', connection.transportName() ?? 'unknown');
  }

  private async dropConnection(): Promise<void> {
    const connection = this.hubConnection;
    // Dropped before it stops, so its own closing events count as stale.
    this.hubConnection = null;
    this._isConnected.set(false);
    if (!connection) return;
    try {
      await connection.stop();
    } catch {
      // A connection that cannot even stop is gone either way.
    }
  }

  /** Server events go to their streams, but only from the current connection. */
  private forwardEvents(connection: HubConnectionHandle): void {
    const current = () => connection === this.hubConnection;
    const forward = <T>(event: string, stream: Subject<T>) =>
      connection.on(event, (payload: unknown) => {
        if (current()) stream.next(payload as T);
      });
    forward('ReceiveMessage', this.messageReceived);
    forward('ReactionUpdated', this.reactionUpdated);
    forward('UserTyping', this.userTyping);
    forward('UnreadStateChanged', this.unreadStateChanged);
    forward('ChatRoomNotification', this.chatRoomNotification);
    forward('MentionNotification', this.mentionNotification);
    forward('UserOnline', this.userOnline);
    forward('UserOffline', this.userOffline);
    forward('DmNotification', this.dmNotification);
    forward('InboxMessageReceived', this.inboxMessageReceived);
    forward('InboxBroadcastReceived', this.inboxBroadcastReceived);
    connection.on('InboxAdminUnreadChanged', (communityId: unknown, unreadCount: unknown) => {
      if (current()) this.inboxAdminUnreadChanged.next({ communityId: String(communityId), unreadCount: Number(unreadCount) });
    });
    connection.on('InboxMemberUnreadChanged', (communityId: unknown, threadId: unknown) => {
      if (current()) this.inboxMemberUnreadChanged.next({ communityId: String(communityId), threadId: String(threadId) });
    });
  }

  /**
   * Loss, automatic reconnection and the end of a connection. A connection that is no longer the
   * current one is ignored: its "closed" would otherwise start a manual loop that replaces the
   * healthy connection over and over.
   */
  private followLifecycle(connection: HubConnectionHandle): void {
    const current = () => connection === this.hubConnection;
    connection.onreconnecting(() => {
      if (!current()) return;
      console.log('[SignalR] Reconnecting — refreshing token...');
      this._isConnected.set(false);
      void this.refreshTokenQuietly();
    });
    connection.onreconnected(() => {
      if (!current()) return;
      console.log('[SignalR] Reconnected — rejoining groups');
      this._isConnected.set(true);
      this.cancelManualReconnect();
      void this.rejoinGroups().then(() => this.reconnected.next());
    });
    connection.onclose(() => {
      if (!current()) return;
      console.log('[SignalR] Connection closed');
      this._isConnected.set(false);
      if (!this._stopped) this.scheduleManualReconnect(0);
    });
  }

  /** Renews the tokens before reconnecting, through the client's one renewal; failures only log. */
  private async refreshTokenQuietly(): Promise<void> {
    if (!this.auth.getRefreshToken()) return;
    try {
      if (!(await this.renewal.renewQuietly())) console.warn('[SignalR] Token refresh failed before reconnect');
    } catch (error) {
      console.warn('[SignalR] Token refresh failed before reconnect', error);
    }
  }

  private scheduleManualReconnect(attempt: number): void {
    if (this._stopped || this._isConnected()) return;
    const seconds = manualReconnectDelaySeconds(attempt);
    console.log('[SignalR] Manual reconnect attempt ' + (attempt + 1) + ' in ' + seconds + 's...');
    this.cancelManualReconnect();
    this._manualReconnectTimer = setTimeout(() => {
      this._manualReconnectTimer = null;
      void this.manualReconnect(attempt);
    }, seconds * 1000 * this.delayScale);
  }

  private cancelManualReconnect(): void {
    if (this._manualReconnectTimer === null) return;
    clearTimeout(this._manualReconnectTimer);
    this._manualReconnectTimer = null;
  }

  private async manualReconnect(attempt: number): Promise<void> {
    // Connected meanwhile (a start, or the protocol client itself): nothing to mend.
    if (this._stopped || this._isConnected()) return;
    await this.refreshTokenQuietly();
    if (this._stopped || this._isConnected()) return;
    if (!this.auth.getToken()) {
      console.log('[SignalR] No auth token — stopping reconnect');
      return;
    }
    try {
      if (this._startingPromise) {
        // A start is already running: one attempt at a time; it joins the groups itself.
        await this._startingPromise;
        return;
      }
      await this.track(this.openConnection());
    } catch (error) {
      console.error('[SignalR] Manual reconnect failed:', error);
      if (!this._stopped) this.scheduleManualReconnect(attempt + 1);
      return;
    }
    if (!this._isConnected()) return;
    console.log('[SignalR] Manual reconnect succeeded — rejoining groups');
    await this.rejoinGroups();
    if (this._isConnected()) this.reconnected.next();
  }

  /**
   * Joins every recorded group again, one at a time in the fixed order, then the joins asked for
   * while disconnected. A failure is logged and skipped; the recorded sets stay as they are.
   */
  private async rejoinGroups(): Promise<void> {
    for (const [kind, rule] of GROUP_RULES) {
      for (const id of [...this.joined[kind]]) {
        const connection = this.connectedConnection();
        if (!connection) return;
        try {
          await connection.invoke(rule.join, id);
        } catch (error) {
          console.error(rule.rejoinFailure, error);
        }
      }
      for (const id of [...this.pendingJoins[kind]]) {
        const connection = this.connectedConnection();
        if (!connection) return;
        this.pendingJoins[kind].delete(id);
        try {
          await connection.invoke(rule.join, id);
          this.joined[kind].add(id);
        } catch (error) {
          console.error(`[SignalR] ${rule.join} failed:`, error);
        }
      }
    }
  }
}

/**
 * The hub refused the access token: negotiation answered 401. The hub client reports it as
 * a negotiation failure whose message carries the status; an HTTP error carries it as a field.
 */
function isUnauthorized(error: unknown): boolean {
  if (typeof error !== 'object' || error === null) return false;
  const { statusCode, message } = error as { statusCode?: unknown; message?: unknown };
  return statusCode === 401 || (typeof message === 'string' && message.includes("Status code '401'"));
}
