import { ChangeDetectionStrategy, Component, computed, inject, OnDestroy, OnInit, signal } from '@angular/core';
import { settle } from '../core/api/request-state';
import { inputValue } from '../core/forms/input-value';
import { CONSOLE_PAGE_STYLES } from './console-page-styles';
import { MasterAdminApi } from './master-admin.api';
import { ConsoleCommunity, OnboardingCommunity } from './master-admin-records';
import { addableCommunities, withCommunity } from './onboarding-selection';

type SaveState = 'idle' | 'saving' | 'saved' | 'error';

/** The communities every new creator and newly promoted admin joins. */
@Component({
  selector: 'app-master-admin-onboarding-communities',
  template: `
    <div class="head">
      <div>
        <h1>Onboarding Communities</h1>
        <p class="lead">Communities selected here will be automatically joined by users when they create a community or are promoted to admin.</p>
      </div>
      <span class="save-state" role="status" [class.error]="saveState() === 'error'">
        @switch (saveState()) {
          @case ('saving') { Saving... }
          @case ('saved') { Saved }
          @case ('error') { Error saving }
        }
      </span>
    </div>

    <section class="nw-card panel" aria-labelledby="selected-heading">
      <h2 id="selected-heading"> Selected Communities </h2>
      @if (loading()) {
        <p class="state" role="status">Loading onboarding communities...</p>
      } @else if (selected().length === 0) {
        <p class="muted">No onboarding communities configured yet. Search and add communities below.</p>
      } @else {
        <ul class="rows">
          @for (community of selected(); track community.communityId; let index = $index) {
            <li>
              <span class="order">{{ index + 1 }}</span>
              <div class="who">
                <strong>{{ community.name }}</strong>
                <span class="muted small">{{ '/c/' + community.slug }} · {{ community.memberCount }} members · {{ community.ownerName }}</span>
              </div>
              <button type="button" class="nw-button small remove" [disabled]="saveState() === 'saving'" [attr.aria-label]="'Remove ' + community.name" (click)="remove(community)">Remove</button>
            </li>
          }
        </ul>
      }
    </section>

    <section class="nw-card panel" aria-labelledby="add-heading">
      <h2 id="add-heading">Add Communities</h2>
      <div class="tools">
        <input
          class="nw-input search"
          type="search"
          aria-label="Search communities to add"
          placeholder="Search communities by name, slug, or owner email..."
          [value]="searchText()"
          (input)="searchText.set(value($event))"
          (keydown.enter)="search()"
        />
        <button type="button" class="nw-button" (click)="search()">Search</button>
      </div>
      @if (searching()) {
        <p class="state" role="status">Searching...</p>
      } @else if (searched()) {
        @if (addable().length === 0) {
          <p class="muted">No matching communities found (or all matches are already selected).</p>
        } @else {
          <ul class="rows">
            @for (community of addable(); track community.id) {
              <li>
                <div class="who">
                  <strong>{{ community.name }}</strong>
                  <span class="muted small">{{ '/c/' + community.slug }} · {{ community.memberCount }} members · {{ community.ownerEmail }}</span>
                </div>
                <button type="button" class="nw-button small primary" [disabled]="saveState() === 'saving'" [attr.aria-label]="'Add ' + community.name" (click)="add(community)"> Add </button>
              </li>
            }
          </ul>
        }
      }
    </section>
  `,
  styles: [
    CONSOLE_PAGE_STYLES,
    `
      .remove {
        color: var(--error-text);
      }
      .panel {
        padding: 18px 20px;
        margin-bottom: 18px;
      }
      h2 {
        margin: 0 0 12px;
        font-size: 17px;
      }
      .rows {
        list-style: none;
        margin: 0;
        padding: 0;
      }
      .rows li {
        display: flex;
        align-items: center;
        gap: 12px;
        padding: 10px 0;
        border-top: 1px solid var(--border-color);
      }
      .rows li:first-child {
        border-top: 0;
      }
      .order {
        width: 24px;
        color: var(--text-secondary);
        font-weight: 700;
      }
      .who {
        display: flex;
        flex-direction: column;
        flex: 1;
        min-width: 0;
      }
      .save-state {
        font-weight: 600;
        color: var(--success-text);
        min-height: 1em;
      }
      .save-state.error {
        color: var(--error-text);
      }
    `,
  ],
  changeDetection: ChangeDetectionStrategy.OnPush,
})
export class MasterAdminOnboardingCommunitiesPage implements OnInit, OnDestroy {
  private readonly api = inject(MasterAdminApi);
  protected readonly loading = signal(true);
  protected readonly selected = signal<OnboardingCommunity[]>([]);
  protected readonly results = signal<ConsoleCommunity[]>([]);
  protected readonly searchText = signal('');
  protected readonly searching = signal(false);
  protected readonly searched = signal(false);
  protected readonly saveState = signal<SaveState>('idle');
  protected readonly addable = computed(() => addableCommunities(this.results(), this.selected()));
  protected readonly value = inputValue;
  private searchNumber = 0;
  private noticeTimer: ReturnType<typeof setTimeout> | undefined;

  async ngOnInit(): Promise<void> {
    const outcome = await settle(this.api.getOnboardingCommunities(), (answer) => answer.communities ?? [], { fallback: 'Failed to load onboarding communities.' });
    if (outcome.ok) this.selected.set(outcome.value);
    this.loading.set(false);
  }

  ngOnDestroy(): void {
    clearTimeout(this.noticeTimer);
  }

  protected async search(): Promise<void> {
    const text = this.searchText().trim();
    if (!text) return;
    const number = ++this.searchNumber;
    this.searching.set(true);
    const outcome = await settle(this.api.getAdminCommunities({ search: text, pageSize: 20 }), (answer) => answer.communities ?? [], { fallback: 'Search failed.' });
    if (number !== this.searchNumber) return;
    this.searching.set(false);
    this.searched.set(true);
    this.results.set(outcome.ok ? outcome.value : []);
  }

  protected add(community: ConsoleCommunity): void {
    const ids = this.selected().map((entry) => entry.communityId);
    const next = withCommunity(ids, community.id);
    if (next.length === ids.length) return;
    void this.save(next);
  }

  protected remove(community: OnboardingCommunity): void {
    void this.save(this.selected().map((entry) => entry.communityId).filter((id) => id !== community.communityId));
  }

  /** One save at a time; the answer is the list as stored. */
  private async save(communityIds: string[]): Promise<void> {
    if (this.saveState() === 'saving') return;
    clearTimeout(this.noticeTimer);
    this.saveState.set('saving');
    const outcome = await settle(this.api.setOnboardingCommunities(communityIds), (answer) => answer.communities ?? [], { fallback: 'Error saving' });
    if (outcome.ok) this.selected.set(outcome.value);
    this.saveState.set(outcome.ok ? 'saved' : 'error');
    this.noticeTimer = setTimeout(() => this.saveState.set('idle'), outcome.ok ? 2000 : 3000);
  }
}
