import { AnyExtension } from '@tiptap/core';
import Highlight from '@tiptap/extension-highlight';
import { TaskItem, TaskList } from '@tiptap/extension-list';
import Subscript from '@tiptap/extension-subscript';
import Superscript from '@tiptap/extension-superscript';
import { Table, TableCell, TableHeader, TableRow } from '@tiptap/extension-table';
import TextAlign from '@tiptap/extension-text-align';
import { Color, TextStyle } from '@tiptap/extension-text-style';
import Youtube from '@tiptap/extension-youtube';
import { CharacterCount, Placeholder } from '@tiptap/extensions';
import StarterKit from '@tiptap/starter-kit';
import { isAllowedEditorLink } from './editor-link-rule';
import { EditorImage } from './editor-image-extension';
import { SlashCommandMenu, SlashMenuHost } from './slash-command-extension';

export const YOUTUBE_EMBED_WIDTH = 640;
export const YOUTUBE_EMBED_HEIGHT = 360;

/**
 * The editor's document kinds. Every kind is always known, so loaded content keeps its task lists,
 * images and embeds even where the editor does not offer to add them.
 */
export function editorExtensions(placeholder: () => string, slashMenu: SlashMenuHost): AnyExtension[] {
  return [
    StarterKit.configure({
      heading: { levels: [2, 3] },
      link: {
        openOnClick: false,
        autolink: true,
        defaultProtocol: 'https',
        HTMLAttributes: { target: '_blank', rel: 'noopener noreferrer' },
        // Loaded, pasted and typed links alike: other schemes never enter the document.
        isAllowedUri: (address) => isAllowedEditorLink(address),
      },
    }),
    TextStyle,
    Color,
    Highlight.configure({ multicolor: true }),
    TextAlign.configure({ types: ['heading', 'paragraph'], alignments: ['left', 'center', 'right', 'justify'] }),
    Subscript,
    Superscript,
    TaskList,
    TaskItem.configure({ nested: true }),
    Table.configure({ resizable: true }),
    TableRow,
    TableHeader,
    TableCell,
    EditorImage,
    Youtube.configure({ nocookie: true, width: YOUTUBE_EMBED_WIDTH, height: YOUTUBE_EMBED_HEIGHT }),
    Placeholder.configure({ placeholder }),
    CharacterCount,
    SlashCommandMenu.configure({ host: slashMenu }),
  ];
}
