import { WelcomePageStore } from '../communities/welcome-page-store.js';
import type { Db } from './database.js';
import { demoCommunities, demoPlans } from './demo-ids.js';

/** The playback id of Pro Investor's welcome video in Market Minds (ready). */
export const demoWelcomeVideoPlaybackId = 'NwDemoWelcome01';

/**
 * Market Minds' welcome pages beside the free plan's: one for visitors who are not signed in, and
 * Pro Investor's with a ready video.
 */
export function seedWelcomePageDemo(db: Db): void {
  const pages = new WelcomePageStore(db);
  const visitors = pages.getOrCreate(demoCommunities.marketMinds, null);
  pages.update(visitors.id, '<h2>New to investing?</h2><p>Start with the free Core Portfolio and the Investing Basics course, then join the chat.</p>', true);
  const pro = pages.getOrCreate(demoCommunities.marketMinds, demoPlans.proInvestor);
  pages.update(pro.id, '<h2>Welcome, Pro Investor!</h2><p>Turn on alerts for Pro Picks and say hello in #pro-picks.</p>', true);
  pages.setVideoState(pro.id, 3, demoWelcomeVideoPlaybackId, 42);
}
