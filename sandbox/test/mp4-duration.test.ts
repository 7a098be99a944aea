import assert from 'node:assert/strict';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { after, test } from 'node:test';
import { mp4DurationSeconds } from '../src/video-service/mp4-duration.js';

const folder = mkdtempSync(join(tmpdir(), 'nestwick-mp4-'));
after(() => rmSync(folder, { recursive: true, force: true }));

function box(type: string, ...parts: Buffer[]): Buffer {
  const body = Buffer.concat(parts);
  const header = Buffer.alloc(8);
  header.writeUInt32BE(body.length + 8, 0);
  header.write(type, 4, 'latin1');
  return Buffer.concat([header, body]);
}

/** A version 0 movie header: flags, two 32-bit times, timescale, duration, then padding. */
function mvhd0(timescale: number, duration: number): Buffer {
  const body = Buffer.alloc(100);
  body.writeUInt32BE(timescale, 12);
  body.writeUInt32BE(duration, 16);
  return box('mvhd', body);
}

function mehd0(duration: number): Buffer {
  const body = Buffer.alloc(8);
  body.writeUInt32BE(duration, 4);
  return box('mehd', body);
}

const ftyp = box('ftyp', Buffer.from('isom\0\0\0\0isommp41', 'latin1'));
const media = box('mdat', Buffer.alloc(64));

test('the declared length: movie header, fragment header when the movie says 0, nothing for broken files', async () => {
  const cases: [string, Buffer, number | null][] = [
    ['a version 0 header at the end of the file', Buffer.concat([ftyp, media, box('moov', mvhd0(600, 7350))]), 12.25],
    ['a fragmented file whose movie header says 0', Buffer.concat([ftyp, box('moov', mvhd0(1000, 0), box('mvex', mehd0(2500))), media]), 2.5],
    ['no movie box', Buffer.concat([ftyp, media]), null],
    ['a box claiming more than the file holds', Buffer.concat([ftyp, box('moov', mvhd0(600, 600)).subarray(0, 40)]), null],
    ['a zero timescale', Buffer.concat([ftyp, box('moov', mvhd0(0, 600))]), null],
    ['text', Buffer.from('just some text, not a video at all\n'), null],
    ['an empty file', Buffer.alloc(0), null],
  ];
  for (const [name, bytes, seconds] of cases) {
    const file = join(folder, `${cases.findIndex((c) => c[0] === name)}.mp4`);
    writeFileSync(file, bytes);
    assert.equal(await mp4DurationSeconds(file), seconds, name);
  }
  const demo = fileURLToPath(new URL('../../demo-media/demo-video.mp4', import.meta.url));
  assert.equal(await mp4DurationSeconds(demo), 3.966, 'the demo clip, a version 1 header');
});
