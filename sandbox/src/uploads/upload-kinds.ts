/**
 * The kinds of file the sandbox keeps, judged by their content. Kinds a browser would run (SVG,
 * HTML) are not in the table, so no upload route can ever allow them.
 */
export const uploadKinds = {
  jpeg: { mime: 'image/jpeg', extension: 'jpg', isImage: true },
  png: { mime: 'image/png', extension: 'png', isImage: true },
  gif: { mime: 'image/gif', extension: 'gif', isImage: true },
  webp: { mime: 'image/webp', extension: 'webp', isImage: true },
  pdf: { mime: 'application/pdf', extension: 'pdf', isImage: false },
} as const;

export type UploadKind = keyof typeof uploadKinds;

export const imageKinds: readonly UploadKind[] = ['jpeg', 'png', 'gif', 'webp'];

export function uploadKindOfMime(mime: string): UploadKind | undefined {
  return (Object.keys(uploadKinds) as UploadKind[]).find((kind) => uploadKinds[kind].mime === mime);
}

export function uploadKindOfExtension(extension: string): UploadKind | undefined {
  return (Object.keys(uploadKinds) as UploadKind[]).find((kind) => uploadKinds[kind].extension === extension);
}
