import { PodcastEpisodeView } from './media-view-records';

export const SKIP_SECONDS = 15;
export const VOLUME_STEP = 0.05;
/** The video service's own streaming host, for audio renditions of its playback ids. */
const VIDEO_SERVICE_STREAM_BASE = 'https://stream.mux.com';

/** The episode's own audio file, else the audio-only rendition of its playback id, else none. */
export function episodeAudioSource(episode: Pick<PodcastEpisodeView, 'audioUrl' | 'muxPlaybackId'>, streamBase: string): string | null {
  if (episode.audioUrl) return episode.audioUrl;
  if (!episode.muxPlaybackId) return null;
  const base = streamBase.replace(/\/+$/, '') || VIDEO_SERVICE_STREAM_BASE;
  return `${base}/${encodeURIComponent(episode.muxPlaybackId)}/audio.m4a`;
}

function finite(value: number): number {
  return Number.isFinite(value) ? value : 0;
}

export function rewindTarget(position: number): number {
  return Math.max(0, finite(position) - SKIP_SECONDS);
}

/** Never beyond the end; without a known duration the position stays. */
export function forwardTarget(position: number, duration: number): number {
  const end = finite(duration);
  if (end <= 0) return finite(position);
  return Math.min(end, finite(position) + SKIP_SECONDS);
}

/** The position for a click at `fraction` of the bar; null without a duration. */
export function seekTarget(fraction: number, duration: number): number | null {
  const end = finite(duration);
  if (end <= 0) return null;
  return Math.min(1, Math.max(0, finite(fraction))) * end;
}

/** A slider value on its 0.05 steps between 0 and 1. */
export function volumeValue(value: number): number {
  const steps = Math.round(Math.min(1, Math.max(0, finite(value))) / VOLUME_STEP);
  return Number((steps * VOLUME_STEP).toFixed(2));
}

export type VolumeIcon = 'muted' | 'low' | 'high';

/** A volume of 0 counts as muted. */
export function volumeIcon(volume: number, muted: boolean): VolumeIcon {
  if (muted || volume <= 0) return 'muted';
  return volume < 0.5 ? 'low' : 'high';
}

/** Percent of the duration, 0 without one. */
export function percentOf(value: number, duration: number): number {
  const end = finite(duration);
  if (end <= 0) return 0;
  return Math.min(100, Math.max(0, (finite(value) / end) * 100));
}
