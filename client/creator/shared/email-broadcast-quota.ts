import { signal } from '@angular/core';
import { firstValueFrom, Observable } from 'rxjs';
import { EmailBroadcastStatus } from '../content/creator-post-records';

const DEFAULT_QUOTA = { used: 0, limit: 6 };

/**
 * Today's member e-mails of a community, for an editor's "Email members" choice: 0 of 6 until the
 * server says otherwise; once none remain the choice turns off.
 */
export class EmailBroadcastQuota {
  readonly quota = signal(DEFAULT_QUOTA);
  readonly limitReached = signal(false);
  readonly sendEmail = signal(true);

  async load(call: Observable<EmailBroadcastStatus>, logLabel: string): Promise<void> {
    try {
      const answer = await firstValueFrom(call);
      const used = Number(answer?.used ?? 0);
      const limit = Number(answer?.limit ?? DEFAULT_QUOTA.limit);
      this.quota.set({ used, limit });
      if (Number(answer?.remaining ?? limit - used) <= 0) {
        this.limitReached.set(true);
        this.sendEmail.set(false);
      }
    } catch (error) {
      console.error(`[${logLabel}] the e-mail quota could not be read:`, error);
    }
  }

  /** Whether this save e-mails the members. */
  sends(): boolean {
    return this.sendEmail() && !this.limitReached();
  }
}
