/**
 * Counters that long-lived services offer to the leak counters of debug builds (what they hold on
 * behalf of pages: stream subscribers, joined groups). Registering costs a map entry; nothing reads
 * them unless the leak counters were installed.
 */
const sources = new Map<string, () => Record<string, number>>();

export function registerDiagnosticSource(name: string, read: () => Record<string, number>): void {
  sources.set(name, read);
}

/** Every registered source's counters, prefixed with its name (`hub.roomGroups`). */
export function readDiagnosticSources(): Record<string, number> {
  const counts: Record<string, number> = {};
  for (const [name, read] of sources) {
    for (const [key, value] of Object.entries(read())) counts[`${name}.${key}`] = value;
  }
  return counts;
}
