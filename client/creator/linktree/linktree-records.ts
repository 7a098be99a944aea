import { ResultEnvelope } from '../../core/records/result-envelope';

export interface LinkTreeLink {
  title: string;
  url: string;
  sortOrder: number;
}

export interface LinkTree {
  isEnabled: boolean;
  communityLinkText: string;
  backgroundColor: string;
  links: LinkTreeLink[];
}

/** The public page's form: the community's name, address and logo besides the page. */
export interface PublicLinkTree extends LinkTree {
  communityName: string;
  communitySlug: string;
  communityLogoUrl?: string | null;
}

export interface LinkTreeAnswer extends ResultEnvelope {
  linkTree?: LinkTree;
}

export interface PublicLinkTreeAnswer extends ResultEnvelope {
  linkTree?: PublicLinkTree;
}
