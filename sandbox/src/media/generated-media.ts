import { existsSync, mkdirSync, readFileSync, statSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { fundComparisonCsv, onePagePdf, openDocumentText, portfolioTrackerCsv, spreadsheetWorkbook } from './demo-documents.js';
import { storedZip } from './stored-zip.js';
import { toneWav } from './wav-tone.js';

/** The sandbox serves the files it writes under this path of its own origin. */
export const generatedMediaPath = '/media';

export interface GeneratedFile {
  contentType: string;
  bytes: () => Buffer;
}

const committedVideo = fileURLToPath(new URL('../../../demo-media/demo-video.mp4', import.meta.url));

/** The tone every demo audio address plays: one minute at 440 Hz. */
export const demoToneFile = 'demo-tone.wav';

/**
 * Demo media the sandbox writes itself (no tools needed at run time): the tone the podcast
 * episodes play and the files of the demo folders and courses, each with real bytes of its stated size.
 */
export const generatedFiles: Record<string, GeneratedFile> = {
  [demoToneFile]: { contentType: 'audio/wav', bytes: () => toneWav({ seconds: 60, frequency: 440, sampleRate: 8000 }) },
  'portfolio-tracker.csv': { contentType: 'text/csv', bytes: () => portfolioTrackerCsv() },
  'notes.txt': { contentType: 'text/plain', bytes: () => Buffer.alloc(0) },
  'index-fund-guide.pdf': { contentType: 'application/pdf', bytes: () => onePagePdf('Index Fund Guide') },
  'members-training-log.pdf': { contentType: 'application/pdf', bytes: () => onePagePdf("Members' Training Log") },
  'investing-basics-workbook.pdf': { contentType: 'application/pdf', bytes: () => onePagePdf('Investing Basics Workbook') },
  'fund-comparison.csv': { contentType: 'text/csv', bytes: () => fundComparisonCsv() },
  'options-explained-guide.pdf': { contentType: 'application/pdf', bytes: () => onePagePdf('Options Explained: The Guide') },
  'options-chain-sample.csv': {
    contentType: 'text/csv',
    bytes: () => Buffer.from('strike,type,bid,ask,expiry\n95,call,6.10,6.30,2027-03-19\n100,call,3.20,3.35,2027-03-19\n100,put,2.90,3.05,2027-03-19\n', 'utf8'),
  },
  'dividend-checklist.odt': {
    contentType: 'application/vnd.oasis.opendocument.text',
    bytes: () => openDocumentText(['Dividend Checklist', 'Payout ratio below 60 %', 'Ten years of growing payouts', 'Free cash flow covers the dividend']),
  },
  'holdings-workbook.xlsx': {
    contentType: 'application/vnd.openxmlformats-officedocument.spreadsheetml.sheet',
    bytes: () =>
      spreadsheetWorkbook([
        ['Symbol', 'Shares', 'Price'],
        ['VTI', 40, 251.3],
        ['BND', 60, 72.15],
        ['VXUS', 35, 61.8],
      ]),
  },
  'tracker-bundle.zip': { contentType: 'application/zip', bytes: () => storedZip([{ name: 'portfolio-tracker.csv', data: portfolioTrackerCsv() }]) },
  'screener-settings.json': {
    contentType: 'application/json',
    bytes: () => Buffer.from(`${JSON.stringify({ minMarketCap: 10_000_000_000, maxPe: 25, minDividendYield: 2 }, null, 2)}\n`, 'utf8'),
  },
  'replay-clip.mp4': { contentType: 'video/mp4', bytes: () => readFileSync(committedVideo) },
  'ridge-loop.gpx': {
    contentType: 'application/gpx+xml',
    bytes: () =>
      Buffer.from(
        `<?xml version="1.0" encoding="UTF-8"?>
<gpx version="1.1" creator="Trail Runners Club" xmlns="http://www.topografix.com/GPX/1/1">
<trk><name>Ridge Loop</name><trkseg>
<trkpt lat="39.7392" lon="-104.9903"><ele>1609</ele></trkpt>
<trkpt lat="39.7421" lon="-104.9875"><ele>1655</ele></trkpt>
<trkpt lat="39.7458" lon="-104.9912"><ele>1702</ele></trkpt>
</trkseg></trk>
</gpx>
`,
        'utf8',
      ),
  },
};

/** Size in bytes of a generated file, as the folders list it. */
export function generatedFileSize(name: string): number {
  const file = generatedFiles[name];
  if (!file) throw new Error(`no generated file ${name}`);
  return file.bytes().length;
}

/** Writes the generated files that are missing (or were cut short) into `dir`. */
export function writeGeneratedMedia(dir: string): void {
  mkdirSync(dir, { recursive: true });
  for (const [name, file] of Object.entries(generatedFiles)) {
    const path = join(dir, name);
    const bytes = file.bytes();
    if (existsSync(path) && statSync(path).size === bytes.length) continue;
    writeFileSync(path, bytes);
  }
}
