import { nameInitials } from '../display/initials';
import { CommunitySummary } from '../records/community-summary';

/** One entry of the shell's community list; the first is always the home entry. */
export interface SidebarCommunity {
  id: string;
  name: string;
  initials: string;
  iconUrl?: string;
  description?: string;
  category?: string;
  memberCount?: number;
  bannerColor?: string;
  slug?: string;
  isHome: boolean;
}

export const HOME_ENTRY: SidebarCommunity = Object.freeze({ id: 'home', name: 'Nestwick', initials: 'H', isHome: true });

const present = (value: string | null | undefined): string | undefined => (value ? value : undefined);

export function sidebarEntry(community: Pick<CommunitySummary, 'id' | 'name'> & Partial<CommunitySummary>): SidebarCommunity {
  return {
    id: community.id,
    name: community.name ?? '',
    initials: nameInitials(community.name),
    iconUrl: present(community.iconUrl),
    description: community.description,
    category: present(community.category),
    memberCount: community.memberCount,
    bannerColor: present(community.bannerColor),
    slug: community.slug,
    isHome: false,
  };
}

/** Home first, then the communities in the order the server sent them. */
export function sidebarEntries(communities: readonly CommunitySummary[]): SidebarCommunity[] {
  return [HOME_ENTRY, ...communities.map(sidebarEntry)];
}

/** Stands in for a community the user opened but is not listed as a member of. */
export function placeholderEntry(id: string): SidebarCommunity {
  return { id, name: '', initials: '?', isHome: false };
}

export function isPlaceholderFor(entry: SidebarCommunity, id: string): boolean {
  return entry.id === id && !entry.name && !entry.bannerColor;
}
