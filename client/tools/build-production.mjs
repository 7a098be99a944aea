// Production build: every environment setting comes from a NESTWICK_* environment variable
// at build time (unset = empty, except the payment service's domains and dashboards, which default
// to the service's own), so no deployment value or secret lives in the repository.
import { spawnSync } from 'node:child_process';

const settings = {
  NESTWICK_BUILD_PRODUCTION: process.env.NESTWICK_PRODUCTION ?? 'true',
  NESTWICK_BUILD_API_URL: process.env.NESTWICK_API_URL ?? '',
  NESTWICK_BUILD_HUB_URL: process.env.NESTWICK_HUB_URL ?? '',
  NESTWICK_BUILD_STRIPE_PUBLISHABLE_KEY: process.env.NESTWICK_STRIPE_PUBLISHABLE_KEY ?? '',
  NESTWICK_BUILD_WEB_DSN: process.env.NESTWICK_WEB_DSN ?? '',
  NESTWICK_BUILD_MOBILE_DSN: process.env.NESTWICK_MOBILE_DSN ?? '',
  NESTWICK_BUILD_DESKTOP_DSN: process.env.NESTWICK_DESKTOP_DSN ?? '',
  NESTWICK_BUILD_GOOGLE_ANALYTICS_ID: process.env.NESTWICK_GOOGLE_ANALYTICS_ID ?? '',
  NESTWICK_BUILD_CHECKOUT_DOMAIN: process.env.NESTWICK_CHECKOUT_DOMAIN ?? 'stripe.com',
  NESTWICK_BUILD_PAYMENT_DOMAIN: process.env.NESTWICK_PAYMENT_DOMAIN ?? 'stripe.com',
  NESTWICK_BUILD_PAYMENT_DASHBOARD_BASE: process.env.NESTWICK_PAYMENT_DASHBOARD_BASE ?? 'https://dashboard.stripe.com',
  NESTWICK_BUILD_PAYMENT_TEST_DASHBOARD_BASE: process.env.NESTWICK_PAYMENT_TEST_DASHBOARD_BASE ?? 'https://dashboard.stripe.com/test',
  NESTWICK_BUILD_SUPPORT_EMAIL: process.env.NESTWICK_SUPPORT_EMAIL ?? '',
};

const args = ['ng', 'build', '--configuration', 'production', ...process.argv.slice(2)];
for (const [name, value] of Object.entries(settings)) {
  args.push('--define', `${name}=${JSON.stringify(value)}`);
}
// The builder's chunk optimizer merges the many small chunks esbuild makes for modules shared
// between the first JavaScript and lazy pages: about 10 KB less to fetch before the sign-in page.
const result = spawnSync('npx', args, { stdio: 'inherit', env: { NG_BUILD_OPTIMIZE_CHUNKS: '1', ...process.env } });
if (result.status !== 0) process.exit(result.status ?? 1);
// With the build's stats at hand the route budgets are checked at once: a blown budget fails the build.
if (process.argv.includes('--stats-json')) {
  const budgets = spawnSync('node', [new URL('./check-route-budgets.mjs', import.meta.url).pathname, 'dist-production'], { stdio: 'inherit' });
  process.exit(budgets.status ?? 1);
}
