import { EpisodeType, PodcastEpisodeBody } from './creator-media-records';

/** The platform's one size limit for photos and files: 50 MiB. */
export const MEDIA_FILE_MAX_BYTES = 52_428_800;

export const MediaStatus = { None: 0, Uploading: 1, Processing: 2, Ready: 3, Error: 4 } as const;

/** The label of a video's or episode's media status; `none` names what is missing. */
export function mediaStatusLabel(
  status: number | null | undefined,
  none: 'No Video' | 'No Audio',
): string {
  switch (status ?? 0) {
    case 0:
      return none;
    case 1:
      return 'Uploading';
    case 2:
      return 'Processing';
    case 3:
      return 'Ready';
    case 4:
      return 'Error';
    default:
      return 'Unknown';
  }
}

/** Items the platform is still receiving or processing keep the page polling. */
export function hasPendingMedia(statuses: readonly (number | null | undefined)[]): boolean {
  return statuses.some(
    (status) => status === MediaStatus.Uploading || status === MediaStatus.Processing,
  );
}

/** Why a file may not go to an album or folder, or null; `imagesOnly` for albums. */
export function mediaFileProblem(file: File, imagesOnly: boolean): string | null {
  if (imagesOnly && !file.type.startsWith('image/')) return `"${file.name}" is not an image file`;
  if (file.size > MEDIA_FILE_MAX_BYTES) return `File "${file.name}" exceeds the 50MB size limit`;
  return null;
}

export const EPISODE_TYPES: readonly { value: EpisodeType; label: string }[] = [
  { value: 'full', label: 'Full' },
  { value: 'trailer', label: 'Trailer' },
  { value: 'bonus', label: 'Bonus' },
];

export interface EpisodeDraft {
  title: string;
  description: string;
  seasonNumber: number | null;
  episodeNumber: number | null;
  episodeType: string;
  publishedAt: string;
}

/** An episode body: every field left out when empty or 0; the publish date goes as typed. */
export function episodeBody(draft: EpisodeDraft): PodcastEpisodeBody {
  const body: PodcastEpisodeBody = {};
  const title = draft.title.trim();
  const description = draft.description.trim();
  if (title) body.title = title;
  if (description) body.description = description;
  if (draft.publishedAt) body.publishedAt = draft.publishedAt;
  if (draft.seasonNumber) body.seasonNumber = draft.seasonNumber;
  if (draft.episodeNumber) body.episodeNumber = draft.episodeNumber;
  if (draft.episodeType) body.episodeType = draft.episodeType;
  return body;
}

/** A stored instant in the date-and-time field's form, read in UTC: "2026-03-05T14:30". */
export function utcDateTimeValue(value: string | null | undefined): string {
  if (!value) return '';
  const date = new Date(value);
  return Number.isNaN(date.getTime()) ? '' : date.toISOString().slice(0, 16);
}

/** Title and description only, each left out when empty. */
export function titledBody(
  title: string,
  description: string,
): { title?: string; description?: string } {
  const body: { title?: string; description?: string } = {};
  if (title.trim()) body.title = title.trim();
  if (description.trim()) body.description = description.trim();
  return body;
}

/** The dragged item leaves its place and lands at the drop position. */
export function movedOrder<T>(items: readonly T[], from: number, to: number): T[] {
  const next = [...items];
  if (from < 0 || from >= next.length) return next;
  const [moved] = next.splice(from, 1);
  next.splice(Math.max(0, Math.min(to, next.length)), 0, moved);
  return next;
}

/** "1 video", "3 videos". */
export function countText(
  count: number | null | undefined,
  singular: string,
  plural: string,
): string {
  const value = count ?? 0;
  return `${value} ${value === 1 ? singular : plural}`;
}
