import { escapeHtml } from './escape-html';

/** Link addresses that must never become links: inline data and the two script schemes. */
const REFUSED_LINK_ADDRESS = /^(?:data|javascript|vbscript):/i;

// Finished pieces (code spans, link tags) are parked behind markers so later rules cannot reach
// into them; the marker character is removed from the input first so it cannot be forged.
const MARKER = '\u0000';
const PARKED = /\u0000(\d+)\u0000/g;

const CODE = /`([^`]+)`/g;
// One level of parentheses inside the address keeps "alert(1)" whole.
const LINK = /\[([^\]]+)\]\(((?:[^()\s]|\([^()\s]*\))+)\)/g;
const BOLD_ITALIC = /\*\*\*(?=\S)(.+?)\*\*\*/g;
const BOLD = /\*\*(?=\S)(.+?)\*\*/g;
const ITALIC = /\*(?=\S)([^*]+?)\*/g;
const STRIKE = /~~(?=\S)(.+?)~~/g;
const UNDERLINE = /__(?=\S)(.+?)__/g;

/** One line (or joined paragraph) of Markdown inline syntax as HTML; the text is escaped first. */
export function markdownInlineToHtml(text: string): string {
  const parked: string[] = [];
  const park = (html: string): string => `${MARKER}${parked.push(html) - 1}${MARKER}`;

  let html = escapeHtml(text.includes(MARKER) ? text.split(MARKER).join('') : text);
  // Each rule runs only when its marker character is present: long documents are mostly prose.
  if (html.includes('`')) html = html.replace(CODE, (_, code: string) => park(`<code>${code}</code>`));
  if (html.includes('](')) {
    html = html.replace(LINK, (_, label: string, address: string) => {
      // The address is already escaped, so entities cannot hide a scheme from this check.
      if (REFUSED_LINK_ADDRESS.test(address)) return label;
      return `${park(`<a href="${address}">`)}${label}${park('</a>')}`;
    });
  }
  if (html.includes('*')) {
    html = html
      .replace(BOLD_ITALIC, '<strong><em>$1</em></strong>')
      .replace(BOLD, '<strong>$1</strong>')
      .replace(ITALIC, '<em>$1</em>');
  }
  if (html.includes('~~')) html = html.replace(STRIKE, '<s>$1</s>');
  if (html.includes('__')) html = html.replace(UNDERLINE, '<u>$1</u>');
  return parked.length === 0 ? html : html.replace(PARKED, (_, index: string) => parked[Number(index)] ?? '');
}
