/** The SignalR JSON hub protocol, version 1: JSON records each ended by the record separator. */
export const recordSeparator = '\u001e';

export const MessageType = {
  Invocation: 1,
  StreamItem: 2,
  Completion: 3,
  StreamInvocation: 4,
  CancelInvocation: 5,
  Ping: 6,
  Close: 7,
} as const;

export interface InvocationMessage {
  type: typeof MessageType.Invocation;
  invocationId?: string;
  target: string;
  arguments: unknown[];
}

/** Splits one frame into records; a frame may hold several and must end with a separator. */
export function splitRecords(frame: string): string[] {
  const parts = frame.split(recordSeparator);
  // The part after the last separator is empty for a well-formed frame.
  const incomplete = parts.pop();
  if (incomplete !== undefined && incomplete !== '') throw new Error('Incomplete record in frame');
  return parts;
}

export function encodeRecord(message: object): string {
  return JSON.stringify(message) + recordSeparator;
}

export function isInvocation(message: Record<string, unknown>): message is Record<string, unknown> & InvocationMessage {
  return (
    message.type === MessageType.Invocation &&
    typeof message.target === 'string' &&
    Array.isArray(message.arguments) &&
    (message.invocationId === undefined || typeof message.invocationId === 'string')
  );
}
