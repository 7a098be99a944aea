import { createCipheriv, createDecipheriv, randomBytes } from 'node:crypto';
import { existsSync, mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import { dirname } from 'node:path';
import type { WebhookSettings } from '../config/settings.js';

/**
 * Signing secrets are kept encrypted (AES-256-GCM) so that a copy of the database alone does not
 * let anyone forge deliveries. The key comes from the settings; without one, a random key is made
 * once and kept owner-only beside the database.
 */
export class WebhookSecretBox {
  private readonly key: Buffer;

  constructor(settings: WebhookSettings) {
    this.key = settings.secretKeyHex ? Buffer.from(settings.secretKeyHex, 'hex') : keyFromFile(settings.secretKeyFile);
  }

  seal(secret: string): string {
    const iv = randomBytes(12);
    const cipher = createCipheriv('aes-256-gcm', this.key, iv);
    const text = Buffer.concat([cipher.update(secret, 'utf8'), cipher.final()]);
    return [iv, cipher.getAuthTag(), text].map((part) => part.toString('base64')).join('.');
  }

  open(sealed: string): string {
    const [iv, tag, text] = sealed.split('.').map((part) => Buffer.from(part, 'base64'));
    const decipher = createDecipheriv('aes-256-gcm', this.key, iv!);
    decipher.setAuthTag(tag!);
    return Buffer.concat([decipher.update(text!), decipher.final()]).toString('utf8');
  }
}

function keyFromFile(file: string): Buffer {
  if (!existsSync(file)) {
    mkdirSync(dirname(file), { recursive: true });
    writeFileSync(file, randomBytes(32).toString('hex'), { mode: 0o600, flag: 'wx' });
  }
  const hex = readFileSync(file, 'utf8').trim();
  if (!/^[0-9a-fA-F]{64}$/.test(hex)) throw new Error(`${file} does not hold a 32-byte hexadecimal key`);
  return Buffer.from(hex, 'hex');
}
