const GUID_PATTERN = /^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$/i;

/** Tells an id from a slug in a route position that accepts both. */
export function isGuid(value: string | null | undefined): boolean {
  return typeof value === 'string' && GUID_PATTERN.test(value);
}
