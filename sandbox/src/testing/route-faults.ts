export interface RouteFault {
  method: string;
  /** Path below /api, e.g. /community/mine. */
  path: string;
  status?: number;
  delayMs?: number;
  /** How many requests it applies to; unlimited when absent. */
  remaining?: number;
}

/** Test control: makes chosen API routes fail with a status or answer late. */
export class RouteFaults {
  private faults: RouteFault[] = [];

  set(fault: RouteFault): void {
    this.faults = this.faults.filter((f) => !(f.method === fault.method && f.path === fault.path));
    this.faults.push(fault);
  }

  clear(): void {
    this.faults = [];
  }

  /** Takes the fault for this request, counting it against its remaining uses. */
  take(method: string, path: string): RouteFault | undefined {
    const fault = this.faults.find((f) => f.method === method && f.path === path);
    if (!fault) return undefined;
    if (fault.remaining !== undefined) {
      fault.remaining -= 1;
      if (fault.remaining <= 0) this.faults = this.faults.filter((f) => f !== fault);
    }
    return fault;
  }
}
