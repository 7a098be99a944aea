import { createHash, randomBytes } from 'node:crypto';

/** Tokens are random text for their holder; the database keeps only their SHA-256. */
export function newOpaqueToken(): string {
  return randomBytes(32).toString('base64url');
}

export function hashToken(token: string): string {
  return createHash('sha256').update(token).digest('hex');
}
