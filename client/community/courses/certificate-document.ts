/**
 * The drawing calls the certificate makes on a jsPDF document (millimetres, A4 landscape).
 * Kept this narrow so a test can hand in a recording document instead of jsPDF.
 */
export interface CertificateDocument {
  setFillColor(red: number, green: number, blue: number): unknown;
  setDrawColor(red: number, green: number, blue: number): unknown;
  setTextColor(red: number, green: number, blue: number): unknown;
  setLineWidth(width: number): unknown;
  rect(x: number, y: number, width: number, height: number, style: 'F' | 'S'): unknown;
  line(x1: number, y1: number, x2: number, y2: number): unknown;
  setFont(family: string, style: string): unknown;
  setFontSize(size: number): unknown;
  text(text: string, x: number, y: number, options: { align: 'center' }): unknown;
  /** Lines of `text` no wider than `maxWidth` in the current font and size. */
  splitTextToSize(text: string, maxWidth: number): string[];
  /** Width in millimetres in the current font and size. */
  getTextWidth(text: string): number;
  addFileToVFS(fileName: string, contents: string): unknown;
  addFont(fileName: string, family: string, style: string): unknown;
}
