import { lookup as dnsLookup, type LookupAddress } from 'node:dns';
import { request as httpRequest } from 'node:http';
import { request as httpsRequest } from 'node:https';
import type { LookupFunction } from 'node:net';
import { checkWebhookUrl, isPrivateAddress, isTestReceiver } from './webhook-address.js';

export const deliveryTimeoutMs = 10_000;
const keptResponseBytes = 4096;

export interface SendOutcome {
  statusCode: number | null;
  responseBody: string | null;
  error: string | null;
  durationMs: number;
}

/**
 * POSTs one delivery. The address is checked again here and every address its name resolves to is
 * checked as the connection is made, so a name that later points inside a private network is
 * refused. No redirects are followed (a 3xx is an answer like any other non-2xx); the whole
 * exchange has 10 seconds.
 */
export function sendWebhook(urlText: string, headers: Record<string, string>, body: string, testMode: boolean, timeoutMs = deliveryTimeoutMs): Promise<SendOutcome> {
  const started = Date.now();
  const outcome = (statusCode: number | null, responseBody: string | null, error: string | null): SendOutcome => ({
    statusCode,
    responseBody,
    error,
    durationMs: Date.now() - started,
  });
  const checked = checkWebhookUrl(urlText, testMode);
  if ('refusal' in checked) return Promise.resolve(outcome(null, null, checked.refusal));
  const url = checked.url;
  const loopbackAllowed = isTestReceiver(url, testMode);
  const lookup: LookupFunction = (hostname, options, callback) => {
    dnsLookup(hostname, { ...options, all: true }, (error, addresses) => {
      if (error) return callback(error, '', 0);
      const list = addresses as LookupAddress[];
      const refused = list.find((entry) => isPrivateAddress(entry.address) && !(loopbackAllowed && entry.address === '127.0.0.1'));
      if (refused || list.length === 0) return callback(new Error('The webhook address resolves to a private network address'), '', 0);
      if (options.all) return (callback as unknown as (e: null, a: LookupAddress[]) => void)(null, list);
      callback(null, list[0]!.address, list[0]!.family);
    });
  };
  const send = url.protocol === 'https:' ? httpsRequest : httpRequest;
  return new Promise((resolve) => {
    let settled = false;
    const finish = (result: SendOutcome) => {
      if (settled) return;
      settled = true;
      clearTimeout(timer);
      resolve(result);
    };
    const req = send(url, {
      method: 'POST',
      lookup,
      headers: { ...headers, 'Content-Type': 'application/json', 'Content-Length': String(Buffer.byteLength(body)), 'User-Agent': 'Nestwick-Webhooks/1' },
    });
    const timer = setTimeout(() => {
      req.destroy();
      finish(outcome(null, null, `No answer within ${timeoutMs / 1000} seconds`));
    }, timeoutMs);
    timer.unref();
    req.on('response', (res) => {
      const chunks: Buffer[] = [];
      let kept = 0;
      res.on('data', (chunk: Buffer) => {
        if (kept < keptResponseBytes) chunks.push(chunk.subarray(0, keptResponseBytes - kept));
        kept += chunk.length;
      });
      res.on('end', () => {
        const status = res.statusCode ?? 0;
        const text = Buffer.concat(chunks).toString('utf8');
        finish(outcome(status, text || null, status >= 200 && status < 300 ? null : `The endpoint answered HTTP ${status}`));
      });
      res.on('error', (error) => finish(outcome(res.statusCode ?? null, null, error.message)));
    });
    req.on('error', (error) => finish(outcome(null, null, error.message)));
    req.end(body);
  });
}
