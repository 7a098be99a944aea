/** Leaves out fields whose value is undefined, so that optional fields are absent rather than null. */
export function compactRecord(record: Record<string, unknown>): Record<string, unknown> {
  for (const key of Object.keys(record)) if (record[key] === undefined) delete record[key];
  return record;
}
