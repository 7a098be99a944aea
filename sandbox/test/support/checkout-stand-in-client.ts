import { readFileSync } from 'node:fs';
import { request } from 'node:https';
import { checkoutHost } from '../../src/checkout/checkout-addresses.js';
import type { TestSandbox } from './test-sandbox.js';

export interface StandInAnswer {
  status: number;
  headers: Record<string, string | string[] | undefined>;
  body: string;
}

/**
 * Requests to the sandbox's checkout stand-in as a browser makes them: HTTPS to the checkout host
 * (reached on 127.0.0.1, since not every resolver knows *.localhost), trusting only the
 * certificate the stand-in made. Redirects are not followed.
 */
export function standInClient(box: () => TestSandbox) {
  let trusted: Buffer | undefined;
  return function standIn(method: string, address: string, headers: Record<string, string> = {}): Promise<StandInAnswer> {
    const standIn = box().sandbox.checkoutStandIn;
    trusted ??= readFileSync(standIn.certFile);
    const url = new URL(address, standIn.origin);
    return new Promise((resolve, reject) => {
      const req = request(
        {
          method,
          host: '127.0.0.1',
          port: standIn.port,
          path: `${url.pathname}${url.search}`,
          servername: checkoutHost,
          ca: trusted,
          headers: { host: `${checkoutHost}:${standIn.port}`, ...headers },
        },
        (res) => {
          let body = '';
          res.setEncoding('utf8');
          res.on('data', (chunk: string) => (body += chunk));
          res.on('end', () => resolve({ status: res.statusCode ?? 0, headers: res.headers, body }));
        },
      );
      req.on('error', reject);
      req.end();
    });
  };
}
