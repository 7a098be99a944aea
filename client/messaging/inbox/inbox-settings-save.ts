import { firstValueFrom } from 'rxjs';
import { ShellState } from '../../core/main/shell-state.service';
import { CommunitySummary } from '../../core/records/community-summary';
import { CommunityAdminApi } from '../../creator/community/community-admin.api';
import { settingsAnswerChanges } from '../../creator/community/community-settings-answer';
import { communitySettingsBody } from '../../creator/community/community-settings-body';

/**
 * Saves the inbox switch or label as part of the community's whole settings body (the platform
 * replaces every setting with it), and merges the saved community into the shell's selection.
 * True when saved.
 */
export async function saveInboxSettings(
  api: CommunityAdminApi,
  shell: ShellState,
  record: CommunitySummary,
  changes: { supportInboxEnabled: boolean; supportInboxLabel: string },
): Promise<boolean> {
  try {
    const answer = await firstValueFrom(api.updateCommunitySettings(record.id, communitySettingsBody(record, changes)));
    if (answer?.success !== true || !answer.community) return false;
    shell.updateAdminCommunity(record.id, settingsAnswerChanges(answer.community));
    return true;
  } catch (error) {
    console.error('Failed to save the support inbox settings', error);
    return false;
  }
}
