import { Observable } from 'rxjs';
import { settle } from '../../core/api/request-state';
import { ResultEnvelope } from '../../core/records/result-envelope';

/**
 * Runs one developer-tools action for `communityId`; true when the platform took it and that
 * community is still the one shown, so the tab may reload. Failures stay quiet: the list as it
 * was is the answer.
 */
export async function actedForShownCommunity(communityId: string, shown: () => string, call: Observable<ResultEnvelope>): Promise<boolean> {
  const outcome = await settle(call, () => true, { fallback: '' });
  return outcome.ok && communityId === shown();
}
