import { looksLikeMarkdown } from './markdown-detection';
import { markdownToHtml } from './markdown-to-html';

/** The HTML an imported text stands for: converted when it looks like Markdown, else taken as HTML. */
export function importedHtml(text: string): string {
  const trimmed = text.trim();
  return looksLikeMarkdown(trimmed) ? markdownToHtml(trimmed) : trimmed;
}
