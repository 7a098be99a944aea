import { TestBed } from '@angular/core/testing';
import { HubConnectionState } from '@microsoft/signalr';
import { storeSession, testUser } from '../../test-support/session-fixtures';
import { TokenRenewalService } from '../../core/session/token-renewal.service';
import { ChatHubService } from './chat-hub.service';
import { HUB_CONNECTION_FACTORY, HubConnectionHandle, HubConnectionSettings } from './hub-connection';
import { HUB_DELAY_SCALE } from './hub-reconnect-timing';
import { HUB_URL } from './hub-url';

const HUB = 'http://hub.test/hubs/chat';

/** A hub connection driven by the test: starts, losses and events happen when the test says. */
class FakeConnection implements HubConnectionHandle {
  state = HubConnectionState.Disconnected;
  startCalls = 0;
  /** What the next start does; 'hold' leaves it pending until `finishStart`. */
  startOutcome: 'ok' | 'fail' | 'unauthorized' | 'hold' = 'ok';
  private finishHeldStart: (() => void) | null = null;
  private readonly handlers = new Map<string, (...args: unknown[]) => void>();
  private reconnectingHandler: () => void = () => undefined;
  private reconnectedHandler: () => void = () => undefined;
  private closeHandler: () => void = () => undefined;

  constructor(
    readonly settings: HubConnectionSettings,
    private readonly invocations: string[],
    private readonly failingMethods: Set<string>,
  ) {}

  start(): Promise<void> {
    this.startCalls++;
    this.state = HubConnectionState.Connecting;
    if (this.startOutcome === 'fail' || this.startOutcome === 'unauthorized') {
      this.state = HubConnectionState.Disconnected;
      const unauthorized = this.startOutcome === 'unauthorized';
      // The hub client's own wording for a negotiation the server answered with 401.
      const message = "Failed to complete negotiation with the server: Error: Unauthorized: Status code '401'";
      return Promise.reject(new Error(unauthorized ? message : 'refused'));
    }
    const connected = () => (this.state = HubConnectionState.Connected);
    if (this.startOutcome === 'ok') {
      connected();
      return Promise.resolve();
    }
    return new Promise((resolve) => (this.finishHeldStart = () => resolve(void connected())));
  }
  finishStart(): void {
    this.finishHeldStart?.();
  }
  stop(): Promise<void> {
    this.state = HubConnectionState.Disconnected;
    return Promise.resolve();
  }
  invoke(method: string, ...args: unknown[]): Promise<unknown> {
    this.invocations.push(`${method} ${args.join(',')}`);
    return this.failingMethods.has(method) ? Promise.reject(new Error('refused')) : Promise.resolve(null);
  }
  on(event: string, handler: (...args: unknown[]) => void): void {
    this.handlers.set(event, handler);
  }
  onreconnecting(handler: () => void): void {
    this.reconnectingHandler = handler;
  }
  onreconnected(handler: () => void): void {
    this.reconnectedHandler = handler;
  }
  onclose(handler: () => void): void {
    this.closeHandler = handler;
  }
  transportName(): string | undefined {
    return this.state === HubConnectionState.Connected ? 'WebSockets' : undefined;
  }

  emit(event: string, ...args: unknown[]): void {
    this.handlers.get(event)?.(...args);
  }
  lose(): void {
    this.state = HubConnectionState.Reconnecting;
    this.reconnectingHandler();
  }
  reconnect(): void {
    this.state = HubConnectionState.Connected;
    this.reconnectedHandler();
  }
  close(): void {
    this.state = HubConnectionState.Disconnected;
    this.closeHandler();
  }
}

describe('ChatHubService', () => {
  let hub: ChatHubService;
  let connections: FakeConnection[];
  let invocations: string[];
  let failingMethods: Set<string>;
  let logLines: string[];
  let renewQuietly: ReturnType<typeof vi.fn<() => Promise<boolean>>>;
  /** What the next created connection's start does. */
  let nextStart: FakeConnection['startOutcome'];

  const latest = () => connections[connections.length - 1]!;
  const logged = (prefix: string) => logLines.filter((line) => line.startsWith(prefix));

  beforeEach(() => {
    vi.useFakeTimers();
    localStorage.clear();
    storeSession(testUser());
    connections = [];
    invocations = [];
    failingMethods = new Set();
    logLines = [];
    nextStart = 'ok';
    renewQuietly = vi.fn(async () => true);
    for (const method of ['log', 'info', 'warn', 'error'] as const) {
      vi.spyOn(console, method).mockImplementation((...args: unknown[]) => void logLines.push(args.map(String).join(' ')));
    }
    TestBed.configureTestingModule({
      providers: [
        { provide: HUB_URL, useValue: HUB },
        { provide: HUB_DELAY_SCALE, useValue: 1 },
        { provide: TokenRenewalService, useValue: { renewQuietly } },
        {
          provide: HUB_CONNECTION_FACTORY,
          useValue: (settings: HubConnectionSettings) => {
            const connection = new FakeConnection(settings, invocations, failingMethods);
            connection.startOutcome = nextStart;
            connections.push(connection);
            return connection;
          },
        },
      ],
    });
    hub = TestBed.inject(ChatHubService);
  });

  afterEach(() => {
    vi.useRealTimers();
    vi.restoreAllMocks();
  });

  async function joinOneOfEach(): Promise<void> {
    await hub.joinInboxAdmin('a1');
    await hub.joinRoom('r1');
    await hub.joinInboxThread('t1');
    await hub.joinCommunity('c1');
    await hub.joinDmConversation('d1');
  }

  it('makes one connection attempt for two quick starts', async () => {
    nextStart = 'hold';
    const first = hub.start();
    const second = hub.start();
    expect(second).toBe(first);
    await vi.advanceTimersByTimeAsync(0);
    latest().finishStart();
    await Promise.all([first, second]);
    expect(connections.length).toBe(1);
    expect(latest().startCalls).toBe(1);
    expect(hub.isConnected).toBe(true);
    expect(logged('[SignalR] Connecting to:')).toEqual([`[SignalR] Connecting to: ${HUB}`]);
    expect(logged('[SignalR] ✓ Connected successfully. Transport:')).toEqual(['[SignalR] ✓ Connected successfully. Transport: WebSockets']);
  });

  it('without an access token makes no connection and logs the skip', async () => {
    localStorage.removeItem('auth_token');
    await hub.start();
    expect(connections.length).toBe(0);
    expect(logLines).toEqual(['[SignalR] No auth token — skipping connection']);
  });

  it('supplies the newest token on every attempt and asks for the ten automatic delays', async () => {
    await hub.start();
    const settings = latest().settings;
    expect(settings.url).toBe(HUB);
    expect(settings.reconnectDelaysMs).toEqual([0, 1000, 2000, 5000, 10000, 15000, 30000, 30000, 60000, 60000]);
    expect(settings.accessToken()).toBe('access-1');
    localStorage.setItem('auth_token', 'access-2');
    expect(settings.accessToken()).toBe('access-2');
  });

  it('rejects a failed first start without starting the manual loop', async () => {
    nextStart = 'fail';
    await expect(hub.start()).rejects.toThrow('refused');
    expect(hub.isConnected).toBe(false);
    expect(logged('[SignalR] ✗ Connection FAILED to')[0]).toContain(HUB);
    await vi.advanceTimersByTimeAsync(600_000);
    expect(connections.length).toBe(1);
  });

  it('renews an access token the hub refuses at start once, and connects with the new one', async () => {
    nextStart = 'unauthorized';
    renewQuietly.mockImplementation(async () => {
      localStorage.setItem('auth_token', 'access-2');
      nextStart = 'ok';
      return true;
    });
    await hub.start();
    expect(renewQuietly).toHaveBeenCalledTimes(1);
    expect(connections.length).toBe(2);
    expect(latest().settings.accessToken()).toBe('access-2');
    expect(hub.isConnected).toBe(true);
  });

  it('gives up at start when the renewal brings no new token, without the manual loop', async () => {
    nextStart = 'unauthorized';
    renewQuietly.mockResolvedValue(false);
    await expect(hub.start()).rejects.toThrow("Status code '401'");
    expect(connections.length).toBe(1);
    await vi.advanceTimersByTimeAsync(600_000);
    expect(connections.length).toBe(1);
    expect(logged('[SignalR] Manual reconnect attempt')).toEqual([]);
  });

  it('after the automatic attempts waits 5, 10, 30, 60, 120 and then 120 seconds between manual attempts', async () => {
    await hub.start();
    nextStart = 'fail';
    latest().lose();
    latest().close();
    expect(renewQuietly).toHaveBeenCalledTimes(1);
    for (const [attempt, seconds] of [5, 10, 30, 60, 120, 120].entries()) {
      const before = connections.length;
      await vi.advanceTimersByTimeAsync(seconds * 1000 - 1);
      expect(connections.length).toBe(before);
      await vi.advanceTimersByTimeAsync(1);
      expect(connections.length).toBe(before + 1);
      expect(logged('[SignalR] Manual reconnect attempt ')[attempt]).toBe(`[SignalR] Manual reconnect attempt ${attempt + 1} in ${seconds}s...`);
    }
    expect(logged('[SignalR] Manual reconnect failed:').length).toBe(6);
    // Each manual attempt renews the token first, through the client's one renewal.
    expect(renewQuietly).toHaveBeenCalledTimes(7);
  });

  it('a successful manual attempt joins the groups again, then announces the reconnection', async () => {
    await hub.start();
    await hub.joinCommunity('c1');
    let announced = 0;
    hub.reconnected$.subscribe(() => announced++);
    latest().close();
    invocations.length = 0;
    await vi.advanceTimersByTimeAsync(5000);
    expect(hub.isConnected).toBe(true);
    expect(logged('[SignalR] Manual reconnect succeeded — rejoining groups').length).toBe(1);
    expect(invocations).toEqual(['JoinCommunity c1']);
    expect(announced).toBe(1);
  });

  it('after an automatic reconnection joins communities, rooms, conversations, inbox threads and inbox admin groups in that order', async () => {
    await hub.start();
    await joinOneOfEach();
    failingMethods.add('JoinRoom');
    const events: string[] = [];
    hub.reconnected$.subscribe(() => events.push(`reconnected after ${invocations.length - 5} joins`));
    invocations.length = 0;
    latest().lose();
    expect(hub.isConnected).toBe(false);
    latest().reconnect();
    await vi.advanceTimersByTimeAsync(0);
    expect(invocations).toEqual(['JoinCommunity c1', 'JoinRoom r1', 'JoinDmConversation d1', 'JoinInboxThread t1', 'JoinInboxAdmin a1']);
    expect(events).toEqual(['reconnected after 0 joins']);
    expect(logged('[SignalR] Rejoin room failed:').length).toBe(1);
    expect(logLines).toContain('[SignalR] Reconnecting — refreshing token...');
    expect(logLines).toContain('[SignalR] Reconnected — rejoining groups');
  });

  it.each([
    ['joinDmConversation', 'JoinDmConversation', 1],
    ['joinInboxThread', 'JoinInboxThread', 1],
    ['joinInboxAdmin', 'JoinInboxAdmin', 1],
    ['joinRoom', 'JoinRoom', 2],
    ['joinCommunity', 'JoinCommunity', 2],
  ] as const)('%s twice for one id sends %s %i time(s)', async (operation, method, times) => {
    await hub.start();
    await hub[operation]('x');
    await hub[operation]('x');
    expect(invocations.filter((call) => call === `${method} x`).length).toBe(times);
  });

  it('does not record a refused join and logs it with the method name', async () => {
    await hub.start();
    failingMethods.add('JoinDmConversation');
    await expect(hub.joinDmConversation('d1')).resolves.toBeUndefined();
    expect(logged('[SignalR] JoinDmConversation failed:').length).toBe(1);
    failingMethods.clear();
    await hub.joinDmConversation('d1');
    expect(invocations.filter((call) => call === 'JoinDmConversation d1').length).toBe(2);
  });

  it('remembers a join asked for while the connection is down and makes it once reconnected', async () => {
    await hub.start();
    latest().lose();
    await hub.joinRoom('r2');
    await hub.joinDmConversation('d2');
    await hub.sendTyping('r2');
    expect(invocations).toEqual([]);
    latest().reconnect();
    await vi.advanceTimersByTimeAsync(0);
    expect(invocations).toEqual(['JoinRoom r2', 'JoinDmConversation d2']);
    // Now recorded: the next reconnection joins them again.
    invocations.length = 0;
    latest().lose();
    latest().reconnect();
    await vi.advanceTimersByTimeAsync(0);
    expect(invocations).toEqual(['JoinRoom r2', 'JoinDmConversation d2']);
  });

  it('a leave forgets the group at once and is sent only when connected', async () => {
    await hub.start();
    await hub.joinRoom('r1');
    latest().lose();
    await hub.leaveRoom('r1');
    latest().reconnect();
    await vi.advanceTimersByTimeAsync(0);
    expect(invocations).toEqual(['JoinRoom r1']);
  });

  it('signing out during the manual wait cancels the timer and forgets the groups', async () => {
    await hub.start();
    await hub.joinCommunity('c1');
    latest().close();
    await hub.stop();
    await vi.advanceTimersByTimeAsync(600_000);
    expect(connections.length).toBe(1);
    await hub.start();
    expect(invocations).toEqual(['JoinCommunity c1']);
  });

  it('a join that completes after sign-out is not carried into the next session', async () => {
    await hub.start();
    const joining = hub.joinRoom('r1');
    await hub.stop();
    await joining;
    await hub.start();
    expect(invocations).toEqual(['JoinRoom r1']);
  });

  it('ignores every event of a connection that is no longer the current one', async () => {
    await hub.start();
    const old = latest();
    old.lose();
    await hub.start(); // replaces the connection that was reconnecting by itself
    const current = latest();
    expect(current).not.toBe(old);
    const received: string[] = [];
    hub.messageReceived$.subscribe((message) => received.push(message.id));

    old.emit('ReceiveMessage', { id: 'stale' });
    old.reconnect();
    old.close();
    current.emit('ReceiveMessage', { id: 'fresh' });
    await vi.advanceTimersByTimeAsync(600_000);

    expect(received).toEqual(['fresh']);
    expect(logged('[SignalR] Manual reconnect attempt ')).toEqual([]);
    expect(connections.length).toBe(2);
    expect(current.state).toBe(HubConnectionState.Connected);
    expect(hub.isConnected).toBe(true);
  });

  it('a manual timer that fires while connected does nothing', async () => {
    await hub.start();
    latest().close();
    await hub.start(); // the shell started it again meanwhile
    await vi.advanceTimersByTimeAsync(600_000);
    expect(connections.length).toBe(2);
    expect(latest().state).toBe(HubConnectionState.Connected);
    expect(logged('[SignalR] Manual reconnect')).toEqual(['[SignalR] Manual reconnect attempt 1 in 5s...']);
  });

  it('ends the manual loop when no access token is left after the refresh', async () => {
    await hub.start();
    latest().close();
    renewQuietly.mockImplementation(async () => {
      localStorage.removeItem('auth_token');
      return false;
    });
    await vi.advanceTimersByTimeAsync(600_000);
    expect(connections.length).toBe(1);
    expect(logLines).toContain('[SignalR] Token refresh failed before reconnect');
    expect(logLines).toContain('[SignalR] No auth token — stopping reconnect');
  });

  it('wraps the two-argument inbox events into records and accepts DmNotification silently', async () => {
    await hub.start();
    const seen: unknown[] = [];
    hub.inboxAdminUnreadChanged$.subscribe((change) => seen.push(change));
    hub.inboxMemberUnreadChanged$.subscribe((change) => seen.push(change));
    latest().emit('InboxAdminUnreadChanged', 'c1', 3);
    latest().emit('InboxMemberUnreadChanged', 'c1', 'inbox_c1_u1');
    expect(() => latest().emit('DmNotification', { anything: true })).not.toThrow();
    expect(seen).toEqual([
      { communityId: 'c1', unreadCount: 3 },
      { communityId: 'c1', threadId: 'inbox_c1_u1' },
    ]);
  });
});
