/** An update the host's updater found (the release manifest's newer version). */
export interface DesktopUpdate {
  version: string;
  currentVersion: string;
  date?: string | null;
  body?: string | null;
}

/** Download progress as the host reports it while an update downloads. */
export type DownloadEvent =
  | { event: 'Started'; data?: { contentLength?: number | null } }
  | { event: 'Progress'; data: { chunkLength: number } }
  | { event: 'Finished' };

/** Window-global slots the update check writes and the shell reads (they outlive pages). */
export interface DesktopUpdateSlots {
  pendingDesktopUpdate?: DesktopUpdate;
  pendingDesktopUpdateVersion?: string;
}

export const DESKTOP_UPDATE_READY_EVENT = 'desktop-update-ready';

export function updateSlots(): DesktopUpdateSlots {
  return window as unknown as DesktopUpdateSlots;
}
