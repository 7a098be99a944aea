/** What a spreadsheet may read as the start of a formula when a cell begins with it. */
const formulaStarts = new Set(['=', '+', '-', '@', '\t', '\r']);

/**
 * A cell that a spreadsheet shows as text rather than running: one starting like a formula gets a
 * leading apostrophe. Names and e-mail addresses are chosen by members, so the export must not
 * carry a formula into the creator's spreadsheet.
 */
export function spreadsheetSafeText(value: string): string {
  return value !== '' && formulaStarts.has(value[0]!) ? `'${value}` : value;
}
