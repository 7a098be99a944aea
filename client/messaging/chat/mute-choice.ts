import { ChatRoomMuteRequest } from '../channels/channel-records';

export interface MuteDuration {
  label: string;
  /** 0 mutes for good. */
  minutes: number;
}

export const MUTE_DURATIONS: readonly MuteDuration[] = [
  { label: '5 minutes', minutes: 5 },
  { label: '1 hour', minutes: 60 },
  { label: '24 hours', minutes: 1440 },
  { label: '7 days', minutes: 10080 },
  { label: 'Permanent', minutes: 0 },
];

export const DEFAULT_MUTE_MINUTES = 60;
export const MUTE_REASON_MAX_LENGTH = 500;

/** What a mute sends besides the member. */
export type MuteChoice = Omit<ChatRoomMuteRequest, 'userId'>;

/** The chosen duration (null for good) and the reason, trimmed and at most 500 characters, or null. */
export function muteChoice(minutes: number, reason: string): MuteChoice {
  const trimmed = reason.trim().slice(0, MUTE_REASON_MAX_LENGTH).trim();
  return { durationMinutes: minutes === 0 ? null : minutes, reason: trimmed === '' ? null : trimmed };
}
