import { HttpTransportType, HubConnectionBuilder, LogLevel, type HubConnection } from '@microsoft/signalr';

export interface ReceivedEvents {
  /** Resolves with the arguments of the next call of the event that passes the test. */
  next(event: string, accept?: (args: unknown[]) => boolean): Promise<unknown[]>;
}

/** A hub connection as the client builds it: the official client, token supplier, automatic reconnection. */
export function buildHubConnection(baseUrl: string, token: () => string, retryDelaysMs: number[] = [0, 50, 100, 200, 400]): HubConnection {
  return new HubConnectionBuilder()
    .withUrl(`${baseUrl}/hubs/chat`, { accessTokenFactory: token, transport: HttpTransportType.WebSockets })
    .withAutomaticReconnect(retryDelaysMs)
    .configureLogging(LogLevel.None)
    .build();
}

/** Records every call of the named events so that a test can wait for one without racing it. */
export function recordEvents(connection: HubConnection, events: string[]): ReceivedEvents {
  const seen = new Map<string, unknown[][]>();
  const waiters: { event: string; accept: (args: unknown[]) => boolean; resolve: (args: unknown[]) => void }[] = [];
  for (const event of events) {
    seen.set(event, []);
    connection.on(event, (...args: unknown[]) => {
      const waiter = waiters.find((w) => w.event === event && w.accept(args));
      if (waiter) {
        waiters.splice(waiters.indexOf(waiter), 1);
        waiter.resolve(args);
      } else {
        seen.get(event)!.push(args);
      }
    });
  }
  return {
    next(event, accept = () => true) {
      const earlier = seen.get(event) ?? [];
      const index = earlier.findIndex(accept);
      if (index >= 0) return Promise.resolve(earlier.splice(index, 1)[0]!);
      return new Promise((resolve) => waiters.push({ event, accept, resolve }));
    },
  };
}
