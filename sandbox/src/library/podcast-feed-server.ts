import type { IncomingMessage, ServerResponse } from 'node:http';
import type { CommunityStore } from '../communities/community-store.js';
import { isLockedFor } from '../communities/content-access.js';
import { ContentKind } from '../communities/content-kind.js';
import type { LibraryCategoryAccess } from './library-category-access.js';
import type { PodcastFeedSettingsStore } from './podcast-feed-settings.js';
import type { PodcastFeedTokens } from './podcast-feed-tokens.js';

export interface PodcastFeedSources {
  publicUrl: string;
  tokens: PodcastFeedTokens;
  categories: LibraryCategoryAccess;
  communities: CommunityStore;
  feedSettings: PodcastFeedSettingsStore;
}

const feedFile = /^([0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12})\.xml$/i;

/**
 * Serves `{token}/{categoryId}.xml`: the show's feed for a live token whose member may still listen
 * to the show. Anything else is not found, so a retired or guessed address tells nothing.
 */
export function servePodcastFeed(req: IncomingMessage, res: ServerResponse, rest: string, sources: PodcastFeedSources): void {
  if (req.method !== 'GET' && req.method !== 'HEAD') {
    res.writeHead(405, { 'Content-Type': 'text/plain; charset=utf-8', Allow: 'GET, HEAD' }).end('Method not allowed');
    return;
  }
  const document = feedDocument(rest, sources);
  if (document === null) {
    res.writeHead(404, { 'Content-Type': 'text/plain; charset=utf-8' }).end('Not found');
    return;
  }
  const body = Buffer.from(document, 'utf8');
  res.writeHead(200, {
    'Content-Type': 'application/rss+xml; charset=utf-8',
    'Content-Length': body.length,
    'Cache-Control': 'private, no-store',
    'X-Content-Type-Options': 'nosniff',
  });
  res.end(req.method === 'HEAD' ? undefined : body);
}

function feedDocument(rest: string, { publicUrl, tokens, categories, communities, feedSettings }: PodcastFeedSources): string | null {
  const parts = rest.split('/');
  if (parts.length !== 2) return null;
  const [token, file] = parts as [string, string];
  const categoryId = feedFile.exec(file)?.[1];
  if (!categoryId || token.length === 0 || token.length > 100) return null;
  const live = tokens.findLive(token);
  if (!live) return null;
  const role = communities.roleOf(live.user_id, live.community_id);
  if (role === null) return null;
  const show = categories.listForCommunity(live.community_id, ContentKind.PodcastCategory).find((c) => c.id === categoryId);
  if (!show || isLockedFor(show.is_free === 1, role)) return null;
  const settings = feedSettings.of(show.id);
  const optional = [
    settings.author === null ? '' : `\n    <itunes:author>${xmlText(settings.author)}</itunes:author>`,
    settings.itunesCategory === null ? '' : `\n    <itunes:category text="${xmlAttribute(settings.itunesCategory)}"/>`,
    show.image_url === null ? '' : `\n    <itunes:image href="${xmlAttribute(show.image_url)}"/>`,
  ].join('');
  return `<?xml version="1.0" encoding="UTF-8"?>
<rss version="2.0" xmlns:itunes="http://www.itunes.com/dtds/podcast-1.0.dtd">
  <channel>
    <title>${xmlText(show.title)}</title>
    <link>${xmlText(`${publicUrl}/app/community/${live.community_id}?tab=podcasts`)}</link>
    <description>${xmlText(show.description ?? '')}</description>
    <language>${xmlText(settings.language)}</language>
    <itunes:explicit>${settings.isExplicit ? 'true' : 'false'}</itunes:explicit>${optional}
  </channel>
</rss>
`;
}

/** Escapes markup and drops the control characters XML 1.0 does not allow. */
function xmlText(text: string): string {
  return text
    .replace(/[\u0000-\u0008\u000B\u000C\u000E-\u001F\uFFFE\uFFFF]/g, '')
    .replace(/&/g, '&amp;')
    .replace(/</g, '&lt;')
    .replace(/>/g, '&gt;');
}

function xmlAttribute(text: string): string {
  return xmlText(text).replace(/"/g, '&quot;');
}
