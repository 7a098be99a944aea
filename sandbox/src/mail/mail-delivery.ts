import type { Outbox } from './outbox.js';

// The reserved top-level domain of RFC 2606: mail to it can never arrive, which is how the
// sandbox plays a bounce.
const undeliverableDomain = /\.invalid$/i;

/** Hands one member e-mail to the outbox; false for an address that can never take it. */
export function deliverMail(outbox: Outbox, to: string, subject: string, body: string, link: string | null): boolean {
  if (undeliverableDomain.test(to.trim())) return false;
  outbox.send(to, subject, body, link);
  return true;
}
