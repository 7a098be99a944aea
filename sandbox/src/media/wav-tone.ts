/** Layout of a canonical PCM WAV file: a 44-byte header, then little-endian 16-bit mono samples. */
export const wavHeaderBytes = 44;

export interface ToneSpec {
  seconds: number;
  frequency: number;
  sampleRate: number;
}

/**
 * A sine tone as a PCM WAV file. It fades in and out over 20 ms so that starting and stopping
 * playback does not click.
 */
export function toneWav({ seconds, frequency, sampleRate }: ToneSpec): Buffer {
  const samples = Math.round(seconds * sampleRate);
  const dataBytes = samples * 2;
  const file = Buffer.alloc(wavHeaderBytes + dataBytes);
  file.write('RIFF', 0, 'ascii');
  file.writeUInt32LE(36 + dataBytes, 4);
  file.write('WAVE', 8, 'ascii');
  file.write('fmt ', 12, 'ascii');
  file.writeUInt32LE(16, 16);
  file.writeUInt16LE(1, 20); // PCM
  file.writeUInt16LE(1, 22); // mono
  file.writeUInt32LE(sampleRate, 24);
  file.writeUInt32LE(sampleRate * 2, 28);
  file.writeUInt16LE(2, 32);
  file.writeUInt16LE(16, 34);
  file.write('data', 36, 'ascii');
  file.writeUInt32LE(dataBytes, 40);
  const fade = Math.round(sampleRate * 0.02);
  for (let i = 0; i < samples; i++) {
    const envelope = Math.min(1, i / fade, (samples - 1 - i) / fade);
    const value = Math.round(0.25 * envelope * 32767 * Math.sin((2 * Math.PI * frequency * i) / sampleRate));
    file.writeInt16LE(value, wavHeaderBytes + i * 2);
  }
  return file;
}
