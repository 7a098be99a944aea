/** The character that marks the next one as literal in the patterns below (`LIKE ? ESCAPE '\'`). */
export const likeEscape = '\\';

/** A LIKE pattern that finds `text` anywhere, its own `%` and `_` taken literally rather than as wildcards. */
export function containsPattern(text: string): string {
  return `%${text.replace(/[\\%_]/g, (c) => `${likeEscape}${c}`)}%`;
}
