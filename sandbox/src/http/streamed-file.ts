import type { Readable } from 'node:stream';

/** A route's answer that is a file sent as it is produced, rather than a JSON envelope. */
export class StreamedFile {
  constructor(
    readonly contentType: string,
    readonly fileName: string,
    readonly body: Readable,
  ) {}
}
