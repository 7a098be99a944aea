import { DesktopHostBridge } from '../core/shell/shell';

type Answer = (args: Record<string, unknown>) => unknown;

/**
 * A stand-in for the desktop host's bridge: answers commands from a table (a missing
 * command rejects as the host would), records every call and lets tests fire events.
 */
export class FakeDesktopHost {
  readonly calls: { command: string; args: Record<string, unknown> }[] = [];
  private readonly listeners = new Map<string, Set<(payload: unknown) => void>>();

  constructor(private readonly answers: Record<string, Answer> = {}) {}

  answer(command: string, answer: Answer): void {
    this.answers[command] = answer;
  }

  readonly bridge: DesktopHostBridge = Object.freeze({
    invoke: async (command: string, args?: object) => {
      const given = (args ?? {}) as Record<string, unknown>;
      this.calls.push({ command, args: given });
      const answer = this.answers[command];
      if (!answer) throw new Error(`command ${command} is not allowed`);
      return answer(given);
    },
    listen: async (event: string, handler: (payload: unknown) => void) => {
      let set = this.listeners.get(event);
      if (!set) this.listeners.set(event, (set = new Set()));
      set.add(handler);
      return () => set.delete(handler);
    },
  });

  emit(event: string, payload: unknown): void {
    for (const handler of this.listeners.get(event) ?? []) handler(payload);
  }

  listening(event: string): boolean {
    return (this.listeners.get(event)?.size ?? 0) > 0;
  }

  commands(): string[] {
    return this.calls.map((call) => call.command);
  }

  install(): void {
    Object.defineProperty(window, '__NESTWICK_HOST__', { value: this.bridge, configurable: true });
  }

  static uninstall(): void {
    delete (window as unknown as Record<string, unknown>)['__NESTWICK_HOST__'];
  }
}
