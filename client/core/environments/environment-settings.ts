/** The build-time settings compiled into the client. */
export interface EnvironmentSettings {
  readonly production: boolean;
  /** Base of every REST call; its path ends in "/api". */
  readonly apiUrl: string;
  /** The chat hub address; its path is "/hubs/chat". */
  readonly hubUrl: string;
  readonly stripePublishableKey: string;
  readonly errorReporting: {
    readonly webDsn: string;
    readonly mobileDsn: string;
    readonly desktopDsn: string;
  };
  readonly googleAnalyticsId: string;
  /**
   * Where videos stream from when not from the video service itself: `{videoStreamBase}/{playbackId}.m3u8`.
   * Empty in production, where the player streams by playback id.
   */
  readonly videoStreamBase: string;
  /**
   * The payment service's checkout domain: a checkout address is followed only when its host is
   * this domain or one of its sub-hosts.
   */
  readonly checkoutDomain: string;
  /**
   * The payment service's own domain for payout-account onboarding: an onboarding address is
   * followed only when it is https and its host is this domain or one of its sub-hosts.
   */
  readonly paymentDomain: string;
  /** The payment service's dashboard, live and test mode; a charge's page is `{base}/payments/{chargeId}`. */
  readonly paymentDashboardBase: string;
  readonly paymentTestDashboardBase: string;
  /** The platform's support e-mail address, named where a user may write instead of using the app. */
  readonly supportEmail: string;
}
