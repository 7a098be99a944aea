import Image from '@tiptap/extension-image';
import { readImageLength } from './editor-image-size';

export type EditorImageAlign = 'left' | 'center' | 'right' | 'full';
export const IMAGE_ALIGNMENTS: readonly EditorImageAlign[] = ['left', 'center', 'right', 'full'];
const ALIGN_CLASS = /(?:^|\s)img-align-(left|center|right|full)(?:\s|$)/;

/**
 * Block images with an optional alignment class and a width and height kept both as data
 * attributes (read back on load) and as inline styles (what readers' pages apply). Pictures are
 * addresses only: inline data is refused when content is loaded.
 */
export const EditorImage = Image.extend({
  addAttributes() {
    return {
      ...this.parent?.(),
      align: {
        default: null,
        parseHTML: (element: HTMLElement) => ALIGN_CLASS.exec(element.getAttribute('class') ?? '')?.[1] ?? null,
        renderHTML: (attributes: Record<string, unknown>) =>
          typeof attributes['align'] === 'string' ? { class: `img-align-${attributes['align']}` } : {},
      },
      width: {
        default: null,
        parseHTML: (element: HTMLElement) => readImageLength(element.getAttribute('data-width')),
        renderHTML: (attributes: Record<string, unknown>) => lengthAttributes('width', attributes['width']),
      },
      height: {
        default: null,
        parseHTML: (element: HTMLElement) => readImageLength(element.getAttribute('data-height')),
        renderHTML: (attributes: Record<string, unknown>) => lengthAttributes('height', attributes['height']),
      },
    };
  },
}).configure({ inline: false, allowBase64: false });

function lengthAttributes(side: 'width' | 'height', value: unknown): Record<string, string> {
  const length = typeof value === 'string' ? readImageLength(value) : null;
  return length ? { [`data-${side}`]: length, style: `${side}: ${length}` } : {};
}
