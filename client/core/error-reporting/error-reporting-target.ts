import { EnvironmentSettings } from '../environments/environment-settings';
import { ErrorReportingOptions } from './error-reporting-client';
import { ShellKind } from '../shell/shell';

export const WEB_RELEASE = 'nestwick-web@1.0.10';
export const DESKTOP_RELEASE = 'nestwick-desktop@1.0.86';
export const MOBILE_RELEASE = 'nestwick-mobile@1.0.10';
const TRACE_SAMPLE_RATE = 0.2;

/** Which endpoint and release a shell reports to; null when reporting is off for it. */
export function errorReportingTarget(settings: EnvironmentSettings, shell: ShellKind): ErrorReportingOptions | null {
  if (!settings.production) return null;
  const { webDsn, mobileDsn, desktopDsn } = settings.errorReporting;
  const base = { environment: 'production', tracesSampleRate: TRACE_SAMPLE_RATE };
  if (shell === 'mobile' && mobileDsn) return { ...base, dsn: mobileDsn, release: MOBILE_RELEASE, nativeCrashHandling: true };
  if (shell === 'desktop' && (desktopDsn || webDsn)) return { ...base, dsn: desktopDsn || webDsn, release: DESKTOP_RELEASE };
  if (webDsn) return { ...base, dsn: webDsn, release: WEB_RELEASE };
  return null;
}
