import { escapeHtml } from './escape-html';
import { markdownInlineToHtml } from './markdown-inline';
import { BULLET_LINE, FENCE_LINE, HEADING_LINE, NUMBERED_LINE, QUOTE_LINE, RULE_LINE } from './markdown-line-kinds';

/**
 * Markdown as HTML, read line by line: fenced code, headings 1–6, rules, block quotes, bullet and
 * numbered lists (one blank line allowed between items) and paragraphs. Every piece of text is
 * escaped before any markup is added, so the result carries no markup the text did not ask for.
 */
export function markdownToHtml(markdown: string): string {
  const lines = markdown.split(/\r\n|\r|\n/);
  const trimmed = lines.map((line) => line.trim());
  const blocks: string[] = [];
  let index = 0;

  while (index < lines.length) {
    const line = trimmed[index];
    if (line === '') {
      index += 1;
      continue;
    }

    if (FENCE_LINE.test(line)) {
      const code: string[] = [];
      index += 1;
      while (index < lines.length && !FENCE_LINE.test(trimmed[index])) {
        code.push(escapeHtml(lines[index]));
        index += 1;
      }
      index += 1; // the closing fence, when there is one
      blocks.push(`<pre><code>${code.join('\n')}</code></pre>`);
      continue;
    }

    const heading = HEADING_LINE.exec(line);
    if (heading) {
      const level = heading[1].length;
      blocks.push(`<h${level}>${markdownInlineToHtml(heading[2].trim())}</h${level}>`);
      index += 1;
      continue;
    }

    if (RULE_LINE.test(line)) {
      blocks.push('<hr>');
      index += 1;
      continue;
    }

    if (QUOTE_LINE.test(line)) {
      const quoted: string[] = [];
      let match: RegExpExecArray | null;
      while (index < lines.length && (match = QUOTE_LINE.exec(trimmed[index]))) {
        quoted.push(markdownInlineToHtml(match[1] ?? ''));
        index += 1;
      }
      blocks.push(`<blockquote><p>${quoted.join('<br>')}</p></blockquote>`);
      continue;
    }

    const list = listAt(trimmed, index, BULLET_LINE) ?? listAt(trimmed, index, NUMBERED_LINE);
    if (list) {
      const tag = BULLET_LINE.test(line) ? 'ul' : 'ol';
      blocks.push(`<${tag}>${list.items.map((item) => `<li>${markdownInlineToHtml(item)}</li>`).join('')}</${tag}>`);
      index = list.next;
      continue;
    }

    const paragraph: string[] = [];
    while (index < lines.length && trimmed[index] !== '' && (paragraph.length === 0 || !startsBlock(trimmed[index]))) {
      paragraph.push(trimmed[index]);
      index += 1;
    }
    blocks.push(`<p>${markdownInlineToHtml(paragraph.join(' '))}</p>`);
  }

  return blocks.join('');
}

interface ListRun {
  items: string[];
  /** The first line after the list. */
  next: number;
}

function listAt(trimmed: readonly string[], start: number, itemLine: RegExp): ListRun | null {
  const items: string[] = [];
  let index = start;
  for (;;) {
    const match = itemLine.exec(trimmed[index] ?? '');
    if (match) {
      items.push(match[1].trim());
      index += 1;
    } else if (items.length > 0 && trimmed[index] === '' && itemLine.test(trimmed[index + 1] ?? '')) {
      index += 1;
    } else {
      break;
    }
  }
  return items.length === 0 ? null : { items, next: index };
}

function startsBlock(line: string): boolean {
  return (
    FENCE_LINE.test(line) ||
    HEADING_LINE.test(line) ||
    RULE_LINE.test(line) ||
    QUOTE_LINE.test(line) ||
    BULLET_LINE.test(line) ||
    NUMBERED_LINE.test(line)
  );
}
