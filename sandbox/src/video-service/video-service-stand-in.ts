import { createHash, randomBytes } from 'node:crypto';
import { createWriteStream, mkdirSync, rmSync } from 'node:fs';
import type { IncomingMessage, ServerResponse } from 'node:http';
import { join } from 'node:path';
import { fileTypeFromFile } from 'file-type';
import type { VideoServiceSettings } from '../config/settings.js';
import type { Db } from '../db/database.js';
import { sendFailure, sendJson } from '../http/json-response.js';
import { mp4DurationSeconds } from './mp4-duration.js';

/** Direct-upload addresses live under this path of the sandbox's origin, outside /api: they carry no token. */
export const videoUploadPath = '/video-service/uploads';

/** The media status scale: 1 waiting for upload, 2 processing, 3 ready, 4 failed. */
export const VideoStatus = { None: 0, WaitingForUpload: 1, Processing: 2, Ready: 3, Failed: 4 } as const;

/** What a kind of record (a chat message, a post, a lesson) does when its video moves on. */
export interface VideoRecordKind {
  /** false when there is no such record (any more); a ready MP4 comes with the length it declares */
  statusChanged(recordId: string, status: number, playbackId: string | null, durationSeconds?: number | null): boolean;
}

/** What a test can learn of each PUT that reached an upload address. */
export interface ReceivedVideoUpload {
  recordKind: string;
  recordId: string;
  contentType: string | null;
  /** the service needs no credentials; a client that sends its own anyway leaks them */
  hadAuthorization: boolean;
  hadCookie: boolean;
  status: number;
}

const maxLoggedUploads = 200;

interface TokenRow {
  record_kind: string;
  record_id: string;
  expires_at: string;
  used_at: string | null;
  voided_at: string | null;
}

const tokenLifetimeMs = 24 * 3_600_000;

/**
 * Stands in for the video hosting service: a one-time address takes one HTTP PUT of the file
 * without any credentials (the address is the credential), streamed to disk up to a limit.
 * Once the file is in, the record is processing; after a while it is ready with a playback id,
 * which the sandbox plays as its demo clip, or failed when the file is no video.
 */
export class VideoServiceStandIn {
  private readonly kinds = new Map<string, VideoRecordKind>();
  private readonly timers = new Set<NodeJS.Timeout>();
  /** the processing timer of each record whose file is being processed, by kind and id */
  private readonly processing = new Map<string, NodeJS.Timeout>();
  private readonly received: ReceivedVideoUpload[] = [];

  constructor(
    private readonly db: Db,
    private readonly settings: VideoServiceSettings,
    private readonly publicUrl: string,
  ) {
    mkdirSync(settings.dir, { recursive: true });
  }

  register(kind: string, handler: VideoRecordKind): void {
    this.kinds.set(kind, handler);
  }

  /** A new upload address for the record; earlier open ones of the same record stop working. */
  issueUploadUrl(kind: string, recordId: string): string {
    this.voidOpenTokens(kind, recordId);
    const token = randomBytes(24).toString('base64url');
    const now = Date.now();
    this.db
      .prepare('INSERT INTO video_upload_tokens (token_hash, record_kind, record_id, created_at, expires_at) VALUES (?, ?, ?, ?, ?)')
      .run(hashOf(token), kind, recordId, new Date(now).toISOString(), new Date(now + tokenLifetimeMs).toISOString());
    return `${this.publicUrl}${videoUploadPath}/${token}`;
  }

  voidOpenTokens(kind: string, recordId: string): void {
    this.db
      .prepare('UPDATE video_upload_tokens SET voided_at = ? WHERE record_kind = ? AND record_id = ? AND used_at IS NULL AND voided_at IS NULL')
      .run(new Date().toISOString(), kind, recordId);
  }

  /**
   * The record starts over: its open addresses stop working, processing of an earlier file stops
   * (so its late result cannot overwrite a new upload) and the file is deleted.
   */
  resetRecord(kind: string, recordId: string): void {
    this.voidOpenTokens(kind, recordId);
    const key = processingKey(kind, recordId);
    const timer = this.processing.get(key);
    if (timer) {
      clearTimeout(timer);
      this.timers.delete(timer);
      this.processing.delete(key);
    }
    rmSync(this.fileOf(kind, recordId), { force: true });
  }

  /** Test control: the record's video at this status at once (a playback id comes with ready); false for an unknown record. */
  forceStatus(kind: string, recordId: string, status: number): boolean {
    const handler = this.kinds.get(kind);
    return handler !== undefined && handler.statusChanged(recordId, status, status === VideoStatus.Ready ? newPlaybackId() : null);
  }

  /** The PUTs that reached a known address, oldest first. */
  receivedUploads(): ReceivedVideoUpload[] {
    return [...this.received];
  }

  private logUpload(req: IncomingMessage, found: TokenRow, status: number): void {
    this.received.push({
      recordKind: found.record_kind,
      recordId: found.record_id,
      contentType: req.headers['content-type'] ?? null,
      hadAuthorization: req.headers.authorization !== undefined,
      hadCookie: req.headers.cookie !== undefined,
      status,
    });
    if (this.received.length > maxLoggedUploads) this.received.shift();
  }

  handlePut(req: IncomingMessage, res: ServerResponse, token: string): void {
    if (req.method !== 'PUT') {
      req.resume();
      return sendFailure(res, 405, 'Upload the file with PUT');
    }
    const found = /^[A-Za-z0-9_-]{16,64}$/.test(token)
      ? (this.db.prepare('SELECT * FROM video_upload_tokens WHERE token_hash = ?').get(hashOf(token)) as TokenRow | undefined)
      : undefined;
    const handler = found ? this.kinds.get(found.record_kind) : undefined;
    if (!found || !handler) {
      req.resume();
      return sendFailure(res, 404, 'Unknown upload address');
    }
    if (found.used_at !== null || found.voided_at !== null || found.expires_at < new Date().toISOString()) {
      req.resume();
      this.logUpload(req, found, 410);
      return sendFailure(res, 410, 'This upload address is no longer valid');
    }
    const declared = Number(req.headers['content-length'] ?? 0);
    if (declared > this.settings.maxBytes) {
      req.resume();
      this.logUpload(req, found, 413);
      return sendFailure(res, 413, 'The file is too large');
    }
    // Taken at once, so a second PUT to the same address is refused while this one runs.
    const claimed = this.db
      .prepare('UPDATE video_upload_tokens SET used_at = ? WHERE token_hash = ? AND used_at IS NULL')
      .run(new Date().toISOString(), hashOf(token));
    if (claimed.changes === 0) {
      req.resume();
      this.logUpload(req, found, 410);
      return sendFailure(res, 410, 'This upload address is no longer valid');
    }
    const file = this.fileOf(found.record_kind, found.record_id);
    this.receive(req, file)
      .then(() => {
        this.logUpload(req, found, 200);
        sendJson(res, 200, { success: true });
        handler.statusChanged(found.record_id, VideoStatus.Processing, null);
        this.scheduleProcessing(handler, found.record_kind, found.record_id, file);
      })
      .catch((error: Error & { status?: number }) => {
        rmSync(file, { force: true });
        // A broken upload may be sent again to the same address.
        this.db.prepare('UPDATE video_upload_tokens SET used_at = NULL WHERE token_hash = ?').run(hashOf(token));
        this.logUpload(req, found, error.status ?? 400);
        if (!res.headersSent) sendFailure(res, error.status ?? 400, error.message);
      });
  }

  close(): void {
    for (const timer of this.timers) clearTimeout(timer);
    this.timers.clear();
    this.processing.clear();
  }

  private fileOf(kind: string, recordId: string): string {
    return join(this.settings.dir, `${kind}-${recordId}.upload`);
  }

  private receive(req: IncomingMessage, file: string): Promise<void> {
    return new Promise((resolve, reject) => {
      const sink = createWriteStream(file);
      let bytes = 0;
      const fail = (status: number, message: string) => {
        sink.destroy();
        req.unpipe(sink);
        req.resume();
        reject(Object.assign(new Error(message), { status }));
      };
      req.on('data', (chunk: Buffer) => {
        bytes += chunk.length;
        if (bytes > this.settings.maxBytes) fail(413, 'The file is too large');
      });
      req.on('aborted', () => fail(400, 'The upload was interrupted'));
      sink.on('error', () => fail(500, 'The file could not be stored'));
      sink.on('finish', () => (bytes === 0 ? fail(400, 'The file is empty') : resolve()));
      req.pipe(sink);
    });
  }

  private scheduleProcessing(handler: VideoRecordKind, kind: string, recordId: string, file: string): void {
    const key = processingKey(kind, recordId);
    const earlier = this.processing.get(key);
    if (earlier) {
      clearTimeout(earlier);
      this.timers.delete(earlier);
    }
    const timer = setTimeout(() => {
      this.timers.delete(timer);
      this.processing.delete(key);
      void fileTypeFromFile(file)
        .catch(() => undefined)
        .then(async (type) => {
          const isVideo = type?.mime.startsWith('video/') === true;
          const duration = type?.mime === 'video/mp4' ? await mp4DurationSeconds(file).catch(() => null) : null;
          handler.statusChanged(recordId, isVideo ? VideoStatus.Ready : VideoStatus.Failed, isVideo ? newPlaybackId() : null, duration);
        })
        .catch((error: unknown) => console.error('[sandbox] video processing failed:', error));
    }, this.settings.processingMs);
    timer.unref();
    this.timers.add(timer);
    this.processing.set(key, timer);
  }
}

function processingKey(kind: string, recordId: string): string {
  return `${kind}:${recordId}`;
}

function hashOf(token: string): string {
  return createHash('sha256').update(token).digest('hex');
}

/** Letters and digits only, as the sandbox's stream path accepts them. */
function newPlaybackId(): string {
  return `NwVideo${randomBytes(12).toString('hex')}`;
}
