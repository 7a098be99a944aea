import { ConsoleCommunity, OnboardingCommunity } from './master-admin-records';

/** The search results that can still be added: those not already selected. */
export function addableCommunities(results: readonly ConsoleCommunity[], selected: readonly OnboardingCommunity[]): ConsoleCommunity[] {
  const chosen = new Set(selected.map((entry) => entry.communityId));
  return results.filter((community) => !chosen.has(community.id));
}

/** The selection with one more community at its end; unchanged when it is already in it. */
export function withCommunity(selected: readonly string[], communityId: string): string[] {
  return selected.includes(communityId) ? [...selected] : [...selected, communityId];
}
