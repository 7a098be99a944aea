import { ChangeDetectionStrategy, Component, computed, input, output } from '@angular/core';
import { memberCountLabel } from '../../core/display/member-count-label';
import { compactCount } from '../../core/display/compact-count';
import { foundedLabel } from '../shared/community-age';
import { socialLinks } from '../shared/social-links';
import { RecentMembersComponent } from '../shared/recent-members.component';
import { CommunityHome } from './community-home-records';
import { CommunityTab, visibleTabs } from './community-tabs';

const BROWSE_TABS: readonly CommunityTab[] = ['posts', 'courses', 'files', 'chat', 'events', 'albums', 'videos', 'podcasts', 'shop', 'membership'];


/** The facts beside a community's tabs: about, the ways in, who joined lately. */
@Component({
  selector: 'app-community-home-sidebar',
  imports: [RecentMembersComponent],
  template: `
    @let c = home();
    <ng-content select="[membershipBox]" />
    <section class="box nw-card">
      <h2>About</h2>
      @if (c.description) {
        <p class="description">{{ c.description }}</p>
      }
      <dl>
        @if (c.category) {
          <div><dt>Category</dt><dd>{{ c.category }}</dd></div>
        }
        @if (founded(); as when) {
          <div><dt>Created</dt><dd>{{ when }}</dd></div>
        }
        <div>
          <dt>Members</dt>
          <dd>{{ members().kind === 'rising-star' ? '⭐ Rising Star' : membersText() }}</dd>
        </div>
        @if (c.ownerName) {
          <div><dt>Owner</dt><dd>{{ c.ownerName }}</dd></div>
        }
      </dl>
      @if (links().length > 0) {
        <div class="social">
          @for (link of links(); track link.address) {
            <a [href]="link.address" target="_blank" rel="noopener noreferrer">{{ link.service }}</a>
          }
        </div>
      }
    </section>

    <section class="box nw-card">
      <h2>Browse</h2>
      <ul class="browse">
        @for (entry of browse(); track entry.tab) {
          <li>
            <button type="button" [class.active]="entry.tab === active()" [attr.aria-current]="entry.tab === active() ? 'true' : null" (click)="choose.emit(entry.tab)">
              <span>{{ entry.label }}</span>
              @if (entry.count !== undefined) {
                <span class="count">{{ entry.count }}</span>
              }
            </button>
          </li>
        }
      </ul>
    </section>

    @if (c.recentMembers.length > 0) {
      <section class="box nw-card">
        <h2>Recent Members</h2>
        <app-recent-members [members]="c.recentMembers" />
      </section>
    }
  `,
  styles: `
    :host {
      display: flex;
      flex-direction: column;
      gap: 16px;
    }
    .box {
      padding: 16px;
      text-align: left;
    }
    h2 {
      margin: 0 0 10px;
      font-size: 15px;
    }
    .description {
      margin: 0 0 10px;
      color: var(--text-secondary);
      font-size: 14px;
    }
    dl {
      margin: 0;
      display: flex;
      flex-direction: column;
      gap: 6px;
      font-size: 14px;
    }
    dl div {
      display: flex;
      justify-content: space-between;
      gap: 8px;
    }
    dt {
      color: var(--text-secondary);
    }
    dd {
      margin: 0;
      font-weight: 600;
      text-align: right;
    }
    .social {
      display: flex;
      flex-wrap: wrap;
      gap: 8px 12px;
      margin-top: 12px;
      font-size: 14px;
    }
    .browse {
      list-style: none;
      margin: 0;
      padding: 0;
    }
    .browse button {
      display: flex;
      justify-content: space-between;
      width: 100%;
      padding: 8px 10px;
      border: none;
      border-radius: 6px;
      background: none;
      color: var(--text-primary);
      font: inherit;
      cursor: pointer;
    }
    .browse button:hover {
      background: var(--bg-hover);
    }
    .browse button.active {
      background: var(--bg-hover);
      font-weight: 700;
    }
    .count {
      color: var(--text-secondary);
    }
  `,
  changeDetection: ChangeDetectionStrategy.OnPush,
})
export class CommunityHomeSidebarComponent {
  readonly home = input.required<CommunityHome>();
  readonly active = input.required<CommunityTab>();
  readonly choose = output<CommunityTab>();

  protected readonly founded = computed(() => foundedLabel(this.home().createdAt));
  protected readonly members = computed(() => memberCountLabel(this.home().memberCount));
  protected readonly membersText = computed(() => compactCount(this.home().memberCount));
  protected readonly links = computed(() => socialLinks(this.home()));
  protected readonly browse = computed(() => {
    const tabs = visibleTabs(this.home());
    return BROWSE_TABS.map((tab) => tabs.find((entry) => entry.tab === tab)).filter((entry) => entry !== undefined);
  });




}
