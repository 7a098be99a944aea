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
  zip: { mime: 'application/zip', extension: 'zip', isImage: false },
  docx: { mime: 'application/vnd.openxmlformats-officedocument.wordprocessingml.document', extension: 'docx', isImage: false },
  xlsx: { mime: 'application/vnd.openxmlformats-officedocument.spreadsheetml.sheet', extension: 'xlsx', isImage: false },
  mp3: { mime: 'audio/mpeg', extension: 'mp3', isImage: false },
  m4a: { mime: 'audio/x-m4a', extension: 'm4a', isImage: false },
  wav: { mime: 'audio/wav', extension: 'wav', isImage: false },
  mp4: { mime: 'video/mp4', extension: 'mp4', isImage: false },
  // Plain text has no signature: it is taken only where a route allows it, and only without markup.
  csv: { mime: 'text/csv', extension: 'csv', isImage: false },
  txt: { mime: 'text/plain', extension: 'txt', isImage: false },
} as const;

export type UploadKind = keyof typeof uploadKinds;

export const imageKinds: readonly UploadKind[] = ['jpeg', 'png', 'gif', 'webp'];

/** What a chat file may be: documents, archives, sound, video and pictures. */
export const attachmentKinds: readonly UploadKind[] = ['pdf', 'zip', 'docx', 'xlsx', 'mp3', 'mp4', ...imageKinds];

/** Course and lesson downloads: what a chat file may be, and plain text and tables. */
export const courseResourceKinds: readonly UploadKind[] = [...attachmentKinds, 'csv', 'txt'];

/** What a podcast episode's sound may be. */
export const audioKinds: readonly UploadKind[] = ['mp3', 'm4a', 'wav'];

export function uploadKindOfMime(mime: string): UploadKind | undefined {
  return (Object.keys(uploadKinds) as UploadKind[]).find((kind) => uploadKinds[kind].mime === mime);
}

export function uploadKindOfExtension(extension: string): UploadKind | undefined {
  return (Object.keys(uploadKinds) as UploadKind[]).find((kind) => uploadKinds[kind].extension === extension);
}
