import regularFile from 'dejavu-fonts-ttf/ttf/DejaVuSans.ttf' with { loader: 'file' };
import boldFile from 'dejavu-fonts-ttf/ttf/DejaVuSans-Bold.ttf' with { loader: 'file' };
import { CertificateDocument } from './certificate-document';
import { fitsWindows1252 } from './windows-1252';

export type FontWeight = 'normal' | 'bold';

export const STANDARD_FAMILY = 'helvetica';
/** Drawn in place of Helvetica for text Helvetica cannot encode; same sizes and positions. */
export const UNICODE_FAMILY = 'DejaVuSans';

export function fontFamilyFor(text: string): string {
  return fitsWindows1252(text) ? STANDARD_FAMILY : UNICODE_FAMILY;
}

/** A TrueType file as jsPDF's virtual file system takes it: one character per byte. */
export interface UnicodeFont {
  weight: FontWeight;
  fileName: string;
  contents: string;
}

/**
 * The files are part of the build (emitted beside the scripts), fetched from the app's own
 * origin the first time a certificate needs them: a plain browser, the mobile shell and the
 * desktop host's custom scheme all serve them like the scripts.
 */
const FILES: Readonly<Record<FontWeight, { fileName: string; address: string }>> = {
  // The file loader gives each file's address relative to the document's base.
  normal: { fileName: 'DejaVuSans.ttf', address: String(regularFile) },
  bold: { fileName: 'DejaVuSans-Bold.ttf', address: String(boldFile) },
};

const loaded = new Map<FontWeight, Promise<UnicodeFont>>();

/** Loaded once per weight; a failed load is forgotten so the next certificate tries again. */
export function loadUnicodeFont(weight: FontWeight): Promise<UnicodeFont> {
  let font = loaded.get(weight);
  if (!font) {
    font = fetchFont(weight);
    font.catch(() => loaded.delete(weight));
    loaded.set(weight, font);
  }
  return font;
}

export function addUnicodeFont(doc: CertificateDocument, font: UnicodeFont): void {
  doc.addFileToVFS(font.fileName, font.contents);
  doc.addFont(font.fileName, UNICODE_FAMILY, font.weight);
}

async function fetchFont(weight: FontWeight): Promise<UnicodeFont> {
  const { fileName, address } = FILES[weight];
  const response = await fetch(new URL(address, document.baseURI));
  if (!response.ok) throw new Error(`${fileName} could not be loaded (HTTP ${response.status})`);
  return { weight, fileName, contents: byteString(new Uint8Array(await response.arrayBuffer())) };
}

function byteString(bytes: Uint8Array): string {
  // In slices: one call with every byte as an argument overflows the stack.
  const slice = 0x8000;
  let text = '';
  for (let start = 0; start < bytes.length; start += slice) {
    text += String.fromCharCode(...bytes.subarray(start, start + slice));
  }
  return text;
}
