/**
 * Font files imported with an esbuild loader attribute: `with { loader: 'file' }` gives the
 * file's address in the build, `with { loader: 'binary' }` its bytes.
 */
declare module '*.ttf' {
  const file: string | Uint8Array<ArrayBuffer>;
  export default file;
}
