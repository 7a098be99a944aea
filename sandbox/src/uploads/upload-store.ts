import { randomBytes } from 'node:crypto';
import { createWriteStream, mkdirSync, readFileSync, renameSync, rmSync } from 'node:fs';
import type { IncomingMessage } from 'node:http';
import { join } from 'node:path';
import { fileTypeFromFile } from 'file-type';
import { badRequest } from '../http/api-error.js';
import { streamFilePart } from '../http/multipart-file.js';
import { uploadKindOfExtension, uploadKindOfMime, uploadKinds, type UploadKind } from './upload-kinds.js';

/** What one upload route accepts. */
export interface UploadRules {
  maxBytes: number;
  kinds: readonly UploadKind[];
  /** answer (413) to a file beyond maxBytes; a function is given the sender's file name */
  tooLarge: string | ((filename: string | null) => string);
  /** answer (400) to a file of another kind; a function is given the sender's file name */
  wrongKind: string | ((filename: string | null) => string);
  /** answer (400) to an empty file, given the sender's file name; without it an empty file is of no allowed kind */
  empty?: (filename: string | null) => string;
}

export interface StoredUpload {
  name: string;
  url: string;
  kind: UploadKind;
  bytes: number;
  /** the file name the sender gave, if any (never used to store or serve the file) */
  originalName: string | null;
}

export const uploadsPath = '/uploads';
const storedName = /^[0-9a-f]{32}\.([a-z0-9]{3,4})$/;

/**
 * Uploaded files under random names in one folder. A file is written while it arrives, never
 * beyond its route's limit, and kept only when its content is of an allowed kind; the kind found
 * in the content names the file and is the type it is served with.
 */
export class UploadStore {
  constructor(
    private readonly dir: string,
    private readonly publicUrl: string,
  ) {
    mkdirSync(dir, { recursive: true });
  }

  async receive(req: IncomingMessage, rules: UploadRules): Promise<StoredUpload> {
    const base = randomBytes(16).toString('hex');
    const partial = join(this.dir, `${base}.part`);
    try {
      const part = await streamFilePart(req, { maxBytes: rules.maxBytes, tooLarge: rules.tooLarge }, () => createWriteStream(partial));
      if (part.bytes === 0 && rules.empty) throw badRequest(rules.empty(part.filename));
      const detected = await fileTypeFromFile(partial);
      const kind = detected ? uploadKindOfMime(detected.mime) : textKindOf(partial, part.filename, rules.kinds);
      if (!kind || !rules.kinds.includes(kind)) throw badRequest(typeof rules.wrongKind === 'function' ? rules.wrongKind(part.filename) : rules.wrongKind);
      const name = `${base}.${uploadKinds[kind].extension}`;
      renameSync(partial, join(this.dir, name));
      return { name, url: `${this.publicUrl}${uploadsPath}/${name}`, kind, bytes: part.bytes, originalName: part.filename };
    } catch (error) {
      rmSync(partial, { force: true });
      throw error;
    }
  }

  /**
   * Deletes the stored file behind one of this store's addresses, once nothing refers to it any more.
   * Any other address (a demo picture, an outside link, null) is left alone.
   */
  discard(url: string | null): void {
    const prefix = `${this.publicUrl}${uploadsPath}/`;
    if (!url?.startsWith(prefix)) return;
    const found = this.find(url.slice(prefix.length));
    if (found) rmSync(found.file, { force: true });
  }

  /** The stored file behind a served name, or undefined for any other name. */
  find(name: string): { file: string; kind: UploadKind } | undefined {
    const match = storedName.exec(name);
    const kind = match ? uploadKindOfExtension(match[1]!) : undefined;
    return kind ? { file: join(this.dir, name), kind } : undefined;
  }
}

const markup = /<\s*(!doctype|html|head|body|script|svg|iframe|object|embed|meta|link|style|\?xml)\b/i;

/**
 * A file without any signature counts as text when the route takes text, its content is UTF-8
 * without NUL bytes and it holds no markup a browser would render; a ".csv" name makes it a table.
 */
function textKindOf(file: string, filename: string | null, allowed: readonly UploadKind[]): UploadKind | undefined {
  if (!allowed.includes('txt') && !allowed.includes('csv')) return undefined;
  const content = readFileSync(file);
  if (content.length === 0) throw badRequest('The file is empty');
  if (content.includes(0)) return undefined;
  let text: string;
  try {
    text = new TextDecoder('utf-8', { fatal: true }).decode(content);
  } catch {
    return undefined;
  }
  if (markup.test(text)) return undefined;
  const kind: UploadKind = /\.csv$/i.test(filename ?? '') ? 'csv' : 'txt';
  return allowed.includes(kind) ? kind : undefined;
}
