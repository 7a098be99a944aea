/** One category of `browseCommunities`: its label and how many communities it holds. */
export interface CommunityCategory {
  name: string;
  communityCount: number;
}
