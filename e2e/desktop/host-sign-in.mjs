// Signing in on a freshly started host the way a user does: the sign-in page gets the keyboard.
import { sleep, waitFor } from './desktop-session.mjs';
import { DEMO_PASSWORD } from './sandbox-session.mjs';

/** Waits for the host's window and its sign-in page, types the credentials and sends them. Returns the window. */
export async function signInByKeyboard(desktop, host, email) {
  const windowId = await waitFor(() => desktop.windowsNamed('^Nestwick$')[0], { what: `the main window\n${host.output}` });
  // The sign-in page's window strip asks for the window state once it has rendered.
  await waitFor(() => host.output.includes('[bridge] window.isMaximized ok'), { timeoutMs: 30000, what: `the sign-in page\n${host.output}` });
  desktop.x('xdotool', ['windowactivate', '--sync', windowId]);
  await sleep(800);
  desktop.x('xdotool', ['key', 'ctrl+a']);
  desktop.x('xdotool', ['type', '--delay', '15', email]);
  desktop.x('xdotool', ['key', 'Tab', 'ctrl+a']);
  desktop.x('xdotool', ['type', '--delay', '15', DEMO_PASSWORD]);
  desktop.x('xdotool', ['key', 'Return']);
  return windowId;
}
