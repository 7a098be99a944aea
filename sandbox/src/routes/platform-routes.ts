import type { Router } from '../http/router.js';

export const platformFeePercent = 5;

export function addPlatformRoutes(router: Router): void {
  router.add('GET', '/config/platform', 'none', () => ({ success: true, platformFeePercent }));
  router.add('GET', '/health', 'none', () => ({ success: true, status: 'Healthy' }));
  router.add('POST', '/health', 'none', () => ({ success: true, status: 'Healthy' }));
}
