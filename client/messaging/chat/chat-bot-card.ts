import { DEFAULT_PROFILE_COLOR } from '../../core/display/avatar-color';

export interface ChatBotCardField {
  label: string;
  value: string;
}

/** A card posted by a bot; every part of it is shown as plain text. */
export interface ChatBotCard {
  /** A hex colour, safe for a style binding. */
  color: string;
  title: string;
  fields: ChatBotCardField[];
}

const CARD_MESSAGE = /^\[card\](.*?)\[\/card\]([\s\S]*)$/;
const CARD_COLOUR = /^#[0-9a-fA-F]{3,8}$/;

function isRecord(value: unknown): value is Record<string, unknown> {
  return typeof value === 'object' && value !== null && !Array.isArray(value);
}

function cardText(value: unknown): string {
  return typeof value === 'string' ? value : typeof value === 'number' || typeof value === 'boolean' ? String(value) : '';
}

/**
 * A message "[card]{...}[/card]rest": the card and the rest (trimmed), which stands before it.
 * Null for any other text, and when the card is not a JSON object: that text is shown as it is.
 */
export function readBotCard(content: string): { lead: string; card: ChatBotCard } | null {
  const match = CARD_MESSAGE.exec(content);
  if (!match) return null;
  let json: unknown;
  try {
    json = JSON.parse(match[1]!);
  } catch {
    return null;
  }
  if (!isRecord(json)) return null;
  const color = typeof json['color'] === 'string' && CARD_COLOUR.test(json['color']) ? json['color'] : DEFAULT_PROFILE_COLOR;
  const fields = Array.isArray(json['fields'])
    ? json['fields'].filter(isRecord).map((field) => ({ label: cardText(field['label']), value: cardText(field['value']) }))
    : [];
  return { lead: match[2]!.trim(), card: { color, title: cardText(json['title']), fields } };
}
