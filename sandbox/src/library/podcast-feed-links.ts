/** The private feeds are served under this path of the sandbox's own origin. */
export const podcastFeedPath = '/podcast-feeds';

/** A member's private feed of one show and the pages of the podcast apps that subscribe to it. */
export function podcastFeedLinks(publicUrl: string, token: string, categoryId: string): Record<string, string> {
  const feedUrl = `${publicUrl}${podcastFeedPath}/${encodeURIComponent(token)}/${categoryId}.xml`;
  const carried = encodeURIComponent(feedUrl);
  return {
    categoryId,
    feedUrl,
    applePodcastUrl: `https://podcasts.apple.com/subscribe?url=${carried}`,
    overcastUrl: `https://overcast.fm/addurl?url=${carried}`,
  };
}
