import type { Router } from '../http/router.js';
import type { SandboxServices } from '../sandbox-services.js';

/** What the public landing page shows before anyone signs in. */
export function addFeedRoutes(router: Router, { directory }: SandboxServices): void {
  router.add('GET', '/feed/featured', 'none', () => ({ success: true, featuredCommunities: directory.featured() }));
}
