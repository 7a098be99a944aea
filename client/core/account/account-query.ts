import { Params } from '@angular/router';
import { firstValueFrom } from 'rxjs';
import { ApiService } from '../api/api.service';

/** What sign-in and registration carry for each other: the community slug and the return address. */
export interface AccountQuery {
  communitySlug: string;
  returnUrl: string;
}

export function readAccountQuery(query: { get(name: string): string | null }): AccountQuery {
  return { communitySlug: query.get('community') ?? '', returnUrl: query.get('returnUrl') ?? '' };
}

/** Query parameters of the link to the other page; only the given values travel. */
export function accountLinkParams(query: AccountQuery): Params {
  const params: Params = {};
  if (query.communitySlug) params['community'] = query.communitySlug;
  if (query.returnUrl) params['returnUrl'] = query.returnUrl;
  return params;
}

/** The community's public name, or '' when it cannot be read (the page then does not mention it). */
export async function communityNameForSlug(api: ApiService, slug: string): Promise<string> {
  try {
    const answer = await firstValueFrom(api.getCommunityHomeBySlugPublic(slug));
    return answer?.success === true && answer.community?.name ? answer.community.name : '';
  } catch {
    return '';
  }
}
