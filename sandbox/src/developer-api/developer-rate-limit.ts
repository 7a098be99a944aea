/** Per key: 100 calls a minute, of which at most 30 writes. */
export const callsPerMinute = 100;
export const writesPerMinute = 30;
const windowMs = 60_000;

export interface RateDecision {
  allowed: boolean;
  /** what the key has left in this minute after this call (for X-RateLimit-Remaining) */
  remaining: number;
}

/** A sliding minute of each key's calls, in memory: limits restart with the sandbox. */
export class DeveloperRateLimit {
  private readonly calls = new Map<string, { at: number; write: boolean }[]>();

  constructor(private readonly now: () => number = Date.now) {}

  take(keyId: string, write: boolean): RateDecision {
    const now = this.now();
    const recent = (this.calls.get(keyId) ?? []).filter((call) => now - call.at < windowMs);
    const writes = recent.filter((call) => call.write).length;
    const allowed = recent.length < callsPerMinute && (!write || writes < writesPerMinute);
    if (allowed) recent.push({ at: now, write });
    this.calls.set(keyId, recent);
    const left = callsPerMinute - recent.length;
    const writesLeft = writesPerMinute - recent.filter((call) => call.write).length;
    return { allowed, remaining: Math.max(0, write ? Math.min(left, writesLeft) : left) };
  }
}
