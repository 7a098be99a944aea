/** The platform's public web domain; its sub-domains are the platform's own too. */
export const PUBLIC_WEB_DOMAIN = 'nestwick.com';
export const PUBLIC_WEB_SITE = `https://${PUBLIC_WEB_DOMAIN}`;
/** The host name under which the desktop host serves the client. */
export const DESKTOP_HOST_NAME = 'nestwick.localhost';
/** Where a community's custom domain must point its CNAME record. */
export const CUSTOM_DOMAIN_TARGET_HOST = `domains.${PUBLIC_WEB_DOMAIN}`;

const OWN_HOSTS = new Set([
  'localhost',
  '127.0.0.1',
  DESKTOP_HOST_NAME,
  PUBLIC_WEB_DOMAIN,
  `www.${PUBLIC_WEB_DOMAIN}`,
  `app.${PUBLIC_WEB_DOMAIN}`,
  `api.${PUBLIC_WEB_DOMAIN}`,
]);

/** One of the platform's own hosts (never a community's custom domain). */
export function isOwnHost(hostName: string): boolean {
  const host = hostName.toLowerCase();
  return OWN_HOSTS.has(host) || host.endsWith(`.${PUBLIC_WEB_DOMAIN}`);
}
