/**
 * The block-level line shapes shared by Markdown detection and conversion, matched against a
 * trimmed line, so both agree on what counts as a Markdown line.
 */
export const HEADING_LINE = /^(#{1,6})[ \t]+(.*)$/;
export const BULLET_LINE = /^[-*+][ \t]+(.*)$/;
export const NUMBERED_LINE = /^\d+\.[ \t]+(.*)$/;
export const QUOTE_LINE = /^>(?:[ \t]+(.*))?$/;
/** Detection wants a quote marker followed by a blank; a lone ">" only continues a quote. */
export const QUOTE_START_LINE = /^>[ \t]/;
export const RULE_LINE = /^(?:-{3,}|\*{3,}|_{3,})$/;
export const FENCE_LINE = /^```/;
