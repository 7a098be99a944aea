/** What a developer API key may be allowed to do, one scope per resource and direction. */
export const apiKeyScopes = [
  'chat:read',
  'chat:write',
  'posts:read',
  'posts:write',
  'members:read',
  'members:write',
  'courses:read',
  'courses:write',
  'events:read',
  'events:write',
  'payments:read',
  'products:read',
  'files:read',
  'files:write',
  'stock-picks:read',
  'stock-picks:write',
] as const;
export type ApiKeyScope = (typeof apiKeyScopes)[number];

export function isApiKeyScope(value: unknown): value is ApiKeyScope {
  return typeof value === 'string' && (apiKeyScopes as readonly string[]).includes(value);
}

/** The lifetimes a key can be given, in days; none means it never expires. */
export const apiKeyLifetimesDays = [30, 90, 180, 365] as const;
