export type SlashCommandId =
  | 'text'
  | 'heading2'
  | 'heading3'
  | 'bulletList'
  | 'numberedList'
  | 'taskList'
  | 'quote'
  | 'codeBlock'
  | 'divider'
  | 'table'
  | 'image'
  | 'youtube';

export interface SlashCommand {
  readonly id: SlashCommandId;
  readonly title: string;
  readonly description: string;
}

/** Which optional features the editor offers. */
export interface EditorFeatures {
  readonly tasks: boolean;
  readonly images: boolean;
  readonly embeds: boolean;
}

export const SLASH_MENU_LIMIT = 10;

const ALL_COMMANDS: readonly SlashCommand[] = [
  { id: 'text', title: 'Text', description: 'Plain paragraph' },
  { id: 'heading2', title: 'Heading 2', description: 'Large section heading' },
  { id: 'heading3', title: 'Heading 3', description: 'Medium section heading' },
  { id: 'bulletList', title: 'Bullet List', description: 'Unordered list' },
  { id: 'numberedList', title: 'Numbered List', description: 'Ordered list' },
  { id: 'taskList', title: 'Task List', description: 'Interactive checklist' },
  { id: 'quote', title: 'Quote', description: 'Blockquote callout' },
  { id: 'codeBlock', title: 'Code Block', description: 'Monospace code' },
  { id: 'divider', title: 'Divider', description: 'Horizontal rule' },
  { id: 'table', title: 'Table', description: 'Insert a table' },
  { id: 'image', title: 'Image', description: 'Upload an image' },
  { id: 'youtube', title: 'YouTube', description: 'Embed a YouTube video' },
];

/** The commands the slash menu may offer with these features, in menu order. */
export function offeredSlashCommands(features: EditorFeatures): SlashCommand[] {
  return ALL_COMMANDS.filter(
    (command) =>
      (command.id !== 'taskList' || features.tasks) &&
      (command.id !== 'image' || features.images) &&
      (command.id !== 'youtube' || features.embeds),
  );
}

/** The menu for the text typed after "/": title or description contains it, any case; at most ten. */
export function matchingSlashCommands(commands: readonly SlashCommand[], query: string): SlashCommand[] {
  const wanted = query.toLowerCase();
  return commands
    .filter((command) => command.title.toLowerCase().includes(wanted) || command.description.toLowerCase().includes(wanted))
    .slice(0, SLASH_MENU_LIMIT);
}

/** The next highlighted row after an arrow key; the menu wraps around at both ends. */
export function stepSlashSelection(index: number, count: number, step: 1 | -1): number {
  return count === 0 ? 0 : (index + step + count) % count;
}
