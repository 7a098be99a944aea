export interface ApiScope {
  value: string;
  label: string;
  description: string;
}

export interface ApiScopeGroup {
  group: string;
  scopes: ApiScope[];
}

/** What a key may be allowed, grouped as the create dialog lists it. */
export const API_SCOPE_GROUPS: readonly ApiScopeGroup[] = [
  {
    group: 'Chat',
    scopes: [
      { value: 'chat:read', label: 'Read', description: 'Read messages from chat rooms' },
      { value: 'chat:write', label: 'Write', description: 'Post messages to chat rooms' },
    ],
  },
  {
    group: 'Posts',
    scopes: [
      { value: 'posts:read', label: 'Read', description: 'Read published posts' },
      { value: 'posts:write', label: 'Write', description: 'Create and update posts' },
    ],
  },
  {
    group: 'Members',
    scopes: [
      { value: 'members:read', label: 'Read', description: 'List and read member profiles' },
      { value: 'members:write', label: 'Write', description: 'Invite and update members' },
    ],
  },
  {
    group: 'Courses',
    scopes: [
      { value: 'courses:read', label: 'Read', description: 'Read courses and lesson data' },
      { value: 'courses:write', label: 'Write', description: 'Update course progress' },
    ],
  },
  {
    group: 'Events',
    scopes: [
      { value: 'events:read', label: 'Read', description: 'Read event details' },
      { value: 'events:write', label: 'Write', description: 'Create and update events' },
    ],
  },
  { group: 'Payments', scopes: [{ value: 'payments:read', label: 'Read', description: 'Read payment and subscription data' }] },
  { group: 'Digital Products', scopes: [{ value: 'products:read', label: 'Read', description: 'Read product and purchase data' }] },
  {
    group: 'Files',
    scopes: [
      { value: 'files:read', label: 'Read', description: 'Read file metadata' },
      { value: 'files:write', label: 'Write', description: 'Upload and manage files' },
    ],
  },
  {
    group: 'Stock Picks',
    scopes: [
      { value: 'stock-picks:read', label: 'Read', description: 'Read stock pick lists' },
      { value: 'stock-picks:write', label: 'Write', description: 'Create stock picks and alerts' },
    ],
  },
];

/** Key lifetimes; null never expires. */
export const API_KEY_EXPIRY_CHOICES: readonly { label: string; days: number | null }[] = [
  { label: 'No expiration', days: null },
  { label: '30 days', days: 30 },
  { label: '90 days', days: 90 },
  { label: '6 months', days: 180 },
  { label: '1 year', days: 365 },
];
