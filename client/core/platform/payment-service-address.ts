/**
 * An address of the payment service's that the client may follow: absolute, https, and on the
 * given domain itself or one of its sub-hosts. A host that merely ends in the same letters
 * ("evilpay.localhost") is someone else's.
 */
export function isPaymentServiceAddress(address: string, domain: string): boolean {
  const wanted = domain.trim().toLowerCase();
  if (!wanted) return false;
  let url: URL;
  try {
    url = new URL(address);
  } catch {
    return false;
  }
  if (url.protocol !== 'https:') return false;
  const host = url.hostname.toLowerCase();
  return host === wanted || host.endsWith(`.${wanted}`);
}
