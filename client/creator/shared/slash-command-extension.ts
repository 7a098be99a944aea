import { Editor, Extension, Range } from '@tiptap/core';
import { PluginKey } from '@tiptap/pm/state';
import Suggestion, { SuggestionKeyDownProps, SuggestionProps } from '@tiptap/suggestion';
import { matchingSlashCommands, SlashCommand } from './slash-commands';

/** An open slash menu as its host draws it. */
export interface SlashMenuState {
  readonly items: SlashCommand[];
  /** Where the typed "/" text sits on screen, when known. */
  readonly anchor: DOMRect | null;
  /** Removes the typed "/" text, then runs the command. */
  readonly choose: (command: SlashCommand) => void;
}

/** The host side of the slash menu: drawing it and its keys. */
export interface SlashMenuHost {
  offered(): readonly SlashCommand[];
  perform(editor: Editor, command: SlashCommand): void;
  show(state: SlashMenuState): void;
  /** Arrow keys and Enter while the menu is open; true when the key was used. */
  key(event: KeyboardEvent): boolean;
  hide(): void;
}

interface SlashCommandOptions {
  host: SlashMenuHost | null;
}

const SLASH_MENU_KEY = new PluginKey('slashMenu');

export const SlashCommandMenu = Extension.create<SlashCommandOptions>({
  name: 'slashCommandMenu',

  addOptions() {
    return { host: null };
  },

  addProseMirrorPlugins() {
    const host = this.options.host;
    if (!host) return [];
    const show = (props: SuggestionProps<SlashCommand, SlashCommand>): void =>
      host.show({ items: props.items, anchor: props.clientRect?.() ?? null, choose: (command) => props.command(command) });
    return [
      Suggestion<SlashCommand, SlashCommand>({
        pluginKey: SLASH_MENU_KEY,
        editor: this.editor,
        char: '/',
        items: ({ query }) => matchingSlashCommands(host.offered(), query),
        command: ({ editor, range, props }: { editor: Editor; range: Range; props: SlashCommand }) => {
          editor.chain().focus().deleteRange(range).run();
          host.perform(editor, props);
        },
        render: () => ({
          onStart: show,
          onUpdate: show,
          onKeyDown: ({ event }: SuggestionKeyDownProps) => (event.key === 'Escape' ? false : host.key(event)),
          onExit: () => host.hide(),
        }),
      }),
    ];
  },
});
