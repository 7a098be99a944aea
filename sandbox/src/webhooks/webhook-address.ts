import { isIP } from 'node:net';

export const invalidWebhookUrl = 'Must be a valid HTTPS URL';
export const privateWebhookUrl = 'The webhook address must be a public internet address';

/**
 * Addresses a delivery may never reach: this machine, private and link-local networks, carrier
 * NAT, multicast and the unspecified address, in IPv4 and IPv6 (IPv4-mapped forms included).
 */
export function isPrivateAddress(address: string): boolean {
  const kind = isIP(address);
  if (kind === 4) return isPrivateIpv4(address);
  if (kind !== 6) return true;
  const lower = address.toLowerCase();
  const mapped = /^::ffff:(\d+\.\d+\.\d+\.\d+)$/.exec(lower);
  if (mapped) return isPrivateIpv4(mapped[1]!);
  // URLs write a mapped address in hexadecimal (::ffff:7f00:1 for 127.0.0.1).
  const mappedHex = /^::ffff:([0-9a-f]{1,4}):([0-9a-f]{1,4})$/.exec(lower);
  if (mappedHex) {
    const high = parseInt(mappedHex[1]!, 16);
    const low = parseInt(mappedHex[2]!, 16);
    return isPrivateIpv4(`${high >> 8}.${high & 255}.${low >> 8}.${low & 255}`);
  }
  if (lower === '::' || lower === '::1') return true;
  const first = parseInt(lower.split(':')[0] || '0', 16);
  return (first & 0xfe00) === 0xfc00 || (first & 0xffc0) === 0xfe80 || (first & 0xff00) === 0xff00;
}

function isPrivateIpv4(address: string): boolean {
  const [a, b] = address.split('.').map(Number) as [number, number, number, number];
  return (
    a === 0 ||
    a === 10 ||
    a === 127 ||
    (a === 100 && b >= 64 && b <= 127) ||
    (a === 169 && b === 254) ||
    (a === 172 && b >= 16 && b <= 31) ||
    (a === 192 && b === 168) ||
    a >= 224
  );
}

/** In test mode the sandbox may call a receiver on this machine's loopback address, over http too. */
export function isTestReceiver(url: URL, testMode: boolean): boolean {
  return testMode && url.hostname === '127.0.0.1';
}

/**
 * The address a creator typed, parsed, or a refusal text: https only (test mode: also
 * http://127.0.0.1), no user name or password in it, no host that names a private network.
 * Host names are checked again, resolved, at every delivery.
 */
export function checkWebhookUrl(text: string, testMode: boolean): { url: URL } | { refusal: string } {
  let url: URL;
  try {
    url = new URL(text);
  } catch {
    return { refusal: invalidWebhookUrl };
  }
  if (url.username || url.password) return { refusal: invalidWebhookUrl };
  if (isTestReceiver(url, testMode)) return url.protocol === 'https:' || url.protocol === 'http:' ? { url } : { refusal: invalidWebhookUrl };
  if (url.protocol !== 'https:') return { refusal: invalidWebhookUrl };
  const host = url.hostname.replace(/^\[|\]$/g, '').toLowerCase();
  if (isIP(host) !== 0) return isPrivateAddress(host) ? { refusal: privateWebhookUrl } : { url };
  if (!host.includes('.') || host === 'localhost' || /\.(localhost|local|internal|lan|home\.arpa)$/.test(host)) return { refusal: privateWebhookUrl };
  return { url };
}
