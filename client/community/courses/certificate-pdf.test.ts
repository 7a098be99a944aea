import { readFileSync } from 'node:fs';
import { CertificateData } from './certificate-data';
import { CertificateDocument } from './certificate-document';
import { drawCertificate, unicodeWeightsFor } from './certificate-layout';
import { certificateFileName, generateCertificate } from './certificate-pdf';
import { fitsWindows1252 } from './windows-1252';

type Colour = [number, number, number];

/** What ended up on the page, with the pen's state at the moment each thing was drawn. */
type Drawn =
  | { fill: [number, number, number, number]; colour: Colour }
  | { frame: [number, number, number, number]; colour: Colour; width: number }
  | { line: [number, number, number, number]; colour: Colour; width: number }
  | { text: string; at: [number, number]; font: string; colour: Colour };

/**
 * A stand-in for the jsPDF document that records the drawing. Its measuring is simple on
 * purpose: every character is 0.2 mm wide per point of font size (5.6 mm at 28 pt), and
 * lines wrap between words.
 */
class RecordingDocument implements CertificateDocument {
  readonly drawn: Drawn[] = [];
  readonly fonts: string[] = [];
  private fill: Colour = [0, 0, 0];
  private stroke: Colour = [0, 0, 0];
  private ink: Colour = [0, 0, 0];
  private lineWidth = 0.2;
  private font = 'helvetica normal';
  private size = 16;

  setFillColor(red: number, green: number, blue: number): void {
    this.fill = [red, green, blue];
  }
  setDrawColor(red: number, green: number, blue: number): void {
    this.stroke = [red, green, blue];
  }
  setTextColor(red: number, green: number, blue: number): void {
    this.ink = [red, green, blue];
  }
  setLineWidth(width: number): void {
    this.lineWidth = width;
  }
  rect(x: number, y: number, width: number, height: number, style: 'F' | 'S'): void {
    this.drawn.push(
      style === 'F'
        ? { fill: [x, y, width, height], colour: this.fill }
        : { frame: [x, y, width, height], colour: this.stroke, width: this.lineWidth },
    );
  }
  line(x1: number, y1: number, x2: number, y2: number): void {
    this.drawn.push({ line: [x1, y1, x2, y2], colour: this.stroke, width: this.lineWidth });
  }
  setFont(family: string, style: string): void {
    this.font = `${family} ${style}`;
  }
  setFontSize(size: number): void {
    this.size = size;
  }
  text(text: string, x: number, y: number, options: { align: 'center' }): void {
    expect(options.align).toBe('center');
    this.drawn.push({
      text,
      at: [x, Math.round(y * 100) / 100],
      font: `${this.font} ${this.size}`,
      colour: this.ink,
    });
  }
  getTextWidth(text: string): number {
    return [...text].length * this.size * 0.2;
  }
  splitTextToSize(text: string, maxWidth: number): string[] {
    const lines: string[] = [];
    for (const word of text.split(' ')) {
      const last = lines.at(-1);
      if (last !== undefined && this.getTextWidth(`${last} ${word}`) <= maxWidth)
        lines[lines.length - 1] = `${last} ${word}`;
      else lines.push(word);
    }
    return lines;
  }
  addFileToVFS(): void {
    throw new Error('fonts are added before drawing, not by it');
  }
  addFont(): void {
    throw new Error('fonts are added before drawing, not by it');
  }

  texts(): Drawn[] {
    return this.drawn.filter((item) => 'text' in item);
  }
  shapes(): Drawn[] {
    return this.drawn.filter((item) => !('text' in item));
  }
}

const certificate = (fields: Partial<CertificateData> = {}): CertificateData => ({
  memberName: 'Ada Lovelace',
  courseTitle: 'Mindful Mornings',
  communityName: 'Calm Collective',
  instructorName: 'Grace Hopper',
  completionDate: 'March 5, 2026',
  ...fields,
});

const drawn = (data: CertificateData): RecordingDocument => {
  const doc = new RecordingDocument();
  drawCertificate(doc, data);
  return doc;
};

const ACCENT: Colour = [88, 101, 242];
const DARK: Colour = [26, 26, 46];
const MUTED: Colour = [100, 100, 120];
const centred = (y: number): [number, number] => [148.5, y];

describe('certificate layout', () => {
  it('draws the white page, both frames and both rules', () => {
    expect(drawn(certificate()).shapes()).toEqual([
      { fill: [0, 0, 297, 210], colour: [255, 255, 255] },
      { frame: [10, 10, 277, 190], colour: [200, 200, 210], width: 0.8 },
      { frame: [13, 13, 271, 184], colour: [220, 220, 230], width: 0.3 },
      { line: [88.5, 28, 208.5, 28], colour: ACCENT, width: 2 },
      { line: [108.5, 125, 188.5, 125], colour: ACCENT, width: 0.5 },
    ]);
  });

  it.each([
    [
      'with an instructor',
      certificate(),
      [
        {
          text: 'Instructed by Grace Hopper',
          at: centred(163),
          font: 'helvetica normal 12',
          colour: MUTED,
        },
        {
          text: 'March 5, 2026',
          at: centred(176),
          font: 'helvetica normal 11',
          colour: [140, 140, 160],
        },
      ],
    ],
    [
      'without an instructor',
      certificate({ instructorName: undefined }),
      [
        {
          text: 'March 5, 2026',
          at: centred(170),
          font: 'helvetica normal 11',
          colour: [140, 140, 160],
        },
      ],
    ],
    [
      'with a blank instructor',
      certificate({ instructorName: '  ' }),
      [
        {
          text: 'March 5, 2026',
          at: centred(170),
          font: 'helvetica normal 11',
          colour: [140, 140, 160],
        },
      ],
    ],
  ])('writes every text centred, %s', (_case, data, instructorAndDate) => {
    expect(drawn(data).texts()).toEqual([
      {
        text: 'CERTIFICATE OF COMPLETION',
        at: centred(43),
        font: 'helvetica normal 14',
        colour: [120, 120, 140],
      },
      { text: 'Ada Lovelace', at: centred(73), font: 'helvetica bold 36', colour: DARK },
      {
        text: 'has successfully completed',
        at: centred(90),
        font: 'helvetica normal 14',
        colour: MUTED,
      },
      { text: 'Mindful Mornings', at: centred(113), font: 'helvetica bold 28', colour: ACCENT },
      { text: 'Presented by', at: centred(138), font: 'helvetica normal 14', colour: MUTED },
      { text: 'Calm Collective', at: centred(150), font: 'helvetica bold 18', colour: DARK },
      ...instructorAndDate,
      {
        text: 'Powered by Nestwick',
        at: centred(195),
        font: 'helvetica normal 9',
        colour: [180, 180, 195],
      },
    ]);
  });

  const words = (count: number, word: string) =>
    Array.from({ length: count }, () => word).join(' ');

  // At 28 pt a line holds 38 characters of the stand-in's font, at 22 pt 49, at 16 pt 67.
  it.each([
    [
      'a title that fits keeps 28 pt',
      'Mindful Mornings',
      [{ text: 'Mindful Mornings', y: 113, size: 28 }],
    ],
    [
      'a 44-character title shrinks onto one line at 24 pt',
      words(9, 'Calm'),
      [{ text: words(9, 'Calm'), y: 113, size: 24 }],
    ],
    [
      'a 79-character title takes two lines at 22 pt, the largest whose second line clears the rule',
      words(16, 'Calm'),
      [
        { text: words(10, 'Calm'), y: 113, size: 22 },
        { text: words(6, 'Calm'), y: 121.93, size: 22 },
      ],
    ],
    [
      'a title longer than two lines at 16 pt is cut with an ellipsis that still fits the width',
      words(12, 'Photosynthesized'),
      [
        { text: words(4, 'Photosynthesized'), y: 113, size: 16 },
        { text: `${words(3, 'Photosynthesized')} Photosynthesize…`, y: 119.49, size: 16 },
      ],
    ],
  ])('%s', (_case, courseTitle, expected) => {
    const title = drawn(certificate({ courseTitle }))
      .texts()
      .filter((item) => JSON.stringify(item.colour) === JSON.stringify(ACCENT));
    expect(title).toEqual(
      expected.map(({ text, y, size }) => ({
        text,
        at: centred(y),
        font: `helvetica bold ${size}`,
        colour: ACCENT,
      })),
    );
  });

  it('draws text Helvetica cannot encode in DejaVu Sans, at the same places and sizes', () => {
    const data = certificate({
      memberName: 'Łucja Wróbel',
      courseTitle: 'Основы йоги',
      instructorName: 'Zoë Ångström',
    });
    const texts = drawn(data).texts();
    expect(texts).toEqual(
      drawn(certificate({ instructorName: 'Zoë Ångström' }))
        .texts()
        .map((item) => {
          if (!('text' in item)) return item;
          if (item.text === 'Ada Lovelace')
            return { ...item, text: 'Łucja Wróbel', font: 'DejaVuSans bold 36' };
          if (item.text === 'Mindful Mornings')
            return { ...item, text: 'Основы йоги', font: 'DejaVuSans bold 28' };
          return item;
        }),
    );
    expect(unicodeWeightsFor(data)).toEqual(['bold']);
  });

  it.each([
    [
      'Windows-1252 text',
      certificate({ memberName: 'Zoë Ñúñez', courseTitle: 'Crème brûlée – “Pâtisserie” 101 €' }),
      [],
    ],
    ['a bold text', certificate({ communityName: 'Łódź Makers' }), ['bold']],
    ['the instructor line', certificate({ instructorName: 'Jürgen Øster Dvořák' }), ['normal']],
    [
      'both',
      certificate({ courseTitle: '日本語', completionDate: '5 марта 2026' }),
      ['bold', 'normal'],
    ],
  ])('the Unicode font weights needed by %s', (_case, data, weights) => {
    expect(unicodeWeightsFor(data)).toEqual(weights);
  });

  it('keeps a name with a line break on one line', () => {
    expect(drawn(certificate({ memberName: 'Ada\n  Lovelace ' })).texts()[1]).toMatchObject({
      text: 'Ada Lovelace',
      at: centred(73),
    });
  });
});

describe('Windows-1252', () => {
  it.each([
    ['plain ASCII', 'Yoga: Day 1 & 2', true],
    ['Latin-1 letters', 'Zoë Ñúñez Ångström ß', true],
    ['the 0x80–0x9F extras', '€ ‚ ƒ „ … † ‡ ˆ ‰ Š ‹ Œ Ž ‘ ’ “ ” • – — ˜ ™ š › œ ž Ÿ', true],
    ['Polish letters', 'Łucja Wróbel', false],
    ['Cyrillic', 'Основы', false],
    ['Greek', 'Αθήνα', false],
    ['an emoji', 'Yoga 🧘', false],
  ])('%s: %s', (_case, text, fits) => {
    expect(fitsWindows1252(text)).toBe(fits);
  });
});

describe('certificate file name', () => {
  it.each([
    ['Yoga: Day 1 & 2', 'Yoga--Day-1---2-Certificate.pdf'],
    ['Intro', 'Intro-Certificate.pdf'],
    ['Crème brûlée', 'Cr-me-br-l-e-Certificate.pdf'],
    ['Основы', '-------Certificate.pdf'],
    ['Yoga 🧘', 'Yoga---Certificate.pdf'],
    ['???', '----Certificate.pdf'],
    ['', 'Certificate.pdf'],
    ['a'.repeat(200), `${'a'.repeat(150)}-Certificate.pdf`],
  ])('%j → %s', (title, fileName) => {
    expect(certificateFileName(title)).toBe(fileName);
  });
});

describe('generating the PDF', () => {
  afterEach(() => vi.unstubAllGlobals());

  const mediaBox = (pdf: string) =>
    pdf
      .match(/\/MediaBox \[([\d. ]+)\]/)?.[1]
      .split(' ')
      .map((value) => Number(Number(value).toFixed(2)));

  it('makes one A4 landscape page', async () => {
    const { fileName, bytes } = await generateCertificate(
      certificate({ courseTitle: 'Yoga: Day 1 & 2' }),
    );
    const pdf = new TextDecoder('latin1').decode(bytes);
    expect(pdf.startsWith('%PDF-')).toBe(true);
    expect(mediaBox(pdf)).toEqual([0, 0, 841.89, 595.28]);
    expect(pdf.match(/\/Type \/Page\b/g)).toHaveLength(1);
    expect(fileName).toBe('Yoga--Day-1---2-Certificate.pdf');
  });

  const fontFile = (address: URL) =>
    readFileSync(
      `node_modules/dejavu-fonts-ttf/ttf/${address.pathname.match(/DejaVuSans(-Bold)?/)?.[0]}.ttf`,
    );

  it('embeds DejaVu Sans Bold, fetched once from the app’s own files, for a Polish name', async () => {
    const fetched: string[] = [];
    vi.stubGlobal('fetch', async (address: URL) => {
      fetched.push(address.href);
      return new Response(fontFile(address));
    });
    const { bytes } = await generateCertificate(certificate({ memberName: 'Łucja Wróbel' }));
    await generateCertificate(certificate({ memberName: 'Paweł Nowak' }));
    const pdf = new TextDecoder('latin1').decode(bytes);
    expect(fetched).toEqual([
      expect.stringMatching(new RegExp(`^${location.origin}/.*DejaVuSans-Bold\\b.*\\.ttf$`)),
    ]);
    expect(pdf).toMatch(/\/BaseFont \/DejaVuSans\b/);
    expect(pdf).toContain('/FontFile2');
  });

  it('fails when the font cannot be loaded, and loads it again for the next certificate', async () => {
    const answers = [new Response('', { status: 404 })];
    vi.stubGlobal(
      'fetch',
      async (address: URL) => answers.shift() ?? new Response(fontFile(address)),
    );
    const data = certificate({ instructorName: 'Jürgen Dvořák' });
    await expect(generateCertificate(data)).rejects.toThrow(/DejaVuSans\.ttf/);
    const { bytes } = await generateCertificate(data);
    expect(new TextDecoder('latin1').decode(bytes)).toMatch(/\/BaseFont \/DejaVuSans\b/);
  });
});
