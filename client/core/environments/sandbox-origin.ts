const SANDBOX_ORIGIN = 'http://127.0.0.1:5080';
const LOOPBACK_HOSTS = new Set(['127.0.0.1', 'localhost']);

/**
 * The sandbox platform's origin. A page served over http from a loopback host talks to its
 * own origin, so browser tests can run the sandbox on any free port.
 */
export function sandboxOrigin(location: Pick<Location, 'protocol' | 'hostname' | 'origin'> | undefined): string {
  if (location && location.protocol === 'http:' && LOOPBACK_HOSTS.has(location.hostname)) {
    return location.origin;
  }
  return SANDBOX_ORIGIN;
}
