import { ILogger, LogLevel } from '@microsoft/signalr';

const SELECTED_TRANSPORT = /^Selecting transport '([^']+)'/;
const ACCESS_TOKEN = /([?&]access_token=)[^&\s'"]+/g;

/** Keeps the access token out of the console (it travels in the socket address). */
export function withoutAccessToken(message: string): string {
  return message.replace(ACCESS_TOKEN, '$1***');
}

/**
 * The hub client's informational logging, with the access token removed. It also notes which
 * transport negotiation selected, which the connection itself does not expose.
 */
export class HubLogger implements ILogger {
  selectedTransport: string | undefined;

  log(level: LogLevel, message: string): void {
    const transport = SELECTED_TRANSPORT.exec(message);
    if (transport) this.selectedTransport = transport[1];
    if (level < LogLevel.Information || level === LogLevel.None) return;
    const text = `[${new Date().toISOString()}] ${LogLevel[level]}: ${withoutAccessToken(message)}`;
    if (level >= LogLevel.Error) console.error(text);
    else if (level === LogLevel.Warning) console.warn(text);
    else console.info(text);
  }
}
