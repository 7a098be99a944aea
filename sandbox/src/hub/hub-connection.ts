import type { WebSocket } from 'ws';
import { encodeRecord, MessageType } from './hub-protocol.js';

/** One open hub connection of a signed-in user, with the session it was opened under and the groups it has joined. */
export class HubConnection {
  readonly groups = new Set<string>();
  lastHeardAt = Date.now();
  handshakeDone = false;
  /** Invocations of one connection run one after another, in arrival order. */
  queue: Promise<void> = Promise.resolve();

  constructor(
    readonly connectionId: string,
    readonly userId: string,
    readonly sessionId: string,
    private readonly socket: WebSocket,
  ) {}

  /** False from the moment the server begins to close it: nothing more is sent or taken in. */
  get isOpen(): boolean {
    return this.socket.readyState === this.socket.OPEN;
  }

  send(message: object): void {
    if (this.isOpen) this.socket.send(encodeRecord(message));
  }

  sendEvent(target: string, args: unknown[]): void {
    if (this.handshakeDone) this.send({ type: MessageType.Invocation, target, arguments: args });
  }

  /** Orderly end: tells the client why; allowReconnect lets its automatic reconnection run. */
  close(error: string | undefined, allowReconnect: boolean): void {
    this.send({ type: MessageType.Close, ...(error ? { error } : {}), allowReconnect });
    this.socket.close(1000);
  }

  /** Abrupt loss, as a network failure would look to the client. */
  drop(): void {
    this.socket.terminate();
  }
}
