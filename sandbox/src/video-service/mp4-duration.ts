import { open, type FileHandle } from 'node:fs/promises';

interface Box {
  type: string;
  /** where the box's content starts */
  body: number;
  end: number;
}

/**
 * The length in seconds an MP4 file declares: its movie header, or for a fragmented file whose
 * header says 0, its fragment header. Null when it declares none. Only box headers and the two
 * small boxes are read, so a large upload is never loaded whole.
 */
export async function mp4DurationSeconds(file: string): Promise<number | null> {
  const handle = await open(file, 'r');
  try {
    const size = (await handle.stat()).size;
    const moov = (await childBoxes(handle, 0, size)).find((box) => box.type === 'moov');
    if (!moov) return null;
    const children = await childBoxes(handle, moov.body, moov.end);
    const mvhd = children.find((box) => box.type === 'mvhd');
    if (!mvhd) return null;
    const header = await read(handle, mvhd.body, 32);
    const v1 = header[0] === 1;
    if (header.length < (v1 ? 32 : 20)) return null;
    const timescale = v1 ? header.readUInt32BE(20) : header.readUInt32BE(12);
    if (timescale === 0) return null;
    let ticks = v1 ? Number(header.readBigUInt64BE(24)) : header.readUInt32BE(16);
    const mvex = children.find((box) => box.type === 'mvex');
    if (ticks === 0 && mvex) {
      const mehd = (await childBoxes(handle, mvex.body, mvex.end)).find((box) => box.type === 'mehd');
      const fragment = mehd ? await read(handle, mehd.body, 12) : Buffer.alloc(0);
      if (fragment.length >= 8) ticks = fragment[0] === 1 && fragment.length >= 12 ? Number(fragment.readBigUInt64BE(4)) : fragment.readUInt32BE(4);
    }
    return ticks > 0 ? Math.round((ticks / timescale) * 1000) / 1000 : null;
  } finally {
    await handle.close();
  }
}

async function read(handle: FileHandle, at: number, length: number): Promise<Buffer> {
  const buffer = Buffer.alloc(length);
  const { bytesRead } = await handle.read(buffer, 0, length, at);
  return buffer.subarray(0, bytesRead);
}

/** The boxes lying one after another from start to end; a malformed one ends the list. */
async function childBoxes(handle: FileHandle, start: number, end: number): Promise<Box[]> {
  const found: Box[] = [];
  let at = start;
  while (at + 8 <= end && found.length < 10_000) {
    const header = await read(handle, at, 16);
    if (header.length < 8) break;
    let length = header.readUInt32BE(0);
    let body = at + 8;
    if (length === 1) {
      if (header.length < 16) break;
      length = Number(header.readBigUInt64BE(8));
      body = at + 16;
    } else if (length === 0) {
      length = end - at;
    }
    if (length < body - at || at + length > end) break;
    found.push({ type: header.toString('latin1', 4, 8), body, end: at + length });
    at += length;
  }
  return found;
}
