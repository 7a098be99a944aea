/** What the player element is given for one video: a playback id for the video service, or a stream address. */
export type VideoSource = { readonly kind: 'playback-id'; readonly playbackId: string } | { readonly kind: 'stream'; readonly src: string };

/**
 * The video service streams by playback id. A build with its own stream server (the sandbox) plays
 * `{streamBase}/{playbackId}.m3u8` from there instead.
 */
export function videoSource(playbackId: string, streamBase: string): VideoSource {
  const base = streamBase.replace(/\/+$/, '');
  if (!base) return { kind: 'playback-id', playbackId };
  return { kind: 'stream', src: `${base}/${encodeURIComponent(playbackId)}.m3u8` };
}
