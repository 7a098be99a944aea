/** Small files with real content signatures, for upload tests. */
export const onePixelPng = Buffer.from('iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNk+M9QDwADhgGAWjR9awAAAABJRU5ErkJggg==', 'base64');
export const smallJpeg = Buffer.from([0xff, 0xd8, 0xff, 0xe0, 0x00, 0x10, 0x4a, 0x46, 0x49, 0x46, 0x00, 0x01, 0x01, 0x00, 0x00, 0x01, 0x00, 0x01, 0x00, 0x00, 0xff, 0xd9]);
export const smallGif = Buffer.from('GIF89a\x01\x00\x01\x00\x00\x00\x00;', 'latin1');
export const smallWebp = Buffer.concat([Buffer.from('RIFF'), Buffer.from([36, 0, 0, 0]), Buffer.from('WEBPVP8 '), Buffer.alloc(28)]);
export const smallPdf = Buffer.from('%PDF-1.4\n1 0 obj <<>> endobj\ntrailer <<>>\n%%EOF\n');
export const svgPicture = Buffer.from('<svg xmlns="http://www.w3.org/2000/svg" onload="alert(1)"><rect width="1" height="1"/></svg>');
export const htmlPage = Buffer.from('<!doctype html><html><body><script>alert(1)</script></body></html>');

/** A PNG padded to `bytes` in all. */
export function pngOfSize(bytes: number): Buffer {
  return Buffer.concat([onePixelPng, Buffer.alloc(bytes - onePixelPng.length)]);
}

/** A form with one part "file", named and typed as a browser would send it. */
export function fileForm(bytes: Uint8Array, filename: string, type: string, partName = 'file'): FormData {
  const form = new FormData();
  form.append(partName, new Blob([new Uint8Array(bytes)], { type }), filename);
  return form;
}
