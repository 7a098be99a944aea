/** The one Node file call unit tests use to read package files (tests run in Node). */
declare module 'node:fs' {
  export function readFileSync(path: string): Uint8Array<ArrayBuffer>;
}
