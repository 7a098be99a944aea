import { signal } from '@angular/core';
import { firstValueFrom } from 'rxjs';
import { MembersApi } from '../../creator/members/members.api';
import { CommunityMember } from '../../creator/members/member-records';

const SEARCH_DELAY_MS = 300;

/**
 * A member search of the inbox (above the thread list, and in the broadcast's member picker):
 * the platform is asked 300 ms after the last keystroke, only the newest answer shows, and only
 * members below Admin are offered.
 */
export class InboxMemberSearch {
  readonly results = signal<CommunityMember[]>([]);
  readonly searching = signal(false);
  private timer: ReturnType<typeof setTimeout> | null = null;
  private number = 0;

  constructor(
    private readonly members: MembersApi,
    private readonly pageSize: number,
  ) {}

  /** Asks after the pause; `text` may be empty where the picker lists members without a search. */
  schedule(communityId: string, text: string): void {
    this.cancel();
    this.timer = setTimeout(() => {
      this.timer = null;
      void this.run(communityId, text);
    }, SEARCH_DELAY_MS);
  }

  async run(communityId: string, text: string): Promise<void> {
    this.cancel();
    const number = ++this.number;
    this.searching.set(true);
    let found: CommunityMember[] = [];
    try {
      const answer = await firstValueFrom(this.members.getMembers(communityId, { search: text.trim() || undefined, page: 1, pageSize: this.pageSize }));
      found = answer?.success === true && Array.isArray(answer.members) ? answer.members : [];
    } catch (error) {
      console.error('Failed to search members', error);
    }
    if (number !== this.number) return;
    this.searching.set(false);
    this.results.set(found.filter((member) => (member.role ?? 0) < 2));
  }

  /** Stops a pending search and drops any answer still to come. */
  clear(): void {
    this.cancel();
    this.number++;
    this.searching.set(false);
    this.results.set([]);
  }

  cancel(): void {
    if (this.timer !== null) clearTimeout(this.timer);
    this.timer = null;
  }
}
