import { readFileSync } from 'node:fs';
import type { IncomingMessage, ServerResponse } from 'node:http';
import { fileURLToPath } from 'node:url';

/** The sandbox streams under this path of its own origin: `{streamPath}/{playbackId}.m3u8`. */
export const streamPath = '/stream';

const videoFile = fileURLToPath(new URL('../../../demo-media/demo-video.mp4', import.meta.url));
const videoName = 'demo-video.mp4';
/** Length of the demo video in seconds (sandbox/tools/make-demo-video.mjs records four). */
const videoSeconds = 4;
const playbackIdPattern = /^[A-Za-z0-9]{1,64}$/;

export function isPlaybackId(value: string): boolean {
  return playbackIdPattern.test(value);
}

/** Where in a fragmented MP4 file the initialisation part (ftyp, moov) ends and the media (moof, mdat) lies. */
export interface FragmentedVideoLayout {
  initLength: number;
  mediaStart: number;
  mediaLength: number;
}

/** Reads the top-level boxes of a fragmented MP4 file; null when it is not one. */
export function fragmentedVideoLayout(file: Uint8Array): FragmentedVideoLayout | null {
  const view = new DataView(file.buffer, file.byteOffset, file.byteLength);
  let offset = 0;
  let initLength = -1;
  let mediaEnd = -1;
  while (offset + 8 <= file.byteLength) {
    const size = view.getUint32(offset);
    const type = String.fromCharCode(...file.subarray(offset + 4, offset + 8));
    if (size < 8 || offset + size > file.byteLength) return null;
    if (type === 'moof' && initLength < 0) initLength = offset;
    if (type === 'moof' || type === 'mdat') mediaEnd = offset + size;
    offset += size;
  }
  if (initLength <= 0 || mediaEnd <= initLength) return null;
  return { initLength, mediaStart: initLength, mediaLength: mediaEnd - initLength };
}

/** A one-segment on-demand HLS playlist over byte ranges of the demo video. */
export function demoPlaylist(layout: FragmentedVideoLayout): string {
  return [
    '#EXTM3U',
    '#EXT-X-VERSION:7',
    `#EXT-X-TARGETDURATION:${videoSeconds}`,
    '#EXT-X-PLAYLIST-TYPE:VOD',
    '#EXT-X-MEDIA-SEQUENCE:0',
    '#EXT-X-INDEPENDENT-SEGMENTS',
    `#EXT-X-MAP:URI="${videoName}",BYTERANGE="${layout.initLength}@0"`,
    `#EXTINF:${videoSeconds.toFixed(3)},`,
    `#EXT-X-BYTERANGE:${layout.mediaLength}@${layout.mediaStart}`,
    videoName,
    '#EXT-X-ENDLIST',
    '',
  ].join('\n');
}

/** The byte range a Range header asks for, or null for the whole file; 'unsatisfiable' when it lies outside. */
export function requestedRange(header: string | undefined, size: number): { start: number; end: number } | null | 'unsatisfiable' {
  if (!header) return null;
  const match = /^bytes=(\d*)-(\d*)$/.exec(header.trim());
  if (!match || (match[1] === '' && match[2] === '')) return null;
  let start: number;
  let end: number;
  if (match[1] === '') {
    start = Math.max(0, size - Number(match[2]));
    end = size - 1;
  } else {
    start = Number(match[1]);
    end = match[2] === '' ? size - 1 : Math.min(Number(match[2]), size - 1);
  }
  if (start >= size || end < start) return 'unsatisfiable';
  return { start, end };
}

let video: { bytes: Buffer; layout: FragmentedVideoLayout } | null = null;

function demoVideo(): { bytes: Buffer; layout: FragmentedVideoLayout } {
  if (video) return video;
  const bytes = readFileSync(videoFile);
  const layout = fragmentedVideoLayout(bytes);
  if (!layout) throw new Error(`${videoFile} is not a fragmented MP4 file`);
  video = { bytes, layout };
  return video;
}

function notFoundText(res: ServerResponse): void {
  res.writeHead(404, { 'Content-Type': 'text/plain; charset=utf-8' }).end('Not found');
}

/**
 * The stand-in for the video service's streaming: every playback id the sandbox has handed out
 * plays the one demo video, as HLS over byte ranges of a fragmented MP4 file.
 */
export function serveDemoStream(
  req: IncomingMessage,
  res: ServerResponse,
  name: string,
  isKnownPlaybackId: (playbackId: string) => boolean,
): void {
  if (req.method !== 'GET' && req.method !== 'HEAD') {
    res.writeHead(405, { 'Content-Type': 'text/plain; charset=utf-8' }).end('Method not allowed');
    return;
  }
  const { bytes, layout } = demoVideo();
  const head = req.method === 'HEAD';
  const playlist = /^([A-Za-z0-9]{1,64})\.m3u8$/.exec(name);
  if (playlist) {
    if (!isKnownPlaybackId(playlist[1]!)) return notFoundText(res);
    const text = demoPlaylist(layout);
    res.writeHead(200, { 'Content-Type': 'application/vnd.apple.mpegurl', 'Content-Length': Buffer.byteLength(text), 'Cache-Control': 'no-cache' });
    res.end(head ? undefined : text);
    return;
  }
  if (name !== videoName) return notFoundText(res);
  const range = requestedRange(req.headers.range, bytes.length);
  const common = { 'Content-Type': 'video/mp4', 'Accept-Ranges': 'bytes', 'Cache-Control': 'public, max-age=3600' };
  if (range === 'unsatisfiable') {
    res.writeHead(416, { ...common, 'Content-Range': `bytes */${bytes.length}` }).end();
    return;
  }
  if (range === null) {
    res.writeHead(200, { ...common, 'Content-Length': bytes.length });
    res.end(head ? undefined : bytes);
    return;
  }
  const part = bytes.subarray(range.start, range.end + 1);
  res.writeHead(206, { ...common, 'Content-Length': part.length, 'Content-Range': `bytes ${range.start}-${range.end}/${bytes.length}` });
  res.end(head ? undefined : part);
}
