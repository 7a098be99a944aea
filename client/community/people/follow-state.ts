import { signal } from '@angular/core';
import { Observable } from 'rxjs';
import { settle } from '../../core/api/request-state';
import { ResultEnvelope } from '../../core/records/result-envelope';

/**
 * Following one profile: the button and the follower count change at once, one request runs at a
 * time, and a refusal or failure puts both back. Showing another profile starts over, and an
 * answer about the previous one is then ignored.
 */
export class FollowState {
  readonly following = signal(false);
  readonly followers = signal(0);
  readonly busy = signal(false);
  private generation = 0;

  show(following: boolean, followers: number): void {
    this.generation++;
    this.busy.set(false);
    this.following.set(following);
    this.followers.set(Math.max(0, followers));
  }

  /** `send(true)` follows, `send(false)` unfollows. */
  async toggle(send: (follow: boolean) => Observable<ResultEnvelope>): Promise<void> {
    if (this.busy()) return;
    const generation = this.generation;
    const before = { following: this.following(), followers: this.followers() };
    const follow = !before.following;
    this.busy.set(true);
    this.following.set(follow);
    this.followers.set(Math.max(0, before.followers + (follow ? 1 : -1)));
    const outcome = await settle(send(follow), () => true, { fallback: '' });
    if (generation !== this.generation) return;
    this.busy.set(false);
    if (!outcome.ok) {
      this.following.set(before.following);
      this.followers.set(before.followers);
    }
  }
}
