import { randomBytes } from 'node:crypto';
import { badRequest } from '../http/api-error.js';

/** Where a custom domain's CNAME record must point. */
export const customDomainTarget = 'domains.nestwick.com';
export const notYetVerified = 'DNS records not found yet. Add the CNAME and TXT records, then check again in a few minutes.';

const maxLength = 253;
const label = /^[a-z0-9](?:[a-z0-9-]{0,61}[a-z0-9])?$/;
const topLevel = /^[a-z]{2,63}$|^xn--[a-z0-9-]{1,59}$/;

/** A host name only: no scheme, port, path or blanks; at least a name and a top-level domain. */
export function checkCustomDomain(value: string): string {
  const domain = value.trim().toLowerCase().replace(/\.$/, '');
  const labels = domain.split('.');
  const valid =
    domain.length <= maxLength && labels.length >= 2 && labels.every((part) => label.test(part)) && topLevel.test(labels[labels.length - 1]!);
  if (!valid) throw badRequest('Enter a domain name such as www.example.com, without https:// or a path');
  return domain;
}

export function newDomainToken(): string {
  return `nestwick-verify=${randomBytes(16).toString('hex')}`;
}

/** The TXT record that carries the token sits under this name. */
export function txtRecordNameOf(domain: string): string {
  return `_nestwick-challenge.${domain}`;
}
