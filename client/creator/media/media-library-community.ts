import { DestroyRef, effect, inject, untracked } from '@angular/core';
import { ShellState } from '../../core/main/shell-state.service';

/**
 * Keeps a media page's state on the community the shell has selected: each change first lets the
 * page `leave` what it had open (forms, polls, uploads) and then opens the new one; leaving the
 * page clears it. Call from an injection context.
 */
export function followAdminCommunity(
  state: { open(communityId: string | null): Promise<void> },
  leave: () => void,
): void {
  const shell = inject(ShellState);
  effect(() => {
    const communityId = shell.selectedAdminCommunity()?.id ?? null;
    untracked(() => {
      leave();
      void state.open(communityId);
    });
  });
  inject(DestroyRef).onDestroy(() => {
    leave();
    void state.open(null);
  });
}
