import { Params } from '@angular/router';
import { firstValueFrom } from 'rxjs';
import { ApiService } from '../api/api.service';

/**
 * What sign-in and registration carry for each other: the community slug, the return address and
 * the referral code a community's public page passed on.
 */
export interface AccountQuery {
  communitySlug: string;
  returnUrl: string;
  referralCode?: string;
}

const REFERRAL_CODE = /^[A-Za-z0-9_-]{1,64}$/;

export function readAccountQuery(query: { get(name: string): string | null }): AccountQuery {
  const ref = query.get('ref') ?? '';
  const read: AccountQuery = { communitySlug: query.get('community') ?? '', returnUrl: query.get('returnUrl') ?? '' };
  // A code goes only with its community, and only in the form the platform accepts.
  if (read.communitySlug && REFERRAL_CODE.test(ref)) read.referralCode = ref;
  return read;
}

/** Query parameters of the link to the other page; only the given values travel. */
export function accountLinkParams(query: AccountQuery): Params {
  const params: Params = {};
  if (query.communitySlug) params['community'] = query.communitySlug;
  if (query.returnUrl) params['returnUrl'] = query.returnUrl;
  if (query.referralCode) params['ref'] = query.referralCode;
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
