import { InjectionToken } from '@angular/core';
import { HubConnectionBuilder, HubConnectionState } from '@microsoft/signalr';
import { HubLogger } from './hub-logger';

/** What the hub service needs of one hub connection; the library's connection, or a fake in tests. */
export interface HubConnectionHandle {
  readonly state: HubConnectionState;
  start(): Promise<void>;
  stop(): Promise<void>;
  invoke(method: string, ...args: unknown[]): Promise<unknown>;
  on(event: string, handler: (...args: unknown[]) => void): void;
  onreconnecting(handler: (error?: Error) => void): void;
  onreconnected(handler: (connectionId?: string) => void): void;
  onclose(handler: (error?: Error) => void): void;
  /** The transport negotiation chose, once started. */
  transportName(): string | undefined;
}

export interface HubConnectionSettings {
  url: string;
  /** Asked on every connection and reconnection attempt. */
  accessToken: () => string;
  /** Waits before each automatic reconnection attempt. */
  reconnectDelaysMs: readonly number[];
}

export type HubConnectionFactory = (settings: HubConnectionSettings) => HubConnectionHandle;

/** Builds a SignalR connection: JSON protocol, transports as negotiated, informational logging. */
export function signalRConnection(settings: HubConnectionSettings): HubConnectionHandle {
  const logger = new HubLogger();
  const connection = new HubConnectionBuilder()
    .withUrl(settings.url, { accessTokenFactory: settings.accessToken })
    .withAutomaticReconnect([...settings.reconnectDelaysMs])
    .configureLogging(logger)
    .build();
  return {
    get state() {
      return connection.state;
    },
    start: () => connection.start(),
    stop: () => connection.stop(),
    invoke: (method, ...args) => connection.invoke(method, ...args),
    on: (event, handler) => connection.on(event, handler),
    onreconnecting: (handler) => connection.onreconnecting(handler),
    onreconnected: (handler) => connection.onreconnected(handler),
    onclose: (handler) => connection.onclose(handler),
    transportName: () => logger.selectedTransport,
  };
}

export const HUB_CONNECTION_FACTORY = new InjectionToken<HubConnectionFactory>('HUB_CONNECTION_FACTORY', {
  providedIn: 'root',
  factory: () => signalRConnection,
});
