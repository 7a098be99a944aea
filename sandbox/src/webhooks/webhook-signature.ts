import { createHmac, timingSafeEqual } from 'node:crypto';

/**
 * The X-Nestwick-Signature value: `t=<unix seconds>,v1=<hex HMAC-SHA256 of "<t>.<body>">` under the
 * webhook's signing secret. The time is inside what is signed, so an old body cannot be replayed
 * with a fresh time.
 */
export function webhookSignature(secret: string, unixSeconds: number, body: string): string {
  const mac = createHmac('sha256', secret).update(`${unixSeconds}.${body}`).digest('hex');
  return `t=${unixSeconds},v1=${mac}`;
}

/** What a receiver does with the header; kept here so tests check the scheme the way receivers would. */
export function verifyWebhookSignature(secret: string, header: string, body: string): boolean {
  const parts = new Map(header.split(',').map((part) => part.split('=', 2) as [string, string]));
  const time = Number(parts.get('t'));
  const given = parts.get('v1') ?? '';
  if (!Number.isInteger(time) || !/^[0-9a-f]{64}$/.test(given)) return false;
  const expected = webhookSignature(secret, time, body).split('v1=')[1]!;
  return timingSafeEqual(Buffer.from(given, 'hex'), Buffer.from(expected, 'hex'));
}
