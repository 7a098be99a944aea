import { ChangeDetectionStrategy, Component, inject, OnInit, signal } from '@angular/core';
import { Router } from '@angular/router';
import { settle } from '../core/api/request-state';
import { nameInitials } from '../core/display/initials';
import { inputValue } from '../core/forms/input-value';
import { memberDate } from '../creator/members/member-display';
import { ConsoleListState } from './console-list-state';
import { ConsolePagerComponent } from './console-pager.component';
import { CONSOLE_PAGE_STYLES } from './console-page-styles';
import { ConsoleSearchComponent } from './console-search.component';
import { emailLimitValue, MAX_EMAIL_LIMIT } from './email-limit-input';
import { MasterAdminApi } from './master-admin.api';
import { CommunitiesAnswer, ConsoleCommunity } from './master-admin-records';

const PAGE_SIZE = 20;

/** Every community of the platform, with its counts and daily e-mail limit. */
@Component({
  selector: 'app-master-admin-communities',
  imports: [ConsolePagerComponent, ConsoleSearchComponent],
  template: `
    <div class="head"><h1>Communities</h1></div>
    <app-console-search [list]="list" label="Search communities" placeholder="Search by name, slug, or owner email..." />
    @if (list.loader.error()) {
      <p class="state error" role="alert">{{ list.loader.error() }}</p>
    }
    @if (list.loader.loading()) {
      <p class="state" role="status">Loading communities...</p>
    } @else if (list.loader.items().length === 0) {
      <p class="state">No communities found.</p>
    } @else {
      <div class="nw-admin-table">
        <table>
          <thead>
            <tr>
              <th scope="col">Community</th>
              <th scope="col">Owner</th>
              <th scope="col">Members</th>
              <th scope="col">Paid</th>
              <th scope="col">Free</th>
              <th scope="col">Email Limit</th>
              <th scope="col">Published</th>
              <th scope="col">Created</th>
              <th scope="col"><span class="visually-hidden">Content</span></th>
            </tr>
          </thead>
          <tbody>
            @for (community of list.loader.items(); track community.id) {
              <tr class="clickable" (click)="openMembers(community)">
                <td>
                  <div class="who">
                    @if (community.iconUrl) {
                      <img class="icon" [src]="community.iconUrl" alt="" />
                    } @else {
                      <span class="icon letter" aria-hidden="true">{{ initial(community.name) }}</span>
                    }
                    <div>
                      <a class="name" (click)="openMembers(community, $event)" href="" [attr.aria-label]="'Members of ' + community.name">{{ community.name }}</a>
                      <div class="muted small">{{ '/c/' + community.slug }}</div>
                    </div>
                  </div>
                </td>
                <td>
                  <div>{{ community.ownerName }}</div>
                  <div class="muted small">{{ community.ownerEmail }}</div>
                </td>
                <td>{{ community.memberCount }}</td>
                <td>{{ community.paidMemberCount }}</td>
                <td>{{ community.freeMemberCount }}</td>
                <td class="limit" (click)="$event.stopPropagation()">
                  @if (editing() === community.id) {
                    <div class="limit-editor">
                      <input
                        class="nw-input"
                        type="number"
                        min="0"
                        [max]="maxLimit"
                        step="1"
                        [attr.aria-label]="'Daily email limit of ' + community.name"
                        [value]="limitText()"
                        [attr.aria-invalid]="limitProblem() ? true : null"
                        (input)="limitText.set(value($event)); limitProblem.set('')"
                        (keydown.enter)="saveLimit(community)"
                        (keydown.escape)="cancelLimit()"
                      />
                      <button type="button" class="nw-button small primary" [disabled]="savingLimit()" (click)="saveLimit(community)">Save</button>
                      <button type="button" class="nw-button small" (click)="cancelLimit()">Cancel</button>
                      @if (limitProblem()) {
                        <span class="problem" role="alert">{{ limitProblem() }}</span>
                      }
                    </div>
                  } @else {
                    <button type="button" class="limit-button" [attr.aria-label]="community.emailBroadcastsSentToday + '/' + community.dailyEmailBroadcastLimit + ', edit the daily email limit of ' + community.name" (click)="editLimit(community)">{{ community.emailBroadcastsSentToday }}/{{ community.dailyEmailBroadcastLimit }}</button>
                  }
                </td>
                <td>{{ community.isPublished ? 'Yes' : 'No' }}</td>
                <td class="nowrap">{{ date(community.createdAt) }}</td>
                <td><button type="button" class="nw-button small" (click)="openContent(community, $event)"> Content </button></td>
              </tr>
            }
          </tbody>
        </table>
      </div>
      <app-console-pager [page]="list.paging.page()" [totalCount]="list.loader.totalCount()" [pageSize]="pageSize" (pageChange)="list.paging.goTo($event)" />
    }
  `,
  styles: [
    CONSOLE_PAGE_STYLES,
    `
      .who {
        display: flex;
        align-items: center;
        gap: 10px;
      }
      .icon {
        width: 36px;
        height: 36px;
        border-radius: 8px;
        object-fit: cover;
        flex: none;
      }
      .letter {
        display: grid;
        place-items: center;
        background: var(--accent-blue);
        color: #fff;
        font-weight: 700;
      }
      .name {
        color: inherit;
        font-weight: 600;
        text-decoration: none;
      }
      .limit-button {
        background: var(--bg-input);
        border: 1px dashed var(--text-muted);
        border-radius: 6px;
        padding: 4px 10px;
        color: var(--text-primary);
        cursor: pointer;
        font: inherit;
      }
      .limit-editor {
        display: flex;
        align-items: center;
        gap: 6px;
        flex-wrap: wrap;
      }
      .limit-editor input {
        width: 80px;
      }
      .problem {
        color: var(--error-text);
        font-size: 12px;
        flex-basis: 100%;
      }
    `,
  ],
  changeDetection: ChangeDetectionStrategy.OnPush,
})
export class MasterAdminCommunitiesPage implements OnInit {
  private readonly api = inject(MasterAdminApi);
  private readonly router = inject(Router);
  protected readonly pageSize = PAGE_SIZE;
  protected readonly list = new ConsoleListState<ConsoleCommunity, CommunitiesAnswer>(
    (query) => this.api.getAdminCommunities(query),
    (answer) => answer.communities,
    'Failed to load communities.',
    { pageSize: PAGE_SIZE },
  );
  protected readonly maxLimit = MAX_EMAIL_LIMIT;
  protected readonly editing = signal<string | null>(null);
  protected readonly limitText = signal('');
  protected readonly limitProblem = signal('');
  protected readonly savingLimit = signal(false);
  protected readonly value = inputValue;
  protected readonly initial = (name: string) => nameInitials(name).slice(0, 1) || '?';
  protected readonly date = memberDate;

  ngOnInit(): void {
    void this.list.reload();
  }

  protected openMembers(community: ConsoleCommunity, event?: Event): void {
    event?.preventDefault();
    event?.stopPropagation();
    void this.router.navigate(['/master-admin/communities', community.id, 'members']);
  }

  protected openContent(community: ConsoleCommunity, event: Event): void {
    event.stopPropagation();
    void this.router.navigate(['/master-admin/communities', community.id, 'content']);
  }

  protected editLimit(community: ConsoleCommunity): void {
    this.editing.set(community.id);
    this.limitText.set(String(community.dailyEmailBroadcastLimit));
    this.limitProblem.set('');
  }

  protected cancelLimit(): void {
    this.editing.set(null);
    this.limitProblem.set('');
  }

  protected async saveLimit(community: ConsoleCommunity): Promise<void> {
    if (this.savingLimit()) return;
    const limit = emailLimitValue(this.limitText());
    if (limit === null) {
      this.limitProblem.set(`Enter a whole number from 0 to ${MAX_EMAIL_LIMIT}.`);
      return;
    }
    this.savingLimit.set(true);
    const outcome = await settle(this.api.updateCommunityEmailLimit(community.id, limit), (answer) => answer.dailyEmailBroadcastLimit, {
      fallback: 'Failed to update the email limit.',
    });
    this.savingLimit.set(false);
    if (outcome.ok) {
      this.list.loader.items.update((rows) => rows.map((row) => (row.id === community.id ? { ...row, dailyEmailBroadcastLimit: outcome.value } : row)));
    } else {
      this.list.loader.error.set(outcome.message);
    }
    if (this.editing() === community.id) this.editing.set(null);
  }
}
