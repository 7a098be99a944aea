import { safeLink } from '../../core/display/safe-link';
import { ChatLinkPreview, ChatMessage, messageImages } from './chat-message';

/**
 * An address stored with a message (picture, file, preview) that may become a link or a source:
 * an absolute http(s) address, else null. Unlike a typed web site, a bare host is not read as https.
 */
export function webAddress(value: unknown): string | null {
  if (typeof value !== 'string' || !/^\s*https?:\/\//i.test(value)) return null;
  return safeLink(value);
}

/** The message's pictures that may be shown. */
export function messageImageSources(message: ChatMessage): string[] {
  return messageImages(message)
    .map(webAddress)
    .filter((address): address is string => address !== null);
}

/** A link preview as the row draws it: texts as they came, addresses only when safe. */
export interface LinkPreviewView {
  /** The card's link; null leaves the card unlinked. */
  href: string | null;
  /** The address as text, shown whether or not it is a link. */
  address: string;
  siteName: string;
  title: string;
  description: string;
  imageSrc: string | null;
}

function text(value: unknown): string {
  return typeof value === 'string' ? value.trim() : '';
}

/** Null when the preview has nothing to show. */
export function linkPreviewView(preview: ChatLinkPreview | null | undefined): LinkPreviewView | null {
  if (!preview || typeof preview !== 'object') return null;
  const view: LinkPreviewView = {
    href: webAddress(preview.url),
    address: text(preview.url),
    siteName: text(preview.siteName),
    title: text(preview.title),
    description: text(preview.description),
    imageSrc: webAddress(preview.imageUrl),
  };
  return view.address || view.siteName || view.title || view.description || view.imageSrc ? view : null;
}
