import { execFileSync } from 'node:child_process';
import { createHash, X509Certificate } from 'node:crypto';
import { chmodSync, existsSync, mkdirSync, readFileSync, renameSync, rmSync } from 'node:fs';
import { dirname } from 'node:path';
import { checkoutHost } from './checkout-addresses.js';
import { connectHost } from '../payouts/payout-onboarding.js';

export interface StandInCertificate {
  cert: Buffer;
  key: Buffer;
  certFile: string;
  /** base64 SHA-256 of the public key, as browsers pin it (Chromium's --ignore-certificate-errors-spki-list) */
  spkiSha256: string;
}

/**
 * The certificate of the checkout stand-in. Files made here are a self-signed certificate for the
 * checkout and onboarding hosts (and 127.0.0.1), created with openssl the first time and kept beside
 * the database; one made before the onboarding host existed is made again once.
 */
export function loadStandInCertificate(certFile: string, keyFile: string, createWhenMissing: boolean): StandInCertificate {
  if (createWhenMissing && (!(existsSync(certFile) && existsSync(keyFile)) || lacksOnboardingHost(certFile))) createCertificate(certFile, keyFile);
  const cert = readFileSync(certFile);
  const key = readFileSync(keyFile);
  const publicKey = new X509Certificate(cert).publicKey.export({ type: 'spki', format: 'der' });
  return { cert, key, certFile, spkiSha256: createHash('sha256').update(publicKey).digest('base64') };
}

/** A certificate this code made for the checkout host alone, before onboarding pages were served. */
function lacksOnboardingHost(certFile: string): boolean {
  try {
    const cert = new X509Certificate(readFileSync(certFile));
    return cert.subject === `CN=${checkoutHost}` && !(cert.subjectAltName ?? '').includes(`DNS:${connectHost}`);
  } catch {
    return false;
  }
}

function createCertificate(certFile: string, keyFile: string): void {
  mkdirSync(dirname(certFile), { recursive: true });
  mkdirSync(dirname(keyFile), { recursive: true });
  // Written under temporary names and then renamed, so that a half-written pair is never read.
  const suffix = `.${process.pid}.tmp`;
  try {
    execFileSync(
      'openssl',
      [
        'req', '-x509', '-newkey', 'ec', '-pkeyopt', 'ec_paramgen_curve:prime256v1', '-nodes', '-days', '825',
        '-subj', `/CN=${checkoutHost}`,
        '-addext', `subjectAltName=DNS:${checkoutHost},DNS:${connectHost},IP:127.0.0.1`,
        '-keyout', keyFile + suffix, '-out', certFile + suffix,
      ],
      { stdio: ['ignore', 'ignore', 'pipe'] },
    );
    chmodSync(keyFile + suffix, 0o600);
    renameSync(keyFile + suffix, keyFile);
    renameSync(certFile + suffix, certFile);
  } catch (error) {
    rmSync(keyFile + suffix, { force: true });
    rmSync(certFile + suffix, { force: true });
    const detail = error instanceof Error && 'stderr' in error ? String((error as { stderr: unknown }).stderr).trim() : String(error);
    throw new Error(`could not create the checkout stand-in's certificate with openssl: ${detail}`);
  }
}
