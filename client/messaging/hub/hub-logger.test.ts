import { LogLevel } from '@microsoft/signalr';
import { HubLogger, withoutAccessToken } from './hub-logger';

describe('hub logging', () => {
  it.each([
    ['WebSocket connected to ws://127.0.0.1:5080/hubs/chat?id=abc&access_token=secret.part-2.', 'WebSocket connected to ws://127.0.0.1:5080/hubs/chat?id=abc&access_token=***'],
    ['SSE connected to http://h/hubs/chat?access_token=xyz', 'SSE connected to http://h/hubs/chat?access_token=***'],
    ['Using HubProtocol \'json\'.', 'Using HubProtocol \'json\'.'],
  ])('writes %s without the token', (message, expected) => {
    expect(withoutAccessToken(message)).toBe(expected);
  });

  it('notes the selected transport without printing debug lines', () => {
    const info = vi.spyOn(console, 'info').mockImplementation(() => undefined);
    const log = vi.spyOn(console, 'log').mockImplementation(() => undefined);
    const logger = new HubLogger();
    logger.log(LogLevel.Debug, "Selecting transport 'WebSockets'.");
    logger.log(LogLevel.Information, 'WebSocket connected to ws://h/hubs/chat?access_token=secret');
    expect(logger.selectedTransport).toBe('WebSockets');
    expect(log).not.toHaveBeenCalled();
    expect(String(info.mock.calls[0]![0])).toMatch(/Information: WebSocket connected to ws:\/\/h\/hubs\/chat\?access_token=\*\*\*$/);
    vi.restoreAllMocks();
  });
});
