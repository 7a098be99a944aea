import { dirname, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

/** Everything the sandbox can be told from outside, read once from the environment. */
export interface Settings {
  host: string;
  port: number;
  databasePath: string;
  /** Files people upload (pictures and the like), served under /uploads/. */
  uploadsDir: string;
  clientDir: string;
  /** Base of links put into e-mails (verification, password reset). */
  publicUrl: string;
  desktopOrigin: string;
  testMode: boolean;
  accessTokenSeconds: number;
  refreshTokenDays: number;
  oneTimeTokenMinutes: number;
  hubPingMs: number;
  demo: DemoAccounts;
  /** The desktop release feed over HTTPS, when configured (sandbox builds of the host update from it). */
  releases: ReleaseFeedSettings | null;
  /** The stand-in for the payment service's hosted checkout pages. */
  checkout: CheckoutStandInSettings;
  /** The stand-in for the video hosting service's direct uploads and processing. */
  videoService: VideoServiceSettings;
  webhooks: WebhookSettings;
}

export interface WebhookSettings {
  /** 32-byte key (hex) that encrypts stored signing secrets; from SANDBOX_WEBHOOK_SECRET_KEY */
  secretKeyHex: string | null;
  /** where a key made on first start is kept when no key is given (beside the database, owner-only) */
  secretKeyFile: string;
}

export interface VideoServiceSettings {
  /** where uploaded videos are written */
  dir: string;
  /** largest file one upload address takes */
  maxBytes: number;
  /** how long "processing" lasts after the upload */
  processingMs: number;
}

export interface CheckoutStandInSettings {
  /** 0 picks a free port; the chosen one is logged and told by the test controls */
  port: number;
  certFile: string;
  keyFile: string;
  /** true when the files are the sandbox's own: made with openssl when missing */
  createCertificate: boolean;
}

export interface ReleaseFeedSettings {
  /** Folder whose files are published under /app-releases/. */
  dir: string;
  port: number;
  certFile: string;
  keyFile: string;
}

export interface DemoAccounts {
  password: string;
  memberEmail: string;
  creatorEmail: string;
  operatorEmail: string;
}

const sandboxRoot = resolve(fileURLToPath(new URL('../../..', import.meta.url)));
const loopbackHosts = new Set(['127.0.0.1', 'localhost', '::1']);

function readInteger(env: NodeJS.ProcessEnv, name: string, fallback: number, min: number, max: number): number {
  const raw = env[name];
  if (raw === undefined || raw === '') return fallback;
  const value = Number(raw);
  if (!Number.isInteger(value) || value < min || value > max) {
    throw new Error(`${name} must be a whole number from ${min} to ${max}, got "${raw}"`);
  }
  return value;
}

function readFlag(env: NodeJS.ProcessEnv, name: string): boolean {
  const raw = (env[name] ?? '').toLowerCase();
  return raw === '1' || raw === 'true' || raw === 'yes';
}

export function readSettings(env: NodeJS.ProcessEnv = process.env): Settings {
  const host = env.SANDBOX_HOST || '127.0.0.1';
  // The sandbox holds demo passwords and test controls: it never listens beyond this machine.
  if (!loopbackHosts.has(host)) throw new Error(`SANDBOX_HOST must be a loopback address, got "${host}"`);
  const port = readInteger(env, 'PORT', 5080, 0, 65535);
  const urlHost = host === '::1' ? '[::1]' : host;
  const databasePath = resolve(env.SANDBOX_DB_PATH || resolve(sandboxRoot, 'data', 'sandbox.db'));
  return {
    host,
    port,
    databasePath,
    uploadsDir: resolve(env.SANDBOX_UPLOADS_DIR || resolve(dirname(databasePath), 'uploads')),
    clientDir: resolve(env.SANDBOX_CLIENT_DIR || resolve(sandboxRoot, '..', 'client', 'dist', 'browser')),
    publicUrl: (env.SANDBOX_PUBLIC_URL || `http://${urlHost}:${port}`).replace(/\/+$/, ''),
    desktopOrigin: env.SANDBOX_DESKTOP_ORIGIN || 'nestwick-app://nestwick.localhost',
    testMode: readFlag(env, 'SANDBOX_TEST_MODE'),
    accessTokenSeconds: readInteger(env, 'SANDBOX_ACCESS_TOKEN_SECONDS', 900, 1, 86_400),
    refreshTokenDays: readInteger(env, 'SANDBOX_REFRESH_TOKEN_DAYS', 30, 1, 365),
    oneTimeTokenMinutes: readInteger(env, 'SANDBOX_ONE_TIME_TOKEN_MINUTES', 60, 1, 10_080),
    hubPingMs: readInteger(env, 'SANDBOX_HUB_PING_MS', 10_000, 100, 15_000),
    demo: {
      password: env.SANDBOX_DEMO_PASSWORD || 'Nestwick-demo-1',
      memberEmail: env.SANDBOX_DEMO_MEMBER_EMAIL || 'member@nestwick.test',
      creatorEmail: env.SANDBOX_DEMO_CREATOR_EMAIL || 'creator@nestwick.test',
      operatorEmail: env.SANDBOX_DEMO_OPERATOR_EMAIL || 'operator@nestwick.test',
    },
    releases: readReleaseFeed(env),
    checkout: readCheckoutStandIn(env, dirname(databasePath)),
    videoService: {
      dir: resolve(env.SANDBOX_VIDEOS_DIR || resolve(dirname(databasePath), 'videos')),
      maxBytes: readInteger(env, 'SANDBOX_VIDEO_MAX_BYTES', 500 * 1024 * 1024, 1, 4 * 1024 * 1024 * 1024),
      processingMs: readInteger(env, 'SANDBOX_VIDEO_PROCESSING_MS', 3000, 0, 600_000),
    },
    webhooks: readWebhookSettings(env, dirname(databasePath)),
  };
}

/** Without a certificate of its own the stand-in keeps one in the data folder, beside the database. */
function readCheckoutStandIn(env: NodeJS.ProcessEnv, dataDir: string): CheckoutStandInSettings {
  const port = readInteger(env, 'SANDBOX_CHECKOUT_PORT', 5444, 0, 65535);
  const certFile = env.SANDBOX_CHECKOUT_CERT;
  const keyFile = env.SANDBOX_CHECKOUT_KEY;
  if (!certFile !== !keyFile) throw new Error('SANDBOX_CHECKOUT_CERT and SANDBOX_CHECKOUT_KEY are given together or not at all');
  if (certFile && keyFile) return { port, certFile: resolve(certFile), keyFile: resolve(keyFile), createCertificate: false };
  return {
    port,
    certFile: resolve(dataDir, 'checkout-stand-in.crt'),
    keyFile: resolve(dataDir, 'checkout-stand-in.key'),
    createCertificate: true,
  };
}

function readReleaseFeed(env: NodeJS.ProcessEnv): ReleaseFeedSettings | null {
  const dir = env.SANDBOX_RELEASES_DIR;
  if (!dir) return null;
  const certFile = env.SANDBOX_RELEASES_CERT;
  const keyFile = env.SANDBOX_RELEASES_KEY;
  if (!certFile || !keyFile) throw new Error('SANDBOX_RELEASES_DIR needs SANDBOX_RELEASES_CERT and SANDBOX_RELEASES_KEY');
  return {
    dir: resolve(dir),
    port: readInteger(env, 'SANDBOX_RELEASES_PORT', 5443, 0, 65535),
    certFile: resolve(certFile),
    keyFile: resolve(keyFile),
  };
}

function readWebhookSettings(env: NodeJS.ProcessEnv, dataDir: string): WebhookSettings {
  const key = env.SANDBOX_WEBHOOK_SECRET_KEY || null;
  if (key !== null && !/^[0-9a-fA-F]{64}$/.test(key)) throw new Error('SANDBOX_WEBHOOK_SECRET_KEY must be 64 hexadecimal digits (32 bytes)');
  return { secretKeyHex: key, secretKeyFile: resolve(env.SANDBOX_WEBHOOK_SECRET_KEY_FILE || resolve(dataDir, 'webhook-secret.key')) };
}
