// Records the sandbox's demo video (demo-media/demo-video.mp4): four seconds of a moving gradient
// with a counter, H.264 in fragmented MP4, drawn on a canvas and recorded by Debian's Chromium.
// The file is committed; run this only to change it:
//   node sandbox/tools/make-demo-video.mjs
import { writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { fileURLToPath } from 'node:url';

const require = createRequire(fileURLToPath(new URL('../../e2e/package.json', import.meta.url)));
const { chromium } = require('playwright-core');
const output = fileURLToPath(new URL('../demo-media/demo-video.mp4', import.meta.url));

const browser = await chromium.launch({
  executablePath: process.env.CHROMIUM_PATH || '/usr/bin/chromium',
  args: ['--headless', '--no-sandbox', '--disable-gpu'],
});
try {
  const page = await browser.newPage();
  await page.setContent('<!doctype html><html><body><canvas width="640" height="360"></canvas></body></html>');
  const base64 = await page.evaluate(async () => {
    const canvas = document.querySelector('canvas');
    const context = canvas.getContext('2d');
    const stream = canvas.captureStream(24);
    const recorder = new MediaRecorder(stream, { mimeType: 'video/mp4;codecs=avc1', videoBitsPerSecond: 300_000 });
    const parts = [];
    recorder.ondataavailable = (event) => parts.push(event.data);
    const stopped = new Promise((resolve) => (recorder.onstop = resolve));
    const started = performance.now();
    const draw = () => {
      const seconds = (performance.now() - started) / 1000;
      const gradient = context.createLinearGradient(0, 0, 640, 360);
      gradient.addColorStop(0, '#5865f2');
      gradient.addColorStop(1, `hsl(${(seconds * 60) % 360}, 70%, 45%)`);
      context.fillStyle = gradient;
      context.fillRect(0, 0, 640, 360);
      context.fillStyle = 'rgba(255,255,255,0.85)';
      context.fillRect(40 + ((seconds / 4) * 520) % 520, 300, 80, 12);
      context.font = 'bold 48px sans-serif';
      context.textAlign = 'center';
      context.fillText('Nestwick demo video', 320, 170);
      context.font = '28px sans-serif';
      context.fillText(`${seconds.toFixed(1)} s`, 320, 220);
      if (seconds < 4) requestAnimationFrame(draw);
      else recorder.stop();
    };
    recorder.start();
    draw();
    await stopped;
    const bytes = new Uint8Array(await new Blob(parts).arrayBuffer());
    let text = '';
    for (const byte of bytes) text += String.fromCharCode(byte);
    return btoa(text);
  });
  writeFileSync(output, Buffer.from(base64, 'base64'));
  console.log(`wrote ${output}`);
} finally {
  await browser.close();
}
