import { Injectable } from '@angular/core';
import { Observable } from 'rxjs';
import { PlatformApi } from '../../core/api/platform-api';
import { ResultEnvelope } from '../../core/records/result-envelope';

/** A community the platform puts forward on its public landing page. */
export interface FeaturedCommunity {
  slug: string;
  name: string;
  description?: string | null;
  iconUrl?: string | null;
  bannerColor?: string | null;
  memberCount: number;
}

export interface FeaturedContentAnswer extends ResultEnvelope {
  featuredCommunities?: FeaturedCommunity[] | null;
}

/**
 * Finding communities. Browsing by category (`browseCommunities`) stays with the shell's
 * operations in `ApiService`, where interest selection reads it too.
 */
@Injectable({ providedIn: 'root' })
export class DiscoveryApi extends PlatformApi {
  getFeaturedContent(): Observable<FeaturedContentAnswer> {
    return this.get<FeaturedContentAnswer>('/feed/featured');
  }
}
