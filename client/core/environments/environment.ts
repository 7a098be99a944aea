import { EnvironmentSettings } from './environment-settings';
import { sandboxOrigin } from './sandbox-origin';

const origin = sandboxOrigin(typeof window === 'undefined' ? undefined : window.location);

/** The sandbox build: the local stand-in platform. */
export const environment: EnvironmentSettings = {
  production: false,
  apiUrl: `${origin}/api`,
  hubUrl: `${origin}/hubs/chat`,
  stripePublishableKey: '',
  errorReporting: { webDsn: '', mobileDsn: '', desktopDsn: '' },
  googleAnalyticsId: '',
  videoStreamBase: `${origin}/stream`,
  checkoutDomain: 'pay.localhost',
  paymentDomain: 'pay.localhost',
  // The sandbox plays both dashboards itself, so their pages live beside its API.
  paymentDashboardBase: `${origin}/payment-dashboard`,
  paymentTestDashboardBase: `${origin}/payment-dashboard/test`,
  supportEmail: 'support@nestwick.test',
};
