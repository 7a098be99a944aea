import { computed, inject, Injectable, signal } from '@angular/core';
import { firstValueFrom } from 'rxjs';
import { errorMessage } from '../api/answer-message';
import { ApiService } from '../api/api.service';
import { settle } from '../api/request-state';
import { MIN_CATEGORIES, offeredCategories } from '../account/interest-categories';
import { CommunityCategory } from '../records/community-category';
import { AuthService } from '../session/auth.service';

function sameSelection(a: ReadonlySet<string>, b: ReadonlySet<string>): boolean {
  return a.size === b.size && [...a].every((name) => b.has(name));
}

/** The interests tab: the categories offered, the saved choice and the one being edited. */
@Injectable()
export class ProfileInterestsState {
  private readonly api = inject(ApiService);
  private readonly auth = inject(AuthService);

  readonly categories = signal<CommunityCategory[]>([]);
  readonly saved = signal<ReadonlySet<string>>(new Set());
  readonly selected = signal<ReadonlySet<string>>(new Set());
  readonly loading = signal(false);
  readonly loaded = signal(false);
  readonly loadError = signal('');
  readonly saving = signal(false);
  readonly saveError = signal('');
  readonly savedNotice = signal('');
  readonly changed = computed(() => !sameSelection(this.selected(), this.saved()));
  readonly canSave = computed(() => this.loaded() && !this.saving() && this.selected().size >= MIN_CATEGORIES && this.changed());
  private started = false;

  /** Once per page: the first time the tab is chosen. */
  loadOnce(): void {
    if (this.started) return;
    this.started = true;
    void this.load();
  }

  private async load(): Promise<void> {
    this.loading.set(true);
    this.loadError.set('');
    try {
      const [browse, interests] = await Promise.all([
        firstValueFrom(this.api.browseCommunities({ page: 1, pageSize: 100 })),
        firstValueFrom(this.api.getUserInterests()),
      ]);
      if (browse?.success !== true) {
        this.loadError.set(browse?.message || 'Failed to load categories');
      } else if (interests?.success !== true) {
        this.loadError.set(interests?.message || 'Failed to load your saved interests');
      } else {
        const names = new Set(interests.categories ?? []);
        this.categories.set(offeredCategories(browse.categories));
        this.saved.set(names);
        this.selected.set(names);
        this.loaded.set(true);
      }
    } catch (error) {
      this.loadError.set(errorMessage(error, 'Failed to load your interests'));
    }
    this.loading.set(false);
  }

  toggle(name: string): void {
    this.savedNotice.set('');
    this.selected.update((current) => {
      const next = new Set(current);
      if (next.has(name)) next.delete(name);
      else next.add(name);
      return next;
    });
  }

  discard(): void {
    this.selected.set(this.saved());
    this.saveError.set('');
  }

  async save(): Promise<void> {
    if (!this.canSave()) return;
    const chosen = this.selected();
    this.saving.set(true);
    this.saveError.set('');
    const session = this.auth.sessionGeneration;
    const names = [...this.categories().map((category) => category.name).filter((name) => chosen.has(name)), ...[...chosen].filter((name) => !this.categories().some((category) => category.name === name))];
    const outcome = await settle(this.api.saveUserInterests(names), (answer) => answer.user ?? null, { fallback: 'Failed to save your interests' });
    this.saving.set(false);
    if (!outcome.ok) {
      this.saveError.set(outcome.message);
      return;
    }
    this.saved.set(chosen);
    this.savedNotice.set('Your interests have been saved.');
    if (outcome.value) this.auth.updateUserOfSession(session, outcome.value);
  }
}
