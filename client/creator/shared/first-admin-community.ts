import { effect, untracked } from '@angular/core';
import { ShellState } from '../../core/main/shell-state.service';

/**
 * Calls `open` once, with the first administered community the shell selects: on a reload or a
 * deep link the page exists before the shell has chosen one. Call from an injection context.
 */
export function openWithFirstAdminCommunity(shell: ShellState, open: (communityId: string) => void): void {
  let opened = false;
  effect(() => {
    const community = shell.selectedAdminCommunity();
    if (!community || opened) return;
    opened = true;
    untracked(() => open(community.id));
  });
}
