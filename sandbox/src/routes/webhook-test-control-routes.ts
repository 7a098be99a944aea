import type { Router } from '../http/router.js';
import type { SandboxServices } from '../sandbox-services.js';
import { badRequest } from '../http/api-error.js';
import { setSandboxQuote } from '../stock-picks/sandbox-prices.js';
import { testControlPrefix } from './test-control-routes.js';

/** Test mode: run due webhook deliveries now and answer once none is on its way; set a stock quote. */
export function addWebhookTestControlRoutes(router: Router, { webhookEvents }: SandboxServices): void {
  router.add('POST', `${testControlPrefix}/webhooks/run`, 'none', async () => {
    webhookEvents.runDue();
    await webhookEvents.settled();
    return { success: true };
  });

  // A quote in the sandbox's price table, as a market data feed would move it.
  router.add('POST', `${testControlPrefix}/stock-prices`, 'none', (ctx) => {
    const ticker = typeof ctx.body.ticker === 'string' ? ctx.body.ticker.trim().toUpperCase() : '';
    const price = ctx.body.lastPrice;
    if (!/^[A-Z0-9.\-/^=]{1,15}$/.test(ticker) || typeof price !== 'number' || !(price > 0)) throw badRequest('ticker and a lastPrice above 0 are required');
    const change = typeof ctx.body.changePercent === 'number' ? ctx.body.changePercent : 0;
    setSandboxQuote(ticker, price, change);
    return { success: true };
  });
}
