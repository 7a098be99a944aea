import { BULLET_LINE, FENCE_LINE, HEADING_LINE, NUMBERED_LINE, QUOTE_START_LINE, RULE_LINE } from './markdown-line-kinds';

/** The score from which pasted or imported text is taken as Markdown. */
export const MARKDOWN_SCORE_THRESHOLD = 2;

// Inline kinds count once each for the whole text. Single asterisks must not be part of a pair.
const INLINE_KINDS: readonly RegExp[] = [
  /\*\*[^*\n]+\*\*/, // bold
  /(?<!\*)\*(?!\*)[^*\n]+(?<!\*)\*(?!\*)/, // emphasis
  /~~[^~\n]+~~/, // strikethrough
  /`[^`\n]+`/, // inline code
  /\[[^\]\n]+\]\([^)\s]+\)/, // link
];

/**
 * How strongly a text looks like Markdown: 1 for each block-shaped line, 2 for each fence line,
 * then 1 for each inline kind present anywhere.
 */
export function markdownScore(text: string): number {
  let score = 0;
  for (const rawLine of text.split('\n')) {
    const line = rawLine.trim();
    if (FENCE_LINE.test(line)) score += 2;
    else if (
      HEADING_LINE.test(line) ||
      BULLET_LINE.test(line) ||
      NUMBERED_LINE.test(line) ||
      QUOTE_START_LINE.test(line) ||
      RULE_LINE.test(line)
    ) {
      score += 1;
    }
  }
  for (const kind of INLINE_KINDS) if (kind.test(text)) score += 1;
  return score;
}

/** True when the text should be converted from Markdown rather than taken as it is. */
export function looksLikeMarkdown(text: string): boolean {
  return markdownScore(text) >= MARKDOWN_SCORE_THRESHOLD;
}
