/**
 * Test control: the API requests the sandbox received, newest last, so tests of clients
 * they cannot script (the desktop host's web view) can see where the client went.
 */
export class RequestLog {
  private entries: string[] = [];

  constructor(private readonly limit = 500) {}

  record(method: string, path: string): void {
    this.entries.push(`${method} ${path}`);
    if (this.entries.length > this.limit) this.entries.splice(0, this.entries.length - this.limit);
  }

  list(): readonly string[] {
    return this.entries;
  }

  clear(): void {
    this.entries = [];
  }
}
