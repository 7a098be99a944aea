import { isHexColour } from '../../core/display/safe-colour';
import { formatDuration } from '../../community/shared/media-duration';
import { MIN_ONE_TIME_PRICE } from '../content/post-editor-rules';
import { VideoState } from '../shared/video-upload-flow';

export const DEFAULT_HERO_COLOUR = '#5865f2';

export const HERO_COLOUR_PRESETS: readonly string[] = [
  '#5865f2', '#3b82f6', '#06b6d4', '#8b5cf6', '#a855f7', '#ec4899', '#ef4444', '#f97316',
  '#eab308', '#22c55e', '#14b8a6', '#6366f1', '#1e3a5f', '#2d1b69', '#064e3b',
];

/** The colour the preview draws: a typed colour only once it is a whole hex colour. */
export function heroColourShown(value: string): string {
  const colour = value.trim();
  return isHexColour(colour) ? colour : DEFAULT_HERO_COLOUR;
}

/** The colour picker only takes "#rrggbb"; a short form is widened for it. */
export function heroColourPickerValue(value: string): string {
  const colour = heroColourShown(value);
  return colour.length === 4 ? `#${[...colour.slice(1)].map((digit) => digit + digit).join('')}` : colour;
}

/** The checks of a course save, in order; null when it may go. */
export function courseSaveProblem(title: string, isFree: boolean | null, price: number | null, heroColour: string): string | null {
  if (title.trim() === '') return 'Course title is required';
  if (isFree === null) return 'Please select an access level';
  if (price !== null && !(price >= MIN_ONE_TIME_PRICE)) return 'One-time purchase price must be at least $0.50';
  // A colour the header cannot draw would be stored and silently replaced by the default.
  if (heroColour.trim() !== '' && !isHexColour(heroColour.trim())) return 'Hero color must be a hex color such as #5865f2';
  return null;
}

export function lessonSaveProblem(title: string): string | null {
  return title.trim() === '' ? 'Lesson title is required' : null;
}

/** " lesson" or " lessons" after a section's count. */
export function lessonCountText(count: number): string {
  return `${count}${count === 1 ? ' lesson' : ' lessons'}`;
}

/** The video state of a lesson row; nothing while the lesson has no video. */
export function lessonVideoText(status: number | null | undefined): string {
  switch (status) {
    case VideoState.AwaitingUpload:
      return 'Uploading';
    case VideoState.Processing:
      return 'Processing';
    case VideoState.Ready:
      return '✓ Ready';
    case VideoState.Failed:
      return 'Error';
    default:
      return '';
  }
}

/** "m:ss" once the length is known. */
export function lessonDurationText(seconds: number | null | undefined): string {
  return typeof seconds === 'number' && seconds > 0 ? formatDuration(Math.round(seconds)) : '';
}
