import { storedZip } from './stored-zip.js';

/** Size of the demo portfolio tracker, so that lists show "1.5 KB". */
export const portfolioTrackerBytes = 1536;

/** A CSV portfolio log of exactly `size` bytes: whole rows, the last one's note filled to fit. */
export function portfolioTrackerCsv(size = portfolioTrackerBytes): Buffer {
  const tickers = ['VTI', 'VXUS', 'BND', 'AAPL', 'MSFT', 'NVDA'];
  let text = 'Date,Ticker,Shares,Price,Total,Note\n';
  const row = (n: number, note: string) => {
    const ticker = tickers[n % tickers.length]!;
    const shares = (n % 7) + 1;
    const price = 50 + ((n * 37) % 400) + 0.25;
    const day = String((n % 28) + 1).padStart(2, '0');
    const month = String((Math.floor(n / 28) % 12) + 1).padStart(2, '0');
    return `2024-${month}-${day},${ticker},${shares},${price.toFixed(2)},${(shares * price).toFixed(2)},${note}\n`;
  };
  let n = 0;
  // Leave room for a final row with a note of at least a few letters.
  while (text.length + row(n + 1, 'monthly buy').length + row(n + 2, 'x'.repeat(8)).length <= size) text += row(n++, 'monthly buy');
  const last = row(n, '');
  text += last.slice(0, -1) + 'rebalance'.padEnd(size - text.length - last.length, '.') + '\n';
  const bytes = Buffer.from(text, 'ascii');
  if (bytes.length !== size) throw new Error(`tracker is ${bytes.length} bytes, not ${size}`);
  return bytes;
}

/** A short comparison of broad index funds, as a course hands it out. */
export function fundComparisonCsv(): Buffer {
  const rows = [
    ['Fund', 'Index', 'Expense ratio (%)', 'Holdings', 'Ten-year return (% a year)'],
    ['VTI', 'US total market', '0.03', '3700', '12.1'],
    ['VXUS', 'World outside the US', '0.08', '8500', '4.9'],
    ['VOO', 'S&P 500', '0.03', '500', '12.7'],
    ['BND', 'US bonds', '0.03', '11000', '1.5'],
  ];
  return Buffer.from(rows.map((row) => row.join(',')).join('\n') + '\n', 'ascii');
}

/** A one-page PDF with a title line, its cross-reference table at the right offsets. */
export function onePagePdf(title: string): Buffer {
  const escaped = title.replace(/[\\()]/g, (c) => `\\${c}`);
  const stream = `BT /F1 24 Tf 72 720 Td (${escaped}) Tj ET`;
  const objects = [
    '<< /Type /Catalog /Pages 2 0 R >>',
    '<< /Type /Pages /Kids [3 0 R] /Count 1 >>',
    '<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents 4 0 R /Resources << /Font << /F1 5 0 R >> >> >>',
    `<< /Length ${stream.length} >>\nstream\n${stream}\nendstream`,
    '<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>',
  ];
  let text = '%PDF-1.4\n';
  const offsets: number[] = [];
  objects.forEach((body, index) => {
    offsets.push(text.length);
    text += `${index + 1} 0 obj\n${body}\nendobj\n`;
  });
  const xref = text.length;
  text += `xref\n0 ${objects.length + 1}\n0000000000 65535 f \n`;
  for (const offset of offsets) text += `${String(offset).padStart(10, '0')} 00000 n \n`;
  text += `trailer\n<< /Size ${objects.length + 1} /Root 1 0 R >>\nstartxref\n${xref}\n%%EOF\n`;
  return Buffer.from(text, 'latin1');
}

/** An OpenDocument text with one paragraph per line. */
export function openDocumentText(lines: readonly string[]): Buffer {
  const escape = (s: string) => s.replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;');
  const content = `<?xml version="1.0" encoding="UTF-8"?>
<office:document-content xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0" office:version="1.2">
<office:body><office:text>
${lines.map((line) => `<text:p>${escape(line)}</text:p>`).join('\n')}
</office:text></office:body>
</office:document-content>
`;
  const manifest = `<?xml version="1.0" encoding="UTF-8"?>
<manifest:manifest xmlns:manifest="urn:oasis:names:tc:opendocument:xmlns:manifest:1.0" manifest:version="1.2">
<manifest:file-entry manifest:full-path="/" manifest:media-type="application/vnd.oasis.opendocument.text"/>
<manifest:file-entry manifest:full-path="content.xml" manifest:media-type="text/xml"/>
</manifest:manifest>
`;
  return storedZip([
    { name: 'mimetype', data: Buffer.from('application/vnd.oasis.opendocument.text', 'ascii') },
    { name: 'content.xml', data: Buffer.from(content, 'utf8') },
    { name: 'META-INF/manifest.xml', data: Buffer.from(manifest, 'utf8') },
  ]);
}

/** A one-sheet spreadsheet workbook of plain rows (text and numbers), in the Office Open XML format. */
export function spreadsheetWorkbook(rows: readonly (readonly (string | number)[])[]): Buffer {
  const escape = (s: string) => s.replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;');
  const cell = (value: string | number) =>
    typeof value === 'number' ? `<c><v>${value}</v></c>` : `<c t="inlineStr"><is><t>${escape(value)}</t></is></c>`;
  const sheet = `<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>
${rows.map((row) => `<row>${row.map(cell).join('')}</row>`).join('\n')}
</sheetData></worksheet>
`;
  const types = `<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">
<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>
<Default Extension="xml" ContentType="application/xml"/>
<Override PartName="/xl/workbook.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"/>
<Override PartName="/xl/worksheets/sheet1.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"/>
</Types>
`;
  const rels = `<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">
<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="xl/workbook.xml"/>
</Relationships>
`;
  const workbook = `<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">
<sheets><sheet name="Holdings" sheetId="1" r:id="rId1"/></sheets>
</workbook>
`;
  const workbookRels = `<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">
<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet1.xml"/>
</Relationships>
`;
  return storedZip([
    { name: '[Content_Types].xml', data: Buffer.from(types, 'utf8') },
    { name: '_rels/.rels', data: Buffer.from(rels, 'utf8') },
    { name: 'xl/workbook.xml', data: Buffer.from(workbook, 'utf8') },
    { name: 'xl/_rels/workbook.xml.rels', data: Buffer.from(workbookRels, 'utf8') },
    { name: 'xl/worksheets/sheet1.xml', data: Buffer.from(sheet, 'utf8') },
  ]);
}
