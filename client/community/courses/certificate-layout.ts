import { CertificateData } from './certificate-data';
import { CertificateDocument } from './certificate-document';
import { FontWeight, fontFamilyFor, UNICODE_FAMILY } from './certificate-fonts';

type Colour = readonly [red: number, green: number, blue: number];

const CENTRE_X = 148.5;
const ACCENT: Colour = [88, 101, 242];
const DARK: Colour = [26, 26, 46];
const MUTED: Colour = [100, 100, 120];

const MM_PER_POINT = 25.4 / 72;

/**
 * The course title shrinks in whole points until it fits on two lines that stay clear of the
 * middle rule; at the smallest size it is cut to two lines.
 */
const TITLE = {
  y: 113,
  maxWidth: 217,
  largestSize: 28,
  smallestSize: 16,
  /** Baseline to baseline, in font sizes (jsPDF's own default). */
  lineHeight: 1.15,
  /** Below the baseline, in font sizes: DejaVu Sans reaches 0.236, Helvetica 0.21. */
  descent: 0.24,
  /** The middle rule is at 125 and 0.5 mm wide: the second line ends 1 mm above it. */
  lowestPoint: 124,
} as const;

const ELLIPSIS = '…';

interface TextStyle {
  weight: FontWeight;
  size: number;
  colour: Colour;
}

const STYLES = {
  heading: { weight: 'normal', size: 14, colour: [120, 120, 140] },
  memberName: { weight: 'bold', size: 36, colour: DARK },
  lead: { weight: 'normal', size: 14, colour: MUTED },
  courseTitle: { weight: 'bold', size: TITLE.largestSize, colour: ACCENT },
  communityName: { weight: 'bold', size: 18, colour: DARK },
  instructor: { weight: 'normal', size: 12, colour: MUTED },
  date: { weight: 'normal', size: 11, colour: [140, 140, 160] },
  footer: { weight: 'normal', size: 9, colour: [180, 180, 195] },
} as const satisfies Record<string, TextStyle>;

/** The texts that come from the data, each with its style: the ones that may need another font. */
function variableTexts(data: CertificateData): { text: string; style: TextStyle }[] {
  const texts: { text: string; style: TextStyle }[] = [
    { text: oneLine(data.memberName), style: STYLES.memberName },
    { text: oneLine(data.courseTitle), style: STYLES.courseTitle },
    { text: oneLine(data.communityName), style: STYLES.communityName },
    { text: oneLine(data.completionDate), style: STYLES.date },
  ];
  const instructor = instructorLine(data);
  if (instructor) texts.push({ text: instructor, style: STYLES.instructor });
  return texts;
}

/** Which weights of the Unicode font the certificate draws with; empty for Windows-1252 text. */
export function unicodeWeightsFor(data: CertificateData): FontWeight[] {
  const weights = new Set<FontWeight>();
  for (const { text, style } of variableTexts(data)) {
    if (fontFamilyFor(text) === UNICODE_FAMILY) weights.add(style.weight);
  }
  return [...weights];
}

/** Draws the certificate on an empty A4 landscape page; fonts it needs are already added. */
export function drawCertificate(doc: CertificateDocument, data: CertificateData): void {
  doc.setFillColor(255, 255, 255);
  doc.rect(0, 0, 297, 210, 'F');

  setStroke(doc, [200, 200, 210], 0.8);
  doc.rect(10, 10, 277, 190, 'S');
  setStroke(doc, [220, 220, 230], 0.3);
  doc.rect(13, 13, 271, 184, 'S');
  setStroke(doc, ACCENT, 2);
  doc.line(88.5, 28, 208.5, 28);

  write(doc, 'CERTIFICATE OF COMPLETION', 43, STYLES.heading);
  write(doc, oneLine(data.memberName), 73, STYLES.memberName);
  write(doc, 'has successfully completed', 90, STYLES.lead);
  writeTitle(doc, oneLine(data.courseTitle));

  setStroke(doc, ACCENT, 0.5);
  doc.line(108.5, 125, 188.5, 125);

  write(doc, 'Presented by', 138, STYLES.lead);
  write(doc, oneLine(data.communityName), 150, STYLES.communityName);
  const instructor = instructorLine(data);
  if (instructor) write(doc, instructor, 163, STYLES.instructor);
  write(doc, oneLine(data.completionDate), instructor ? 176 : 170, STYLES.date);
  write(doc, 'Powered by Nestwick', 195, STYLES.footer);
}

function instructorLine(data: CertificateData): string | null {
  const name = oneLine(data.instructorName ?? '');
  return name ? `Instructed by ${name}` : null;
}

/** Line breaks and tabs in stored names would start new lines on the page. */
function oneLine(text: string): string {
  return text.replace(/\s+/g, ' ').trim();
}

function setStroke(doc: CertificateDocument, colour: Colour, width: number): void {
  doc.setDrawColor(...colour);
  doc.setLineWidth(width);
}

function setTextStyle(
  doc: CertificateDocument,
  text: string,
  style: TextStyle,
  size = style.size,
): void {
  doc.setFont(fontFamilyFor(text), style.weight);
  doc.setFontSize(size);
  doc.setTextColor(...style.colour);
}

function write(doc: CertificateDocument, text: string, y: number, style: TextStyle): void {
  setTextStyle(doc, text, style);
  doc.text(text, CENTRE_X, y, { align: 'center' });
}

function writeTitle(doc: CertificateDocument, title: string): void {
  setTextStyle(doc, title, STYLES.courseTitle);
  const { size, lines } = fitTitle(doc, title);
  doc.setFontSize(size);
  const lineStep = size * TITLE.lineHeight * MM_PER_POINT;
  lines.forEach((line, index) =>
    doc.text(line, CENTRE_X, TITLE.y + index * lineStep, { align: 'center' }),
  );
}

/** Measures in the document's current font, which `writeTitle` has set. */
function fitTitle(doc: CertificateDocument, title: string): { size: number; lines: string[] } {
  let lines: string[] = [];
  for (let size = TITLE.largestSize; size >= TITLE.smallestSize; size--) {
    doc.setFontSize(size);
    lines = doc.splitTextToSize(title, TITLE.maxWidth);
    if (lines.length <= 1 || (lines.length === 2 && twoLinesClearTheRule(size)))
      return { size, lines };
  }
  // More than two lines even at the smallest size, which is still the document's size.
  return { size: TITLE.smallestSize, lines: [lines[0], withEllipsis(doc, lines[1])] };
}

function twoLinesClearTheRule(size: number): boolean {
  return TITLE.y + size * (TITLE.lineHeight + TITLE.descent) * MM_PER_POINT <= TITLE.lowestPoint;
}

/** The wrapped second line, shortened until it and the ellipsis fit the width. */
function withEllipsis(doc: CertificateDocument, line: string): string {
  const characters = [...line];
  const shortened = () => characters.join('').trimEnd() + ELLIPSIS;
  while (characters.length > 0 && doc.getTextWidth(shortened()) > TITLE.maxWidth) characters.pop();
  return shortened();
}
