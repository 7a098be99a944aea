import { EnvironmentSettings } from './environment-settings';

// Replaced at build time from the NESTWICK_* environment variables (tools/build-production.mjs);
// a plain production build leaves them empty.
declare const NESTWICK_BUILD_PRODUCTION: string;
declare const NESTWICK_BUILD_API_URL: string;
declare const NESTWICK_BUILD_HUB_URL: string;
declare const NESTWICK_BUILD_STRIPE_PUBLISHABLE_KEY: string;
declare const NESTWICK_BUILD_WEB_DSN: string;
declare const NESTWICK_BUILD_MOBILE_DSN: string;
declare const NESTWICK_BUILD_DESKTOP_DSN: string;
declare const NESTWICK_BUILD_GOOGLE_ANALYTICS_ID: string;
declare const NESTWICK_BUILD_CHECKOUT_DOMAIN: string;
declare const NESTWICK_BUILD_PAYMENT_DOMAIN: string;
declare const NESTWICK_BUILD_PAYMENT_DASHBOARD_BASE: string;
declare const NESTWICK_BUILD_PAYMENT_TEST_DASHBOARD_BASE: string;
declare const NESTWICK_BUILD_SUPPORT_EMAIL: string;

export const environment: EnvironmentSettings = {
  production: NESTWICK_BUILD_PRODUCTION !== 'false',
  apiUrl: NESTWICK_BUILD_API_URL,
  hubUrl: NESTWICK_BUILD_HUB_URL,
  stripePublishableKey: NESTWICK_BUILD_STRIPE_PUBLISHABLE_KEY,
  errorReporting: {
    webDsn: NESTWICK_BUILD_WEB_DSN,
    mobileDsn: NESTWICK_BUILD_MOBILE_DSN,
    desktopDsn: NESTWICK_BUILD_DESKTOP_DSN,
  },
  googleAnalyticsId: NESTWICK_BUILD_GOOGLE_ANALYTICS_ID,
  videoStreamBase: '',
  checkoutDomain: NESTWICK_BUILD_CHECKOUT_DOMAIN,
  paymentDomain: NESTWICK_BUILD_PAYMENT_DOMAIN,
  paymentDashboardBase: NESTWICK_BUILD_PAYMENT_DASHBOARD_BASE,
  paymentTestDashboardBase: NESTWICK_BUILD_PAYMENT_TEST_DASHBOARD_BASE,
  supportEmail: NESTWICK_BUILD_SUPPORT_EMAIL,
};
