/** The host bridge the desktop host injects (frozen) into the page. */
export interface DesktopHostBridge {
  invoke(command: string, args?: object): Promise<unknown>;
  listen(event: string, handler: (payload: unknown) => void): Promise<() => void>;
}

interface ShellGlobals {
  __NESTWICK_HOST__?: DesktopHostBridge;
  Capacitor?: { isNativePlatform?: () => boolean };
}

function globals(): ShellGlobals | undefined {
  return typeof window === 'undefined' ? undefined : (window as unknown as ShellGlobals);
}

/** A real browser page (not server-side rendering or a worker). */
export function isBrowserContext(): boolean {
  return typeof window !== 'undefined' && typeof document !== 'undefined';
}

/** Inside the desktop host: its runtime marker object is present on the window. */
export function isDesktopHost(): boolean {
  const marker = globals()?.__NESTWICK_HOST__;
  return typeof marker === 'object' && marker !== null;
}

/** Inside the mobile shell: the mobile runtime is present and reports a native platform. */
export function isMobileShell(): boolean {
  try {
    return globals()?.Capacitor?.isNativePlatform?.() === true;
  } catch {
    return false;
  }
}

export type ShellKind = 'desktop' | 'mobile' | 'web';

export function currentShell(): ShellKind {
  if (isDesktopHost()) return 'desktop';
  if (isMobileShell()) return 'mobile';
  return 'web';
}

/** The host bridge, inside the desktop host only. Only DesktopShellService uses it. */
export function desktopHostBridge(): DesktopHostBridge | undefined {
  return isDesktopHost() ? globals()?.__NESTWICK_HOST__ : undefined;
}
