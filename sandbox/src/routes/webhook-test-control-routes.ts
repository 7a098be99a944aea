import type { Router } from '../http/router.js';
import type { SandboxServices } from '../sandbox-services.js';
import { testControlPrefix } from './test-control-routes.js';

/** Test mode: run due webhook deliveries now and answer once none is on its way. */
export function addWebhookTestControlRoutes(router: Router, { webhookEvents }: SandboxServices): void {
  router.add('POST', `${testControlPrefix}/webhooks/run`, 'none', async () => {
    webhookEvents.runDue();
    await webhookEvents.settled();
    return { success: true };
  });
}
