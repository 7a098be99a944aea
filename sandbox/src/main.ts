import { readSettings } from './config/settings.js';
import { startSandbox } from './sandbox-app.js';

const settings = readSettings();
const sandbox = await startSandbox(settings);
const base = `http://${settings.host}:${sandbox.port}`;

console.log(`[sandbox] listening on ${base} (API ${base}/api, hub ${base}/hubs/chat)`);
console.log(`[sandbox] database ${settings.databasePath}${sandbox.seeded ? ' (new, demo data added)' : ''}`);
// A password chosen through the setting stays out of the log; the default one is public anyway.
const passwordNote = process.env.SANDBOX_DEMO_PASSWORD ? 'as set in SANDBOX_DEMO_PASSWORD' : settings.demo.password;
console.log(`[sandbox] demo accounts (password: ${passwordNote}):`);
console.log(`[sandbox]   member    ${settings.demo.memberEmail}  (free in Market Minds, paid in Trail Runners Club)`);
console.log(`[sandbox]   creator   ${settings.demo.creatorEmail}  (owns Market Minds and Pixel Forge)`);
console.log(`[sandbox]   operator  ${settings.demo.operatorEmail}  (operator console)`);
console.log('[sandbox]   newcomer  newcomer@nestwick.test  (chooses interests first, e-mail not verified)');
console.log('[sandbox]   pending   pending@nestwick.test  (e-mail not verified)');
console.log('[sandbox]   more people: nora@nestwick.test, sam@nestwick.test, priya@nestwick.test, leo@nestwick.test (a subscription in every state)');
// Tests that start the sandbox with SANDBOX_CHECKOUT_PORT=0 read the chosen port from this line.
const standIn = sandbox.checkoutStandIn;
console.log(`[sandbox] checkout stand-in at ${standIn.origin}/ (certificate ${standIn.certFile}, key pin sha256/${standIn.spkiSha256})`);
if (sandbox.releaseFeed) {
  console.log(`[sandbox] desktop releases from ${settings.releases?.dir} at https://127.0.0.1:${sandbox.releaseFeed.port}/app-releases/`);
}
if (settings.testMode) console.log('[sandbox] test mode: test-control routes are on under /api/test-control');

let stopping = false;
for (const signal of ['SIGINT', 'SIGTERM'] as const) {
  process.on(signal, () => {
    if (stopping) return;
    stopping = true;
    void sandbox.close().then(() => process.exit(0));
  });
}
