/** Browser and operating system as a session list names them, read from the stored user agent. */
export interface DeviceDescription {
  browser: string;
  operatingSystem: string;
}

// Order matters: Edge and Opera also say "Chrome", Chrome also says "Safari".
const browsers: [RegExp, string][] = [
  [/\bEdg(?:e|A|iOS)?\//, 'Edge'],
  [/\bOPR\/|\bOpera\b/, 'Opera'],
  [/\bSamsungBrowser\//, 'Samsung Internet'],
  [/\bFirefox\/|\bFxiOS\//, 'Firefox'],
  [/\b(?:Headless)?Chrome\/|\bCriOS\/|\bChromium\//, 'Chrome'],
  [/\bVersion\/[\d.]+.*\bSafari\//, 'Safari'],
  [/\bNestwick\b/i, 'Nestwick app'],
];

const systems: [RegExp, string][] = [
  [/\b(?:iPhone|iPad|iPod)\b/, 'iOS'],
  [/\bAndroid\b/, 'Android'],
  [/\bWindows\b/, 'Windows'],
  [/\bCrOS\b/, 'ChromeOS'],
  [/\bMac OS X\b|\bMacintosh\b/, 'macOS'],
  [/\bLinux\b|\bX11\b/, 'Linux'],
];

const unknown = 'Unknown';

export function describeDevice(userAgent: string): DeviceDescription {
  return {
    browser: browsers.find(([pattern]) => pattern.test(userAgent))?.[1] ?? unknown,
    operatingSystem: systems.find(([pattern]) => pattern.test(userAgent))?.[1] ?? unknown,
  };
}
