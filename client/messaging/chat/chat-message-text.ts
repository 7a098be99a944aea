import { ChatMention } from './chat-message';
import { ChatBotCard, readBotCard } from './chat-bot-card';

/**
 * A message's text as pieces the template draws one by one: the text never becomes HTML, so
 * markup in a message is shown as typed.
 */
export type MessageTextToken =
  | { kind: 'text'; text: string }
  | { kind: 'lineBreak' }
  /** `href` is an http(s) address; the visible text is the same address. */
  | { kind: 'link'; href: string; text: string }
  /** `userId` is null when the name is not among the message's mentioned members. */
  | { kind: 'mention'; text: string; name: string; userId: string | null }
  | { kind: 'card'; card: ChatBotCard };

/** An address runs up to whitespace, angle brackets, quotes, a closing parenthesis or bracket. */
const WEB_ADDRESS_RUN = /https?:\/\/[^\s<>"')\]]*/gi;
/** Sentence punctuation right after an address belongs to the sentence. */
const TRAILING_PUNCTUATION = /[.,;:!?)]+$/;
/**
 * "@" and one or two capitalised words. The "@" must not follow a letter or digit, so e-mail
 * addresses are not read as mentions; letters beyond ASCII count, as members' names have them.
 */
const MENTION = /(?<![\p{L}\p{N}_])@(\p{Lu}[\p{L}'-]+(?: \p{Lu}[\p{L}'-]+)?)/gu;
const LINE_BREAK = /\r\n|\r|\n/;

function isWebAddress(address: string): boolean {
  try {
    const url = new URL(address);
    return (url.protocol === 'http:' || url.protocol === 'https:') && url.hostname !== '';
  } catch {
    return false;
  }
}

function textTokens(text: string, into: MessageTextToken[]): void {
  text.split(LINE_BREAK).forEach((line, index) => {
    if (index > 0) into.push({ kind: 'lineBreak' });
    if (line !== '') into.push({ kind: 'text', text: line });
  });
}

function mentionedMembers(mentions: readonly ChatMention[] | null | undefined): Map<string, string> | null {
  if (!Array.isArray(mentions)) return null;
  const byName = new Map<string, string>();
  for (const mention of mentions) {
    if (typeof mention?.name === 'string' && typeof mention.userId === 'string') byName.set(mention.name.toLowerCase(), mention.userId);
  }
  return byName;
}

function mentionTokens(text: string, members: Map<string, string> | null, into: MessageTextToken[]): void {
  let from = 0;
  for (const match of text.matchAll(MENTION)) {
    let name = match[1]!;
    let userId = members?.get(name.toLowerCase()) ?? null;
    // "@Mia thanks" reads "Mia thanks" as a two-word name: the member named "Mia" is still meant.
    const firstWord = name.split(' ')[0]!;
    if (userId === null && firstWord !== name && members?.has(firstWord.toLowerCase())) {
      name = firstWord;
      userId = members.get(firstWord.toLowerCase())!;
    }
    textTokens(text.slice(from, match.index), into);
    into.push({ kind: 'mention', text: `@${name}`, name, userId });
    from = match.index + 1 + name.length;
  }
  textTokens(text.slice(from), into);
}

function plainTextTokens(text: string, members: Map<string, string> | null, into: MessageTextToken[]): void {
  let from = 0;
  for (const match of text.matchAll(WEB_ADDRESS_RUN)) {
    const address = match[0].replace(TRAILING_PUNCTUATION, '');
    if (!isWebAddress(address)) continue;
    mentionTokens(text.slice(from, match.index), members, into);
    into.push({ kind: 'link', href: address, text: address });
    from = match.index + address.length;
  }
  mentionTokens(text.slice(from), members, into);
}

/**
 * The tokens of a message text: http(s) addresses as links, "@First Last" as mentions (linked to
 * the member when `mentions` names them), line breaks, and a bot card's fields as plain text.
 */
export function messageTextTokens(text: string, mentions?: readonly ChatMention[] | null): MessageTextToken[] {
  const members = mentionedMembers(mentions);
  const tokens: MessageTextToken[] = [];
  const botCard = readBotCard(text);
  if (botCard) {
    plainTextTokens(botCard.lead, members, tokens);
    tokens.push({ kind: 'card', card: botCard.card });
  } else {
    plainTextTokens(text, members, tokens);
  }
  return tokens;
}
