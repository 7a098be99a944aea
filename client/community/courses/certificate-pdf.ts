import { CertificateData } from './certificate-data';
import { addUnicodeFont, loadUnicodeFont } from './certificate-fonts';
import { drawCertificate, unicodeWeightsFor } from './certificate-layout';

export type { CertificateData } from './certificate-data';

export interface CertificateFile {
  fileName: string;
  bytes: Uint8Array;
}

/**
 * The certificate as a one-page PDF, ready to be saved. jsPDF (and the Unicode font, when a
 * text needs it) is fetched on the first certificate, so no page carries it before then.
 */
export async function generateCertificate(data: CertificateData): Promise<CertificateFile> {
  const [{ jsPDF }, fonts] = await Promise.all([
    import('jspdf'),
    Promise.all(unicodeWeightsFor(data).map(loadUnicodeFont)),
  ]);
  const doc = new jsPDF({ orientation: 'landscape', unit: 'mm', format: 'a4', compress: true });
  for (const font of fonts) addUnicodeFont(doc, font);
  drawCertificate(doc, data);
  return {
    fileName: certificateFileName(data.courseTitle),
    bytes: new Uint8Array(doc.output('arraybuffer')),
  };
}

/** Keeps the name, with its suffix, far inside the 255 characters file systems allow. */
const TITLE_CHARACTERS_KEPT = 150;

/**
 * "Yoga: Day 1 & 2" → "Yoga--Day-1---2-Certificate.pdf": every character but ASCII letters
 * and digits becomes "-", so the name is valid on every file system. An empty title gives
 * "Certificate.pdf" rather than a name starting with "-".
 */
export function certificateFileName(courseTitle: string): string {
  const title = [...courseTitle]
    .slice(0, TITLE_CHARACTERS_KEPT)
    .map((character) => (/^[A-Za-z0-9]$/.test(character) ? character : '-'))
    .join('');
  return title ? `${title}-Certificate.pdf` : 'Certificate.pdf';
}
