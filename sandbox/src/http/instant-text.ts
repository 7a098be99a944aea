const isoInstant = /^\d{4}-\d{2}-\d{2}T\d{2}:\d{2}(:\d{2}(\.\d{1,9})?)?(Z|[+-]\d{2}:\d{2})$/;

/** Milliseconds of an ISO 8601 date and time with a time zone (as the API writes times), or null for anything else. */
export function parseInstant(text: string): number | null {
  if (text.length > 40 || !isoInstant.test(text)) return null;
  const at = Date.parse(text);
  return Number.isNaN(at) ? null : at;
}
