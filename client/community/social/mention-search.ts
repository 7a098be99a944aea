import { MentionableMember } from './post-records';

export const MENTION_SEARCH_DELAY_MS = 100;

/** The text typed after an "@" that starts a word, up to the caret; null when the caret is not in a mention. */
export function mentionQuery(text: string, caret: number): string | null {
  const before = text.slice(0, caret);
  const match = /(?:^|\s)@([^\s@]*)$/.exec(before);
  return match ? match[1]! : null;
}

/** Replaces the mention being typed with "@First Last " and tells where the caret goes. */
export function insertMention(text: string, caret: number, member: Pick<MentionableMember, 'firstName' | 'lastName'>): { text: string; caret: number } {
  const query = mentionQuery(text, caret);
  if (query === null) return { text, caret };
  const start = caret - query.length - 1;
  const mention = `@${member.firstName} ${member.lastName} `;
  return { text: text.slice(0, start) + mention + text.slice(caret), caret: start + mention.length };
}
