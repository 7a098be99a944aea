/**
 * Addresses the client may hand to the system or the browser: web pages, e-mail and
 * phone links. Anything else (javascript:, data:, file:, custom schemes) never leaves.
 */
export function isOutsideAddressAllowed(address: string): boolean {
  return /^(https?:\/\/|mailto:|tel:)/i.test(address.trim());
}
