import { compactRecord } from '../http/compact-record.js';
import { parseSocialLinks } from './community-social-links.js';
import { toCommunitySummary, type CountedCommunityRow } from './community-summary.js';

/** A community as its owner and admins see it: the summary plus every field its settings hold. */
export function toCommunityAdminSummary(row: CountedCommunityRow & { role: number }): Record<string, unknown> {
  return {
    ...toCommunitySummary(row),
    ...compactRecord({
      ...parseSocialLinks(row.social_links),
      customDomain: row.custom_domain ?? undefined,
      supportInboxLabel: row.support_inbox_label ?? undefined,
    }),
    customDomainVerified: row.custom_domain !== null && row.custom_domain_verified === 1,
    defaultTheme: row.default_theme === 'light' ? 'light' : 'dark',
    commentsEnabled: row.comments_enabled === 1,
    supportInboxEnabled: row.support_inbox_enabled === 1,
  };
}
